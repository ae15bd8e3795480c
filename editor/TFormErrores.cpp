#include "TFormErrores.h"

#include "common/NumerosMensaje.h"
#include "common/Texts.h"

#include <QListWidget>
#include <QVBoxLayout>

namespace talvora::editor {

TFormErrores::TFormErrores(QWidget* parent) : QDialog(parent, Qt::Tool)
{
    setObjectName("FormErrores");
    setWindowTitle(QString::fromStdString(TextoNumerado(msg::TituloErroresAnalisis)));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    lista_ = new QListWidget(this);
    lista_->setObjectName("ListBoxErrores");
    layout->addWidget(lista_);
    resize(453, 125);
    connect(lista_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* fila) { emit irALinea(fila->data(Qt::UserRole).toInt()); });
}

void TFormErrores::Mostrar(const std::vector<Fila>& filas)
{
    lista_->clear();
    const QString prefijo = QString::fromStdString(TextoNumerado(msg::PrefijoLineaError));
    for (const Fila& f : filas) {
        auto* fila = new QListWidgetItem(prefijo + QString("(%1)- ").arg(f.linea) + QString::fromStdString(f.texto));
        fila->setData(Qt::UserRole, f.linea);
        lista_->addItem(fila);
    }
}

int TFormErrores::filas() const { return lista_->count(); }

} // namespace talvora::editor
