/*
 * Holds the drawing window in tool units and maps points to pixels. The setters keep each axis
 * span wider than 0.05, Ajustar fits the window to figures, and PixelX and PixelY scale linearly
 * from min to max.
 */
#include "VistaHerramienta.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace talvora {

namespace {
constexpr double kRangoMinimo = 0.05;
// The absolute difference lets Y's reversed range pass; a min of 50 with a max of 50.04 is
// refused.
bool rangoValido(double a, double b) { return std::abs(b - a) > kRangoMinimo; }
} // namespace

bool VistaHerramienta::PonerMinX(double valor)
{
    if (!rangoValido(valor, maxX_)) return false;
    minX_ = valor;
    return true;
}

bool VistaHerramienta::PonerMaxX(double valor)
{
    if (!rangoValido(minX_, valor)) return false;
    maxX_ = valor;
    return true;
}

bool VistaHerramienta::PonerMinY(double valor)
{
    if (!rangoValido(valor, maxY_)) return false;
    minY_ = valor;
    return true;
}

bool VistaHerramienta::PonerMaxY(double valor)
{
    if (!rangoValido(minY_, valor)) return false;
    maxY_ = valor;
    return true;
}

int VistaHerramienta::PixelX(double x, int ancho) const
{
    // With minX -10, maxX 10 and ancho 200, x 0 maps to (0 + 10)·200/20 = 100.
    return static_cast<int>(std::lround((x - minX_) * ancho / (maxX_ - minX_)));
}

int VistaHerramienta::PixelY(double y, int alto) const
{
    // With the defaults and alto 600, y 50 maps to row 0 and y -10 maps to row 600.
    return static_cast<int>(std::lround((y - minY_) * alto / (maxY_ - minY_)));
}

void VistaHerramienta::Ajustar(const std::vector<FiguraHerramienta>& figuras, int ancho, int alto)
{
    double x0 = std::numeric_limits<double>::max(), x1 = -x0, y0 = x0, y1 = -x0;
    for (const FiguraHerramienta& figura : figuras)
        for (const PuntoContorno& p : figura.puntos) {
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
    // With no points at all, the window stays unchanged.
    if (x0 > x1) return;
    x0 -= 1;
    x1 += 1;
    y0 -= 1;
    y1 += 1;
    if (ancho > 0 && alto > 0) {
        const double aspecto = static_cast<double>(ancho) / alto;
        const double w = x1 - x0, h = y1 - y0;
        // Only one axis grows, by half the shortfall on each side; a 10 by 10 box in a 200 by 100
        // drawing widens to 20 by 10.
        if (w / h < aspecto) {
            const double extra = (h * aspecto - w) / 2;
            x0 -= extra;
            x1 += extra;
        } else {
            const double extra = (w / aspecto - h) / 2;
            y0 -= extra;
            y1 += extra;
        }
    }
    minX_ = x0;
    maxX_ = x1;
    // Y is stored reversed, so a larger Y draws higher.
    minY_ = y1;
    maxY_ = y0;
}

} // namespace talvora
