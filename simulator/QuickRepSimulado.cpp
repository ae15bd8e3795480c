/*
 * Builds and paints the one-page simulation report. Preparar gathers the project path, today's
 * date and the program comment. It then renders the graphic area, turns the image and saves it to
 * the cache file while a printing window is shown. The object keeps only that data. informe wraps
 * it so every page paint rebuilds a report from a copy and calls Pintar. Pintar reads the picture
 * back from disk and draws the labels, values and framed picture in tenth-millimetre units, or
 * only the reason when there is no picture.
 */
#include "QuickRepSimulado.h"

#include "ImagenVistas.h"
#include "ReglasInforme.h"
#include "TFormSimulador.h"
#include "TextosInforme.h"

#include "common/ComentarioPrograma.h"
#include "common/Paths.h"
#include "common/Texts.h"
#include "widgets/TFormImprimiendo.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImageReader>
#include <QPainter>

namespace talvora {

namespace {

namespace fs = std::filesystem;

QString texto(int numero) { return QString::fromStdString(TextoNumerado(numero)); }

// The band's layout, in tenths of a millimetre on the A4 sheet.
constexpr double Izquierda = 150, Derecha = 1950, Arriba = 150;
constexpr double Fila = 90;          // from one line of labels to the next
constexpr double Letra = 38;         // label height
constexpr double TrasEtiqueta = 26;  // from a caption to its value (10 pixels of the screen)
constexpr double InicioFecha = 1480; // the date's caption
constexpr double Pie = 2820;         // the picture's box ends here

// A pixel size is used, not a point size, so letters are Letra units tall in the painter's
// coordinates whatever the device resolution.
QFont fuente(bool negrita)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(static_cast<int>(Letra));
    f.setBold(negrita);
    return f;
}

// Paints `etiqueta` at (x, y) in bold and returns where its value starts.
double pintarEtiqueta(QPainter& p, double x, double y, const QString& etiqueta)
{
    p.setFont(fuente(true));
    const QFontMetricsF medidas(p.font());
    // drawText places text by its baseline; adding the ascent makes y the top of the letters.
    p.drawText(QPointF(x, y + medidas.ascent()), etiqueta);
    // A caption 300 units wide drawn at x = 150 puts its value at 150 + 300 + 26 = 476.
    return x + medidas.horizontalAdvance(etiqueta) + TrasEtiqueta;
}

void pintarValor(QPainter& p, double x, double y, const QString& valor)
{
    p.setFont(fuente(false));
    p.drawText(QPointF(x, y + QFontMetricsF(p.font()).ascent()), valor);
}

} // namespace

QString QuickRepSimulado::FicheroImagen()
{
    // The file name never changes, so each report overwrites the previous picture.
    return QString::fromStdString((userCacheFolder() / "simulG.bmp").string());
}

QuickRepSimulado QuickRepSimulado::Preparar(TFormSimulador& simulador, QWidget* ventana)
{
    Datos datos;
    const fs::path proyecto = simulador.controlador().proyecto();
    datos.proyecto = QString::fromStdString(proyecto.string());
    datos.fecha = QDate::currentDate();
    // The comment is read from the ".nc" file with the project's base name, found in any case,
    // together with the controller's porciento value.
    datos.comentario = QString::fromStdString(ComentarioPrograma(resolveCaseInsensitive(withExtension(proyecto, ".nc")),
                                                                 simulador.controlador().porciento()));
    datos.imagen = FicheroImagen();

    TFormImprimiendo imprimiendo(ventana);
    imprimiendo.show();
    // The printing window is centred over the owner window when one is given.
    if (ventana) imprimiendo.move(ventana->geometry().center() - imprimiendo.rect().center());
    // Pending events are processed so the printing window is drawn before the slow image capture
    // starts.
    QApplication::processEvents();
    // An old picture must never stand for this simulation.
    QFile::remove(datos.imagen);
    // When ImagenVistas returns a null image it may leave its reason in motivo.
    const QImage vistas = ImagenVistas(*simulador.areaGrafica(), &datos.motivo);
    // A save is tried only for a real image. If saving fails, any partial file is removed and
    // motivo names the file instead.
    if (!vistas.isNull() && !GirarCuarto(vistas).save(datos.imagen, "BMP")) {
        QFile::remove(datos.imagen);
        datos.motivo = QString::fromStdString(Mensaje(txt::ImagenNoSeGuarda, {datos.imagen.toStdString()}));
    }
    imprimiendo.close();
    return QuickRepSimulado(std::move(datos));
}

Informe QuickRepSimulado::informe() const
{
    Informe informe;
    informe.titulo = QFileInfo(datos_.proyecto).completeBaseName();
    informe.paginas = 1;
    // The lambda holds its own copy of the data, so the report does not depend on this object
    // living on. The page index is ignored because there is a single page.
    informe.pintar = [datos = datos_](QPainter& pintor, int) { QuickRepSimulado(datos).Pintar(pintor); };
    return informe;
}

void QuickRepSimulado::Pintar(QPainter& p) const
{
    p.save();
    p.setPen(QPen(Qt::black, 3));
    QImageReader lector(datos_.imagen);
    // A missing file gives a null image directly, without asking the reader.
    const QImage imagen = QFileInfo::exists(datos_.imagen) ? lector.read() : QImage();
    if (imagen.isNull()) {
        // The band is left out; the page says why.
        const QString motivo =
            !datos_.motivo.isEmpty()
                ? datos_.motivo
                : QString::fromStdString(Mensaje(txt::SinFicheroImagen, {datos_.imagen.toStdString()}));
        p.setFont(fuente(false));
        // The reason is wrapped inside a box four rows tall under the top margin.
        p.drawText(QRectF(Izquierda, Arriba, Derecha - Izquierda, 4 * Fila), Qt::TextWordWrap, motivo);
        p.restore();
        return;
    }

    // Project and date on the first line; the path loses inner folders until it fits before the date.
    const double ruta = pintarEtiqueta(p, Izquierda, Arriba, texto(txt::EtiquetaProyecto));
    const QFontMetricsF medidas(fuente(false));
    // The path gets the space from its value's start up to the date caption, minus one gap. With
    // the value at 476, that is 1480 − 26 − 476 = 978 units.
    const double cabe = InicioFecha - TrasEtiqueta - ruta;
    const std::string corta = shortenPath(datos_.proyecto.toStdString(), [&medidas, cabe](const std::string& t) {
        return medidas.horizontalAdvance(QString::fromStdString(t)) <= cabe;
    });
    // If dropping folders still leaves the path too wide, its middle is elided to fit.
    pintarValor(p, ruta, Arriba, medidas.elidedText(QString::fromStdString(corta), Qt::ElideMiddle, cabe));
    const double fecha = pintarEtiqueta(p, InicioFecha, Arriba, texto(txt::EtiquetaFecha));
    pintarValor(p, fecha, Arriba, datos_.fecha.toString(QStringLiteral("dd/MM/yyyy")));

    const double comentario = pintarEtiqueta(p, Izquierda, Arriba + Fila, texto(txt::EtiquetaComentario));
    pintarValor(p, comentario, Arriba + Fila, datos_.comentario);

    pintarEtiqueta(p, Izquierda, Arriba + 2 * Fila, texto(txt::EtiquetaSimulacion));
    // The picture box starts three rows down, at 150 + 270 = 420. It is 1800 wide and 2820 − 420 =
    // 2400 tall.
    const double alto = Arriba + 3 * Fila;
    const CajaImagen caja =
        AjustarCaja({Izquierda, alto, Derecha - Izquierda, Pie - alto}, imagen.width(), imagen.height());
    const QRectF QRImage1(caja.x, caja.y, caja.ancho, caja.alto);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRImage1, imagen);
    p.setBrush(Qt::NoBrush);
    // The frame is drawn after the image with the 3-unit black pen. NoBrush keeps it from filling
    // over the picture.
    p.drawRect(QRImage1);
    p.restore();
}

} // namespace talvora
