#pragma once

#include "JuegoHerramienta.h"

namespace talvora {

// The window of tool units a tool drawing shows. `MaxY` below `MinY` draws larger Y higher.
class VistaHerramienta {
public:
    double MinX() const { return minX_; }
    double MaxX() const { return maxX_; }
    double MinY() const { return minY_; }
    double MaxY() const { return maxY_; }
    // A value that would leave a range of 0.05 or less is refused (returns false, nothing changes).
    bool PonerMinX(double valor);
    bool PonerMaxX(double valor);
    bool PonerMinY(double valor);
    bool PonerMaxY(double valor);

    // Pixel of a point in a drawing `ancho` by `alto` pixels.
    int PixelX(double x, int ancho) const;
    int PixelY(double y, int alto) const;

    // Fits the window around the figures with a margin of one unit, widened to the drawing's shape.
    void Ajustar(const std::vector<FiguraHerramienta>& figuras, int ancho, int alto);

private:
    double minX_ = -10, maxX_ = 10, minY_ = 50, maxY_ = -10;
};

} // namespace talvora
