#include "PaginaPlano.h"

#include "TextosGestor.h"

#include "common/TextHelpers.h"
#include "common/Texts.h"
#include "project/TPRJ.h"

#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace talvora::gestor {

PaginaPlano::PaginaPlano(QWidget* parent) : PaginaGestor(pagina::Plano, parent), plano_(new QLabel(this))
{
    setObjectName("TabPlano");
    plano_->setObjectName("ImagenPlano");
    plano_->setAlignment(Qt::AlignCenter);
    plano_->setWordWrap(true);
    plano_->setMinimumSize(1, 1);
    (new QVBoxLayout(this))->addWidget(plano_);
}

void PaginaPlano::Limpiar()
{
    imagen_ = QImage();
    plano_->clear();
}

void PaginaPlano::Cargar(const TPRJ& prj, TipoMaquina)
{
    const std::filesystem::path fichero = prj.Plano.Fichero;
    std::error_code error;
    if (fichero.empty() || !std::filesystem::is_regular_file(fichero, error)) return;
    if (iequals(fichero.extension().string(), ".wmf")) {
        plano_->setText(QString::fromStdString(Mensaje(texto::PlanoWmf, {fichero.filename().string()})));
        return;
    }
    imagen_ = QImage(QString::fromStdString(fichero.string()));
    if (imagen_.isNull())
        plano_->setText(QString::fromStdString(Mensaje(texto::PlanoIlegible, {fichero.filename().string()})));
    Ajustar();
}

void PaginaPlano::Ajustar()
{
    if (imagen_.isNull()) return;
    // The whole drawing at the largest size the page holds, centred.
    plano_->setPixmap(
        QPixmap::fromImage(imagen_.scaled(plano_->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void PaginaPlano::resizeEvent(QResizeEvent* evento)
{
    PaginaGestor::resizeEvent(evento);
    Ajustar();
}

QWidget* PaginaPlano::principal() const { return plano_; }

} // namespace talvora::gestor
