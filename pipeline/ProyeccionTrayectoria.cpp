/*
 * Reproduces the engine's view of the scene so that path points can be drawn over it. The
 * constructor fixes the scene centre, the pixels per mm and two unit screen axes once, and
 * Proyectar then only takes dot products with them. LeerZoomVista supplies the zoom and pan from a
 * state the engine saved.
 */
#include "ProyeccionTrayectoria.h"

#include "engine/PdrApi.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace talvora {

namespace {
constexpr double kGrado = 3.14159265358979323846 / 180.0;
constexpr double kRelleno = 0.9;
} // namespace

std::optional<ZoomVista> LeerZoomVista(const EstadoZoom& estado)
{
    // The bytes are copied rather than cast, so the state buffer's alignment does not matter.
    static_assert(sizeof(pdr::SavedZoom) <= sizeof(EstadoZoom));
    pdr::SavedZoom guardado;
    std::memcpy(&guardado, estado.data(), sizeof guardado);
    // !(zoom > 0) also rejects NaN.
    if (guardado.magic != pdr::kSavedZoomMagic || !(guardado.zoom > 0)) return std::nullopt;
    return ZoomVista{guardado.zoom, guardado.panX, guardado.panY};
}

ProyeccionTrayectoria::ProyeccionTrayectoria(const std::vector<CajaEscena>& cajas, double psi, double fita, int ancho,
                                             int alto, bool torno, const ZoomVista& zoom)
    : mitadAncho_(std::max(ancho, 1) / 2.0), mitadAlto_(std::max(alto, 1) / 2.0), zoom_(zoom), torno_(torno)
{
    std::array<double, 3> menor{1e300, 1e300, 1e300}, mayor{-1e300, -1e300, -1e300};
    for (const CajaEscena& caja : cajas)
        for (int i = 0; i < 3; ++i) {
            menor[i] = std::min(menor[i], caja.min[i]);
            mayor[i] = std::max(mayor[i], caja.max[i]);
        }
    double diagonal = 0;
    if (!cajas.empty()) {
        for (int i = 0; i < 3; ++i) {
            centro_[i] = (menor[i] + mayor[i]) / 2;
            diagonal += (mayor[i] - menor[i]) * (mayor[i] - menor[i]);
        }
        diagonal = std::sqrt(diagonal);
    }
    // With no boxes or a single point the diagonal is 0, so 100 mm is used to keep the scale
    // finite and positive.
    if (diagonal <= 1e-6) diagonal = 100;
    // E.g. an 800 × 600 view and a 200 mm diagonal at zoom 1: 0.9 × 600 / 200 = 2.7 pixels per mm.
    pixelesPorMm_ = kRelleno * std::min(std::max(ancho, 1), std::max(alto, 1)) / diagonal * zoom.zoom;

    const double p = psi * kGrado, f = fita * kGrado;
    // Both axes are unit length and at right angles for any psi and fita; at fita 90 arriba_ is
    // the Z axis.
    derecha_ = {-std::sin(p), std::cos(p), 0};
    arriba_ = {-std::cos(f) * std::cos(p), -std::cos(f) * std::sin(p), std::sin(f)};
}

std::pair<double, double> ProyeccionTrayectoria::Proyectar(double x, double y, double z) const
{
    // A lathe's spindle axis lies along the scene's Y and its X points up.
    const std::array<double, 3> escena = torno_ ? std::array{y, z, x} : std::array{x, y, z};
    double u = 0, v = 0;
    for (int i = 0; i < 3; ++i) {
        u += derecha_[i] * (escena[i] - centro_[i]);
        v += arriba_[i] * (escena[i] - centro_[i]);
    }
    // Screen y grows downwards, so v is subtracted; the pan is in mm and is taken off before
    // scaling.
    return {mitadAncho_ + (u - zoom_.panX) * pixelesPorMm_, mitadAlto_ - (v - zoom_.panY) * pixelesPorMm_};
}

} // namespace talvora
