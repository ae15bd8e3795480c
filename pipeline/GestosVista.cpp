/*
 * Pure geometry for view gestures: when a rotation drag sends a step, whether a rubber band is big
 * enough, and the target rectangles for a centred zoom and for a wheel zoom about a pixel.
 */
#include "GestosVista.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace talvora {

std::optional<std::pair<int, int>> PasoRotacion(int desdeX, int desdeY, int x, int y)
{
    const int dx = x - desdeX, dy = y - desdeY;
    // Either axis alone is enough: a move of (11, 0) returns {11, 0}, while one of (10, 10)
    // returns nothing.
    if (std::abs(dx) > 10 || std::abs(dy) > 10) return std::pair{dx, dy};
    return std::nullopt;
}

bool BandaZoomValida(int ancho, int alto) { return std::abs(ancho) > 4 && std::abs(alto) > 4; }

RectanguloZoom RectanguloCentral(int ancho, int alto)
{
    // Each edge is rounded before the differences are taken; for 801 x 600 the result is {200,
    // 150, 401, 300}.
    const int izquierda = static_cast<int>(std::lround(ancho / 4.0));
    const int arriba = static_cast<int>(std::lround(alto / 4.0));
    const int derecha = static_cast<int>(std::lround(3 * ancho / 4.0));
    const int abajo = static_cast<int>(std::lround(3 * alto / 4.0));
    return {izquierda, arriba, derecha - izquierda, abajo - arriba};
}

RectanguloZoom RectanguloRueda(int ancho, int alto, int x, int y, double factor)
{
    // The rectangle's centre becomes the view's centre, so it sits where (x, y) stays put.
    const double w = ancho / factor, h = alto / factor;
    // For 800 x 600, pixel (200, 150) and factor 2: w is 400, h is 300, the centre is (300, 225),
    // giving {100, 75, 400, 300}, and (200, 150) keeps its place; the max keeps both sizes at
    // least 1 for large factors.
    const double cx = x - (x - ancho / 2.0) / factor, cy = y - (y - alto / 2.0) / factor;
    return {static_cast<int>(std::lround(cx - w / 2)), static_cast<int>(std::lround(cy - h / 2)),
            std::max(1, static_cast<int>(std::lround(w))), std::max(1, static_cast<int>(std::lround(h)))};
}

} // namespace talvora
