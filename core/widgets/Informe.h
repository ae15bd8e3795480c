#pragma once

#include <QImage>
#include <QString>

#include <functional>

class QPainter;
class QPrinter;

namespace talvora {

// The sheet every report is painted on, in tenths of a millimetre: A4 portrait.
constexpr int AnchoA4 = 2100;
constexpr int AltoA4 = 2970;

// A report of whole A4 portrait pages. `pintar` paints page `pagina` (1-based) with the painter's
// coordinates in tenths of a millimetre over the whole sheet; fonts are sized in pixels of those units,
// so that the page looks the same on screen, on paper and in a PDF file.
struct Informe {
    QString titulo;
    int paginas = 1;
    std::function<void(QPainter& pintor, int pagina)> pintar;
};

// Paints every page on `impresora`, set to A4 portrait over the whole sheet; false when printing
// cannot start.
bool ImprimirInforme(const Informe& informe, QPrinter& impresora);
// Writes the report as a PDF file; false when the file cannot be written.
bool GuardarInformePdf(const Informe& informe, const QString& fichero);
// Page `pagina` pictured `ancho` pixels wide, on white.
QImage ImagenPagina(const Informe& informe, int pagina, int ancho);

} // namespace talvora
