/*
 * Renders an Informe on three targets (a printer, a PDF file and an image) through one mapping:
 * the painter's window is the A4 sheet in tenths of a millimetre and its viewport the device's
 * pixels, so informe.pintar draws in sheet units at any resolution. Printing and PDF share
 * pintarPaginas, which starts every page after the first through the device's own newPage.
 */
#include "Informe.h"

#include <QFile>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <algorithm>
#include <cmath>

namespace talvora {

namespace {

// The pages of `informe` on a device whose first page is already started in `pintor`.
void pintarPaginas(const Informe& informe, QPainter& pintor, const QRect& hoja, const std::function<bool()>& nueva)
{
    for (int pagina = 1; pagina <= informe.paginas; ++pagina) {
        // A new page that fails stops the loop; the pages already painted stay, and the caller's
        // end() gives the result.
        if (pagina > 1 && !nueva()) return;
        // save and restore keep what pintar changes on one page out of the next, and reapply
        // window and viewport each time.
        pintor.save();
        pintor.setWindow(0, 0, AnchoA4, AltoA4);
        pintor.setViewport(hoja);
        pintor.setRenderHint(QPainter::Antialiasing);
        informe.pintar(pintor, pagina);
        pintor.restore();
    }
}

} // namespace

bool ImprimirInforme(const Informe& informe, QPrinter& impresora)
{
    impresora.setDocName(informe.titulo);
    // Full page with zero margins makes the device rectangle the whole sheet, so the viewport
    // covers the A4 window with no offset.
    impresora.setFullPage(true);
    impresora.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    QPainter pintor;
    if (!pintor.begin(&impresora)) return false;
    pintarPaginas(informe, pintor, QRect(0, 0, impresora.width(), impresora.height()),
                  [&impresora] { return impresora.newPage(); });
    return pintor.end();
}

bool GuardarInformePdf(const Informe& informe, const QString& fichero)
{
    // Written beside and renamed, so that a failure never leaves half a file under the name asked for.
    const QString parcial = fichero + ".part";
    {
        QPdfWriter pdf(parcial);
        pdf.setTitle(informe.titulo);
        pdf.setCreator(QStringLiteral("Talvora"));
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        QPainter pintor;
        if (!pintor.begin(&pdf)) return false;
        pintarPaginas(informe, pintor, QRect(0, 0, pdf.width(), pdf.height()), [&pdf] { return pdf.newPage(); });
        if (!pintor.end()) {
            QFile::remove(parcial);
            return false;
        }
    }
    // The old file is removed first because QFile::rename does not replace an existing target.
    QFile::remove(fichero);
    return QFile::rename(parcial, fichero);
}

QImage ImagenPagina(const Informe& informe, int pagina, int ancho)
{
    ancho = std::max(ancho, 1);
    // The height keeps the A4 ratio: 210 pixels wide gives round(210 × 2970 / 2100) = 297 pixels
    // high.
    QImage imagen(ancho, std::max(1, static_cast<int>(std::lround(double(ancho) * AltoA4 / AnchoA4))),
                  QImage::Format_RGB32);
    imagen.fill(Qt::white);
    QPainter pintor(&imagen);
    pintor.setWindow(0, 0, AnchoA4, AltoA4);
    pintor.setViewport(imagen.rect());
    pintor.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    // A page outside 1..paginas gives a plain white image of the same size.
    if (pagina >= 1 && pagina <= informe.paginas) informe.pintar(pintor, pagina);
    return imagen;
}

} // namespace talvora
