/*
 * Shows a report one page at a time: a row of tool buttons above a scroll area whose label holds
 * the current page, drawn by ImagenPagina as a picture ancho_ pixels wide. Every change of page,
 * fit or zoom ends in mostrar(), which draws the page again, fills the page counter and turns the
 * four page buttons on or off. The fit kept in ajuste_ is worked out again on every show and
 * resize, and zooming sets it to Libre so that the chosen width stays. Printing uses the printer
 * accepted in the set-up once there is one, and otherwise the QPrinterInfo given to the
 * constructor.
 */
#include "TFormPreview.h"

#include "TFormMsg.h"
#include "TextosPreview.h"
#include "common/Texts.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace talvora {

namespace {

// Turns numbered text `numero` into a QString for captions and tool tips.
QString texto(int numero) { return QString::fromStdString(TextoNumerado(numero)); }

// Used only by the "fit margins" width, which makes the page minus one Margen on each side fill
// the view.
constexpr int Margen = 100; // tenths of a millimetre each side that "fit margins" leaves out
constexpr int Relleno = 12; // pixels around the pictured page

// One picture per toolbar button; Impresora serves both the set-up and the print button.
enum class Dibujo { Pagina, Ancho, Margenes, Alejar, Acercar, Primera, Anterior, Siguiente, Ultima, Impresora };

// The buttons' pictures, drawn so that they stay sharp at any size.
QIcon icono(Dibujo dibujo, bool ajustes = false)
{
    // The buttons show these at 24 by 24, so the 32-pixel picture is scaled down.
    QPixmap imagen(32, 32);
    imagen.fill(Qt::transparent);
    QPainter p(&imagen);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor tinta(40, 60, 100);
    p.setPen(QPen(tinta, 2));
    // The white sheet that the page, width and margins pictures are drawn on.
    auto hoja = [&p] {
        p.setBrush(Qt::white);
        p.drawRect(QRectF(8, 3, 16, 26));
    };
    // Filled triangle with its tip at x = punta, half way down, and its base at x = base from y 7
    // to 25: punta below base points left (Anterior 9, 23) and punta above base points right.
    auto triangulo = [&p, &tinta](double punta, double base) {
        QPainterPath camino;
        camino.moveTo(punta, 16);
        camino.lineTo(base, 7);
        camino.lineTo(base, 25);
        camino.closeSubpath();
        p.fillPath(camino, tinta);
    };
    // Lens centred at (13, 13) with a thick round-capped handle; the pen goes back to width 2 for
    // the minus sign, and `mas` adds the upright stroke that makes it a plus.
    auto lupa = [&p](bool mas) {
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(13, 13), 8, 8);
        p.setPen(QPen(p.pen().color(), 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(19, 19), QPointF(28, 28));
        p.setPen(QPen(p.pen().color(), 2));
        p.drawLine(QPointF(9, 13), QPointF(17, 13));
        if (mas) p.drawLine(QPointF(13, 9), QPointF(13, 17));
    };
    switch (dibujo) {
    case Dibujo::Pagina:
        hoja();
        p.drawLine(QPointF(11, 9), QPointF(21, 9));
        p.drawLine(QPointF(11, 14), QPointF(21, 14));
        break;
    case Dibujo::Ancho:
        hoja();
        p.drawLine(QPointF(3, 16), QPointF(29, 16));
        p.drawLine(QPointF(3, 16), QPointF(7, 12));
        p.drawLine(QPointF(3, 16), QPointF(7, 20));
        p.drawLine(QPointF(29, 16), QPointF(25, 12));
        p.drawLine(QPointF(29, 16), QPointF(25, 20));
        break;
    case Dibujo::Margenes:
        hoja();
        // The dashed inner box stands for the part of the page inside the margins.
        p.setPen(QPen(tinta, 1, Qt::DashLine));
        p.drawRect(QRectF(11, 6, 10, 20));
        break;
    case Dibujo::Alejar:
    case Dibujo::Acercar: lupa(dibujo == Dibujo::Acercar); break;
    case Dibujo::Primera:
        // A bar before the triangle marks "first"; Ultima puts it after.
        p.fillRect(QRectF(6, 7, 3, 18), tinta);
        triangulo(10, 24);
        break;
    case Dibujo::Anterior: triangulo(9, 23); break;
    case Dibujo::Siguiente: triangulo(23, 9); break;
    case Dibujo::Ultima:
        triangulo(22, 8);
        p.fillRect(QRectF(23, 7, 3, 18), tinta);
        break;
    case Dibujo::Impresora:
        p.setBrush(Qt::white);
        p.drawRect(QRectF(9, 3, 14, 10));
        p.setBrush(QColor(150, 160, 180));
        p.drawRoundedRect(QRectF(3, 12, 26, 11), 2, 2);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(9, 19, 14, 10));
        // The orange disc in the corner tells the set-up button apart from the print button, which
        // uses the same printer.
        if (ajustes) {
            p.setBrush(QColor(230, 170, 40));
            p.drawEllipse(QPointF(25, 25), 5, 5);
        }
        break;
    }
    return QIcon(imagen);
}

} // namespace

// The four page buttons, contador_ and hoja_ must all exist before mostrar() runs at the end. The
// real fitted width is only set once the window is shown.
TFormPreview::TFormPreview(Informe informe, QPrinterInfo impresora, QWidget* parent)
    : QDialog(parent), informe_(std::move(informe)), impresora_(std::move(impresora))
{
    setObjectName("FormPreview");
    // The report's title is added after " - " only when it has one.
    setWindowTitle(texto(txt::TituloPreview) + (informe_.titulo.isEmpty() ? QString() : " - " + informe_.titulo));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    auto* columna = new QVBoxLayout(this);
    columna->setContentsMargins(4, 4, 4, 4);
    auto* fila = new QHBoxLayout;
    fila->setSpacing(2);
    columna->addLayout(fila);

    // `orden` is a generic parameter so each lambda below connects as it is. The button is
    // returned so the page buttons can be kept for enabling.
    const auto anadir = [this, fila](const char* nombre, int pista, const QIcon& imagen, auto orden) {
        QToolButton* b = boton(nombre, pista, imagen);
        connect(b, &QToolButton::clicked, this, orden);
        fila->addWidget(b);
        return b;
    };
    anadir("BotonPagina", txt::PistaAjustarPagina, icono(Dibujo::Pagina), [this] { ajustar(Ajuste::Pagina); });
    anadir("BotonAncho", txt::PistaAjustarAncho, icono(Dibujo::Ancho), [this] { ajustar(Ajuste::Ancho); });
    anadir("BotonMargenes", txt::PistaAjustarMargenes, icono(Dibujo::Margenes), [this] { ajustar(Ajuste::Margenes); });
    fila->addSpacing(8);
    // The two factors undo each other: 600 pixels zoomed out gives 480, and zoomed in again gives
    // 600.
    anadir("BotonAlejar", txt::PistaAlejar, icono(Dibujo::Alejar), [this] { zoom(1 / 1.25); });
    anadir("BotonAcercar", txt::PistaAcercar, icono(Dibujo::Acercar), [this] { zoom(1.25); });
    fila->addSpacing(8);
    primera_ = anadir("BotonPrimera", txt::PistaPrimera, icono(Dibujo::Primera), [this] { IrAPagina(1); });
    // IrAPagina clamps, so "previous" on page 1 stays on page 1.
    anterior_ =
        anadir("BotonAnterior", txt::PistaAnterior, icono(Dibujo::Anterior), [this] { IrAPagina(pagina_ - 1); });
    siguiente_ =
        anadir("BotonSiguiente", txt::PistaSiguiente, icono(Dibujo::Siguiente), [this] { IrAPagina(pagina_ + 1); });
    // With a report of 0 pages the clamp still gives page 1.
    ultima_ = anadir("BotonUltima", txt::PistaUltima, icono(Dibujo::Ultima), [this] { IrAPagina(informe_.paginas); });
    fila->addSpacing(8);
    anadir("BotonConfigurar", txt::PistaConfigurar, icono(Dibujo::Impresora, true), [this] { configurar(); });
    anadir("BotonImprimir", txt::PistaImprimirInforme, icono(Dibujo::Impresora), [this] { Imprimir(); });
    anadir("BotonAbrir", txt::PistaAbrirInforme, style()->standardIcon(QStyle::SP_DialogOpenButton),
           [this] { abrirGuardado(); });
    anadir("BotonGuardar", txt::PistaGuardarInforme, style()->standardIcon(QStyle::SP_DialogSaveButton),
           [this] { pedirFichero(); });
    fila->addSpacing(8);
    contador_ = new QLabel(this);
    contador_->setObjectName("LabelPagina");
    fila->addWidget(contador_);
    // The stretch pushes the close button to the right end of the row.
    fila->addStretch();
    anadir("BotonCerrar", txt::PistaCerrarPreview, style()->standardIcon(QStyle::SP_DialogCloseButton),
           [this] { accept(); });

    area_ = new QScrollArea(this);
    area_->setObjectName("AreaPagina");
    area_->setAlignment(Qt::AlignCenter);
    area_->setBackgroundRole(QPalette::Dark);
    // Made without a parent; setWidget below gives the label to the scroll area.
    hoja_ = new QLabel;
    hoja_->setObjectName("Hoja");
    // The padding lets the dark background show around the page; ajustar takes 2 * Relleno off the
    // view for it.
    hoja_->setMargin(Relleno);
    area_->setWidget(hoja_);
    columna->addWidget(area_, 1);
    resize(760, 900);
    mostrar();
}

TFormPreview::~TFormPreview() = default;

// Tool button owned by the dialog, flat until the mouse is over it, with its tool tip from text
// `pista`.
QToolButton* TFormPreview::boton(const char* nombre, int pista, const QIcon& icono)
{
    auto* b = new QToolButton(this);
    b->setObjectName(nombre);
    b->setIcon(icono);
    b->setIconSize(QSize(24, 24));
    b->setAutoRaise(true);
    b->setToolTip(texto(pista));
    return b;
}

void TFormPreview::IrAPagina(int pagina)
{
    // std::max keeps the upper bound at least 1, as std::clamp requires lo <= hi: with 5 pages, 9
    // gives 5 and 0 gives 1; with 0 pages every request gives 1.
    pagina_ = std::clamp(pagina, 1, std::max(1, informe_.paginas));
    mostrar();
}

// Works out ancho_ for a fit from the viewport's current size, then draws the page again.
void TFormPreview::ajustar(Ajuste ajuste)
{
    ajuste_ = ajuste;
    // The viewport less the label's padding on both sides.
    const QSize vista = area_->viewport()->size() - QSize(2 * Relleno, 2 * Relleno);
    // Width and margin fits keep room for a vertical scroll bar in the width they use.
    const int barra = area_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    switch (ajuste) {
    case Ajuste::Pagina:
        // The smaller of the view's width and the width that gives a page exactly as tall as the
        // view, so the whole page fits both ways.
        ancho_ = std::min(vista.width(), static_cast<int>(double(vista.height()) * AnchoA4 / AltoA4));
        break;
    case Ajuste::Ancho: ancho_ = vista.width() - barra; break;
    case Ajuste::Margenes:
        // The page minus its margins must fill the view, so the whole page is wider by AnchoA4 /
        // (AnchoA4 - 2 * Margen); the padding is added back because it scrolls out of sight with
        // the margins.
        ancho_ = static_cast<int>(double(vista.width() - barra + 2 * Relleno) * AnchoA4 / (AnchoA4 - 2 * Margen));
        break;
    // Libre keeps the zoomed width as it is.
    case Ajuste::Libre: break;
    }
    mostrar();
    // After mostrar(), because only the new, wider picture gives the scroll bar its range; the
    // middle value cuts off the same margin on each side.
    if (ajuste == Ajuste::Margenes) {
        QScrollBar* horizontal = area_->horizontalScrollBar();
        horizontal->setValue((horizontal->maximum() + horizontal->minimum()) / 2);
    }
}

void TFormPreview::zoom(double factor)
{
    ajuste_ = Ajuste::Libre;
    // Zooming always leaves the fit; the width is held to 150 to 4000 pixels, so 3600 zoomed in
    // gives 4000 and not 4500.
    ancho_ = std::clamp(static_cast<int>(std::lround(ancho_ * factor)), 150, 4000);
    mostrar();
}

void TFormPreview::mostrar()
{
    // A fit in a very small window can give a width under 150, or below zero; it is raised to 150.
    ancho_ = std::max(ancho_, 150);
    hoja_->setPixmap(QPixmap::fromImage(ImagenPagina(informe_, pagina_, ancho_)));
    // The label takes the new picture's size, which sets the scroll area's ranges.
    hoja_->adjustSize();
    QString contador = texto(txt::ContadorPaginas);
    // The first "%d" becomes the page and the next the page count, so "%d / %d" on page 3 of 7
    // reads "3 / 7"; a text with fewer "%d" leaves the rest out.
    for (int valor : {pagina_, informe_.paginas}) {
        const qsizetype d = contador.indexOf("%d");
        if (d >= 0) contador.replace(d, 2, QString::number(valor));
    }
    contador_->setText(contador);
    // At the ends of the report the buttons that would go past them are turned off.
    primera_->setEnabled(pagina_ > 1);
    anterior_->setEnabled(pagina_ > 1);
    siguiente_->setEnabled(pagina_ < informe_.paginas);
    ultima_->setEnabled(pagina_ < informe_.paginas);
}

void TFormPreview::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // A kept fit follows the window's size; a free zoom keeps its width.
    if (ajuste_ != Ajuste::Libre) ajustar(ajuste_);
}

void TFormPreview::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The viewport has its real size only once shown, so the fit is worked out here and not in the
    // constructor.
    if (ajuste_ != Ajuste::Libre) ajustar(ajuste_);
}

void TFormPreview::configurar()
{
    // The printer chosen stays for the next prints; a cancelled first set-up keeps the one given.
    std::unique_ptr<QPrinter> nueva;
    // A set-up already accepted is reopened with its choices; else a new high-resolution printer
    // for the given one is offered.
    QPrinter* impresora = configurada_.get();
    if (!impresora) {
        nueva = std::make_unique<QPrinter>(impresora_, QPrinter::HighResolution);
        impresora = nueva.get();
    }
    QPrintDialog dialogo(impresora, this);
    // No page range is offered: the whole report is printed.
    dialogo.setOption(QAbstractPrintDialog::PrintPageRange, false);
    // A new printer is kept only when accepted; when one was kept already, `nueva` is empty and
    // configurada_ keeps holding it.
    if (dialogo.exec() == QDialog::Accepted && nueva) configurada_ = std::move(nueva);
}

bool TFormPreview::Imprimir()
{
    // With no set-up, printing on the given printer, which reports its own failures.
    if (!configurada_) return ImprimirEnImpresora(informe_, impresora_);
    if (ImprimirInforme(informe_, *configurada_)) return true;
    // The failure names the printer of the set-up.
    MostrarMensaje(QString::fromStdString(Mensaje(txt::NoSeImprime, {configurada_->printerName().toStdString()})),
                   IconoError, BotonesAceptar);
    return false;
}

void TFormPreview::abrirGuardado()
{
    // Opens a PDF chosen by the user with the desktop's program for it; a cancelled dialog returns
    // an empty name and nothing opens.
    const QString fichero = QFileDialog::getOpenFileName(this, QString(), QString(), texto(txt::FiltroPdf));
    if (!fichero.isEmpty()) QDesktopServices::openUrl(QUrl::fromLocalFile(fichero));
}

void TFormPreview::pedirFichero()
{
    // The report's title is the suggested name; a cancelled dialog saves nothing.
    const QString fichero = QFileDialog::getSaveFileName(this, QString(), informe_.titulo, texto(txt::FiltroPdf));
    if (!fichero.isEmpty()) Guardar(fichero);
}

bool TFormPreview::Guardar(QString fichero)
{
    // "informe" becomes "informe.pdf", but "informe.v2" is kept as it is, since "v2" counts as an
    // extension.
    if (QFileInfo(fichero).suffix().isEmpty()) fichero += ".pdf";
    if (GuardarInformePdf(informe_, fichero)) return true;
    MostrarMensaje(QString::fromStdString(Mensaje(txt::NoSeGuardaInforme, {fichero.toStdString()})), IconoError,
                   BotonesAceptar);
    return false;
}

bool ImprimirEnImpresora(const Informe& informe, const QPrinterInfo& impresora)
{
    // A null printer is only warned about; nothing is printed.
    if (impresora.isNull()) {
        MostrarMensaje(texto(txt::SinImpresora), IconoAviso, BotonesAceptar);
        return false;
    }
    // High resolution, as in the set-up's printer.
    QPrinter printer(impresora, QPrinter::HighResolution);
    if (ImprimirInforme(informe, printer)) return true;
    MostrarMensaje(QString::fromStdString(Mensaje(txt::NoSeImprime, {impresora.printerName().toStdString()})),
                   IconoError, BotonesAceptar);
    return false;
}

} // namespace talvora
