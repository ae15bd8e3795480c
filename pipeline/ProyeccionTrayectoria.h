#pragma once

#include "HistorialZoom.h"

#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace talvora {

// A box of the scene in the engine's coordinates.
struct CajaEscena {
    std::array<double, 3> min{}, max{};
};

// The zoom of a view over its framed scene: a factor and the offset of the view's centre in mm.
struct ZoomVista {
    double zoom = 1, panX = 0, panY = 0;
};
// The zoom in a state the engine saved; nullopt when the state is not one it saved.
std::optional<ZoomVista> LeerZoomVista(const EstadoZoom& estado);

// Lays path points over a view as the engine draws the scene: turned by psi about the vertical axis
// and by 90 - fita about the horizontal one, the boxes' common box centred and its diagonal filling
// 90 % of the smaller side at zoom 1.
class ProyeccionTrayectoria {
public:
    ProyeccionTrayectoria(const std::vector<CajaEscena>& cajas, double psi, double fita, int ancho, int alto,
                          bool torno, const ZoomVista& zoom = {});
    // The pixel (x right, y down) of a program point.
    std::pair<double, double> Proyectar(double x, double y, double z) const;

private:
    std::array<double, 3> derecha_{}, arriba_{}, centro_{};
    double pixelesPorMm_ = 1;
    double mitadAncho_ = 0, mitadAlto_ = 0;
    ZoomVista zoom_;
    bool torno_ = false;
};

} // namespace talvora
