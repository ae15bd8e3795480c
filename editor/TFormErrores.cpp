/*
 * A floating tool dialog lists the whole-program check's errors, one row per error. Each row keeps
 * its 1-based line number in Qt::UserRole, and activating a row emits irALinea with it. The
 * dialog's geometry is read from TLV.ini when it is built and written back on every hide or call
 * to GuardarPosicion; a failed write is ignored.
 */
#include "TFormErrores.h"

#include "PosicionVentana.h"

#include "common/NumerosMensaje.h"
#include "common/Paths.h"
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
    const PosicionVentana posicion = LeerPosicionErrores(userSettingsFile("TLV.ini"));
    move(posicion.left, posicion.top);
    resize(posicion.width, posicion.height);
    // itemActivated fires on double-click and on Enter, depending on the platform's activation
    // setting.
    connect(lista_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* fila) { emit irALinea(fila->data(Qt::UserRole).toInt()); });
}

void TFormErrores::Mostrar(const std::vector<Fila>& filas)
{
    // Each call replaces the previous rows.
    lista_->clear();
    const QString prefijo = QString::fromStdString(TextoNumerado(msg::PrefijoLineaError));
    for (const Fila& f : filas) {
        auto* fila = new QListWidgetItem(prefijo + QString("(%1)- ").arg(f.linea) + QString::fromStdString(f.texto));
        fila->setData(Qt::UserRole, f.linea);
        lista_->addItem(fila);
    }
}

int TFormErrores::filas() const { return lista_->count(); }

void TFormErrores::GuardarPosicion() const
{
    try {
        GuardarPosicionErrores(userSettingsFile("TLV.ini"), {x(), y(), width(), height(), isVisible()});
    } catch (const std::exception&) {
        // The placement is a convenience: a settings file that cannot be written keeps the last one.
    }
}

void TFormErrores::hideEvent(QHideEvent* evento)
{
    QDialog::hideEvent(evento);
    GuardarPosicion();
}

} // namespace talvora::editor
