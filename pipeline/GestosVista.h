#pragma once

#include <optional>
#include <utility>

namespace talvora {

// A rotation drag turns the view once the pointer has moved more than 10 pixels along either axis
// since the last turn: the movement to send, or nothing yet.
std::optional<std::pair<int, int>> PasoRotacion(int desdeX, int desdeY, int x, int y);
// A rubber band zooms only when it is larger than 4 pixels both ways.
bool BandaZoomValida(int ancho, int alto);
// The rectangle of a view of ancho x alto that a zoom in goes to: its middle half both ways.
struct RectanguloZoom {
    int izquierda, arriba, ancho, alto;
    bool operator==(const RectanguloZoom&) const = default;
};
RectanguloZoom RectanguloCentral(int ancho, int alto);
// The rectangle that scales the view by `factor` (above 1 nearer) about the pixel (x, y), which keeps
// its place: what the mouse wheel zooms to.
RectanguloZoom RectanguloRueda(int ancho, int alto, int x, int y, double factor);

} // namespace talvora
