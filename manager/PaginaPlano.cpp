/*
 * Shows the part's drawing in a label and lets the user choose another. Mostrar reads a file into
 * either an SVG renderer or a QImage, or puts a notice in the label, and Ajustar paints whichever
 * source is held at the label's current size. The event filter calls Ajustar on every resize of
 * the label, so the drawing keeps fitting the page. Elegir keeps the chosen path in elegido_, and
 * EscribirFichero hands it to SustituirPlano only when the project is saved; until then no file on
 * disk changes.
 */
#include "PaginaPlano.h"

#include "PlanoProyecto.h"
#include "TextosGestor.h"
#include "TextosPaginas.h"

#include "common/Texts.h"
#include "project/TPRJ.h"
#include "widgets/TextosNumerados.h"

#include <QEvent>
#include <QFileDialog>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSvgRenderer>
#include <QVBoxLayout>

namespace talvora::gestor {

PaginaPlano::PaginaPlano(bool configurando, bool demostracion, QWidget* parent)
    : PaginaGestor(pagina::Plano, parent), configurando_(configurando), plano_(new QLabel(this)),
      cambiar_(ConTexto(new QPushButton(this), texto::CambiarPlano))
{
    setObjectName("TabPlano");
    plano_->setObjectName("ImagenPlano");
    plano_->setAlignment(Qt::AlignCenter);
    plano_->setWordWrap(true);
    // The label follows the page; the drawing is fitted to it, never the other way round.
    plano_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    plano_->setMinimumSize(1, 1);
    // Resizes of the label reach eventFilter, which fits the drawing again.
    plano_->installEventFilter(this);
    // The drawing sits on paper, whatever the window's colours.
    QPalette papel = plano_->palette();
    papel.setColor(QPalette::Window, Qt::white);
    papel.setColor(QPalette::WindowText, Qt::black);
    plano_->setPalette(papel);
    plano_->setAutoFillBackground(true);
    cambiar_->setObjectName("BtnCambiarPlano");
    // A demonstration project is never saved, so a new drawing could not be kept.
    cambiar_->setEnabled(!demostracion);
    connect(cambiar_, &QPushButton::clicked, this, &PaginaPlano::ElegirConDialogo);
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(plano_, 1);
    capa->addWidget(cambiar_, 0, Qt::AlignLeft);
}

PaginaPlano::~PaginaPlano() = default;

void PaginaPlano::Limpiar()
{
    // Drops both sources and the pending choice, so a later save copies nothing.
    imagen_ = QImage();
    svg_.reset();
    elegido_.clear();
    plano_->clear();
}

void PaginaPlano::Cargar(const TPRJ& prj, TipoMaquina)
{
    if (prj.Plano.Fichero.empty()) {
        // A project without a drawing gets the notice text and no picture.
        plano_->setText(QString::fromStdString(TextoNumerado(texto::SinPlano)));
        return;
    }
    Mostrar(prj.Plano.Fichero);
}

void PaginaPlano::Mostrar(const std::filesystem::path& fichero)
{
    // Both sources are dropped first, so at most one of them is held after the switch.
    imagen_ = QImage();
    svg_.reset();
    // Stays 0 when the drawing can be shown; otherwise it is the number of the notice to put in
    // the label.
    int motivo = 0;
    switch (FormatoDePlano(fichero)) {
    case FormatoPlano::Metarchivo: motivo = texto::PlanoWmf; break;
    case FormatoPlano::Svg:
        svg_ = std::make_unique<QSvgRenderer>(QString::fromStdString(fichero.string()));
        // A renderer without a size could not be fitted, so it counts as unreadable too.
        if (!svg_->isValid() || svg_->defaultSize().isEmpty()) {
            svg_.reset();
            motivo = texto::PlanoIlegible;
        }
        break;
    case FormatoPlano::Imagen: {
        QImageReader lector(QString::fromStdString(fichero.string()));
        // Rotates or flips the picture as its own metadata asks.
        lector.setAutoTransform(true);
        imagen_ = lector.read();
        if (imagen_.isNull()) motivo = texto::PlanoIlegible;
        break;
    }
    case FormatoPlano::Ninguno: motivo = texto::PlanoIlegible; break;
    }
    plano_->clear();
    // The notice carries the file's name. With no source held, Ajustar returns at once and the
    // notice stays.
    if (motivo) plano_->setText(QString::fromStdString(Mensaje(motivo, {fichero.filename().string()})));
    Ajustar();
}

void PaginaPlano::Ajustar()
{
    // Stays an invalid size when nothing is held, which AjustarPlano answers with an empty area.
    QSize tamano;
    if (svg_)
        tamano = svg_->defaultSize();
    else if (!imagen_.isNull())
        tamano = imagen_.size();
    // For example, an 800 by 600 drawing in a 400 by 400 label is drawn at 400 by 300.
    const AreaPlano a = AjustarPlano(tamano.width(), tamano.height(), plano_->width(), plano_->height());
    // Zero width means there is nothing to draw or no room for it.
    if (a.ancho == 0) return;
    // Painted at the fitted size onto white, so transparent parts show as paper; the label centres
    // the result.
    QImage dibujo(a.ancho, a.alto, QImage::Format_RGB32);
    dibujo.fill(Qt::white);
    QPainter pintor(&dibujo);
    pintor.setRenderHint(QPainter::SmoothPixmapTransform);
    pintor.setRenderHint(QPainter::Antialiasing);
    if (svg_)
        svg_->render(&pintor, QRectF(dibujo.rect()));
    else
        pintor.drawImage(dibujo.rect(), imagen_);
    pintor.end();
    plano_->setPixmap(QPixmap::fromImage(dibujo));
}

bool PaginaPlano::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == plano_ && evento->type() == QEvent::Resize) Ajustar();
    // The resize is still passed on to the base class.
    return PaginaGestor::eventFilter(objeto, evento);
}

void PaginaPlano::Elegir(const std::filesystem::path& fichero)
{
    // In configuration mode a choice is ignored.
    if (configurando_) return;
    elegido_ = fichero;
    Mostrar(fichero);
    // Marks the project as changed, so saving writes the new drawing.
    emit cambiado();
}

void PaginaPlano::ElegirConDialogo()
{
    QFileDialog dialogo(this, QString::fromStdString(TextoNumerado(texto::ElegirPlano)), QString(),
                        QString::fromStdString(TextoNumerado(texto::FiltroPlanos)));
    dialogo.setObjectName("OpenDialogPlano");
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    dialogo.setFileMode(QFileDialog::ExistingFile);
    // Cancelling, or accepting without a file, leaves the drawing as it was.
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) return;
    Elegir(dialogo.selectedFiles().front().toStdString());
}

void PaginaPlano::EscribirFichero(const std::filesystem::path& proyecto) const
{
    // Only a drawing chosen since loading is written; a FileError from SustituirPlano reaches the
    // caller.
    if (!elegido_.empty()) SustituirPlano(proyecto, elegido_);
}

// A drawing is only looked at: nothing of it takes the keyboard.
QWidget* PaginaPlano::principal() const { return nullptr; }

} // namespace talvora::gestor
