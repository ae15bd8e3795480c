/*
 * Lays out and paints a program listing on A4 pages measured in tenths of a millimetre. Preparar
 * gathers the path, today's date, the internal name read from the program's comment, and the
 * lines. The constructor breaks lines into rows that fit the row width and splits rows into pages;
 * the first page holds fewer rows because of its title band. informe hands out a painter callback
 * that owns a copy of the listing, and Pintar draws one page's header, page 1's title, and that
 * page's rows.
 */
#include "TFormImpProgCN.h"

#include "TextosListado.h"

#include "common/ComentarioPrograma.h"
#include "common/Paths.h"
#include "common/Texts.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <memory>

namespace talvora::editor {

namespace {

QString Texto(int numero) { return QString::fromStdString(TextoNumerado(numero)); }

// The page's layout, in tenths of a millimetre on the A4 sheet.
constexpr double Izquierda = 150, Derecha = 1950, Arriba = 100;
constexpr double AltoCabecera = 340;
constexpr double Emblema = 260;      // side of the emblem's square
constexpr double Textos = 480;       // where the header's texts start
constexpr double InicioFecha = 1540; // the date's frame
constexpr double Letra = 34;         // header text height
constexpr double TrasEtiqueta = 22;  // from a caption to its value
constexpr double AltoTitulo = 150;   // the title band
constexpr double Fila = 46;          // from one program row to the next
constexpr double SangriaFila = 20;   // the program text starts this far into the row
// 1950 - 150 - 40 = 1760.
constexpr double AnchoFila = Derecha - Izquierda - 2 * SangriaFila;
constexpr double Pie = 2870; // no row goes below this
// 100 + 340 + 30 = 470, just below the header frame.
constexpr double InicioFilas = Arriba + AltoCabecera + 30;

QFont Fuente(const char* familia, QFont::StyleHint estilo, double alto, bool negrita)
{
    QFont f(QString::fromLatin1(familia));
    f.setStyleHint(estilo);
    f.setPixelSize(static_cast<int>(alto));
    f.setBold(negrita);
    return f;
}
QFont FuenteCabecera(bool negrita) { return Fuente("DejaVu Sans", QFont::SansSerif, Letra, negrita); }
// 80 characters of it fill a row.
QFont FuenteFilas() { return Fuente("DejaVu Sans Mono", QFont::Monospace, 36, false); }

// y is the text's top, so the ascent is added to reach the baseline. The return value is where a
// value may start after the label: its advance plus the TrasEtiqueta gap.
double PintarTexto(QPainter& p, double x, double y, const QString& texto, bool negrita)
{
    p.setFont(FuenteCabecera(negrita));
    const QFontMetricsF medidas(p.font());
    p.drawText(QPointF(x, y + medidas.ascent()), texto);
    return x + medidas.horizontalAdvance(texto) + TrasEtiqueta;
}

// The program's emblem in the square `caja`: a turned part with its step, the tool at the shoulder and
// the tool's path.
void PintarEmblema(QPainter& p, const QRectF& caja)
{
    p.save();
    p.translate(caja.topLeft());
    // The emblem is drawn on a 64 by 64 grid scaled to the box, and save and restore keep the
    // scale out of the rest of the page.
    p.scale(caja.width() / 64, caja.height() / 64);
    p.setPen(Qt::NoPen);
    QLinearGradient fondo(0, 0, 0, 64);
    fondo.setColorAt(0, QColor(0x2f, 0x54, 0x86));
    fondo.setColorAt(1, QColor(0x18, 0x2c, 0x48));
    p.setBrush(fondo);
    p.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);
    QLinearGradient acero(0, 0, 0, 1);
    // In ObjectMode the gradient spans each shape's own bounds, so both steel shapes shade top to
    // bottom alike.
    acero.setCoordinateMode(QGradient::ObjectMode);
    acero.setColorAt(0, QColor(0xee, 0xf1, 0xf5));
    acero.setColorAt(0.45, QColor(0xa9, 0xb4, 0xc2));
    acero.setColorAt(1, QColor(0x5d, 0x6b, 0x7d));
    p.setBrush(acero);
    p.drawRoundedRect(QRectF(8, 20, 24, 26), 2, 2);
    p.drawRoundedRect(QRectF(30, 26, 24, 14), 2, 2);
    p.setBrush(QColor(0xc7, 0xcf, 0xd9));
    p.drawEllipse(QPointF(54, 33), 3, 7);
    QPen camino(QColor(0x7f, 0xd3, 0x7f), 1.6);
    // Dash lengths are in pen widths, so dividing by 1.6 gives dashes of 3 and gaps of 2 grid
    // units.
    camino.setDashPattern({3 / 1.6, 2 / 1.6});
    p.setPen(camino);
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({QPointF(56, 24), QPointF(34, 24), QPointF(34, 18)}));
    p.setPen(Qt::NoPen);
    QPainterPath plaquita;
    plaquita.moveTo(34, 24);
    plaquita.lineTo(40, 13);
    plaquita.lineTo(46, 16);
    plaquita.closeSubpath();
    p.fillPath(plaquita, QColor(0xf0, 0xa0, 0x20));
    p.translate(45, 11);
    p.rotate(25);
    p.setBrush(QColor(0xc7, 0x7b, 0x12));
    p.drawRoundedRect(QRectF(-4, -5, 8, 10), 1, 1);
    p.restore();
}

} // namespace

TFormImpProgCN::Datos TFormImpProgCN::Preparar(const QString& programa, int porciento, std::vector<std::string> lineas)
{
    Datos datos;
    datos.programa = programa;
    datos.fecha = QDate::currentDate();
    // An unnamed program has no internal name in the header.
    if (!programa.isEmpty())
        datos.nombre = QString::fromStdString(
            ComentarioPrograma(resolveCaseInsensitive(std::filesystem::path(programa.toStdString())), porciento));
    datos.lineas = std::move(lineas);
    return datos;
}

TFormImpProgCN::TFormImpProgCN(Datos datos) : datos_(std::move(datos))
{
    const QFontMetricsF medidas(FuenteFilas());
    // The predicate tells FilasListado whether a piece of text fits in AnchoFila at the row font's
    // width.
    filas_ = FilasListado(datos_.lineas, [&medidas](std::string_view texto) {
        return medidas.horizontalAdvance(QString::fromUtf8(texto.data(), static_cast<qsizetype>(texto.size()))) <=
               AnchoFila;
    });
    // Whole rows of 46 fit between a start and the footer. From 470 that is 2400 / 46 → 52; from
    // 620, after the title band, it is 2250 / 46 → 48 on page 1.
    const auto cabenDesde = [](double inicio) { return static_cast<std::size_t>((Pie - inicio) / Fila); };
    paginas_ = PaginarListado(filas_.size(), cabenDesde(InicioFilas + AltoTitulo), cabenDesde(InicioFilas));
}

Informe TFormImpProgCN::informe() const
{
    Informe informe;
    informe.titulo = Texto(texto::TituloListado) + " " + QFileInfo(datos_.programa).fileName();
    informe.paginas = paginas();
    // The callback owns a shared copy, so it stays valid after this object (a temporary in
    // Listado) is gone.
    informe.pintar = [listado = std::make_shared<const TFormImpProgCN>(*this)](QPainter& pintor, int pagina) {
        listado->Pintar(pintor, pagina);
    };
    return informe;
}

void TFormImpProgCN::Pintar(QPainter& p, int pagina) const
{
    // Pages are 1-based; a page out of range draws nothing.
    if (pagina < 1 || pagina > paginas()) return;
    p.save();
    p.setPen(QPen(Qt::black, 3));
    p.setBrush(Qt::NoBrush);

    // The page header: the frame, the emblem, the program's path up to the date's frame, the date and
    // the internal name.
    const QRectF marco(Izquierda, Arriba, Derecha - Izquierda, AltoCabecera);
    p.drawRect(marco);
    PintarEmblema(p, QRectF(Izquierda + 40, Arriba + (AltoCabecera - Emblema) / 2, Emblema, Emblema));
    const QRectF marcoFecha(InicioFecha, Arriba + 40, Derecha - 30 - InicioFecha, Letra + 50);
    p.drawRect(marcoFecha);
    const double linea1 = Arriba + 65, linea2 = Arriba + 200;
    const double ruta = PintarTexto(p, Textos, linea1, Texto(texto::EtiquetaPrograma), true);
    const QFontMetricsF medidas(FuenteCabecera(false));
    // The path may use the width from the label's end to the date frame, less the gap.
    const double cabe = InicioFecha - TrasEtiqueta - ruta;
    // shortenPath shortens the path to fit; elidedText then cuts in the middle if the result is
    // still too wide.
    const std::string corta = shortenPath(datos_.programa.toStdString(), [&medidas, cabe](const std::string& t) {
        return medidas.horizontalAdvance(QString::fromStdString(t)) <= cabe;
    });
    PintarTexto(p, ruta, linea1, medidas.elidedText(QString::fromStdString(corta), Qt::ElideMiddle, cabe), false);
    const double fecha = PintarTexto(p, InicioFecha + 20, linea1, Texto(texto::EtiquetaFecha), true);
    PintarTexto(p, fecha, linea1, datos_.fecha.toString(QStringLiteral("dd/MM/yyyy")), false);
    const double nombre = PintarTexto(p, Textos, linea2, Texto(texto::EtiquetaNombreInterno), true);
    PintarTexto(p, nombre, linea2, datos_.nombre, false);

    double y = InicioFilas;
    if (pagina == 1) {
        QFont titulo = FuenteCabecera(true);
        titulo.setPixelSize(60);
        p.setFont(titulo);
        p.drawText(QRectF(Izquierda, y, Derecha - Izquierda, AltoTitulo - 30), Qt::AlignCenter,
                   Texto(texto::TituloListado));
        y += AltoTitulo;
    }

    p.setFont(FuenteFilas());
    const double base = QFontMetricsF(p.font()).ascent();
    const PaginaListado& esta = paginas_[static_cast<std::size_t>(pagina - 1)];
    // The page draws its rows primera up to primera + filas, each one Fila lower than the last.
    for (std::size_t i = esta.primera; i < esta.primera + esta.filas; ++i, y += Fila)
        p.drawText(QPointF(Izquierda + SangriaFila, y + base), QString::fromStdString(filas_[i].texto));
    p.restore();
}

} // namespace talvora::editor
