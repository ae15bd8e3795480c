/*
 * Projects points given in the mill's axes onto a flat view, as either a cavalier view or a view
 * turned and tilted by 30 degrees, and fits that view into a pixel area. The constructor passes
 * every given point through plano to find the drawing's bounds, then derives from them one scale
 * and two offsets. operator() then maps any point with those values, including points that were
 * not used for fitting. The free helpers build box corners, box edges with a hidden flag, the
 * visible faces and twelve-point circles, for drawing through the projection.
 */
#include "ProyeccionPseudo3D.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace talvora::gestor {

namespace {
// Pixels taken from both the width and the height before fitting; centring leaves half of it on
// each side.
constexpr double kMargen = 25;
const double kSeno30 = 0.5;
const double kCoseno30 = std::sqrt(3.0) / 2;
} // namespace

std::array<double, 2> ProyeccionPseudo3D::plano(const Punto3D& p) const
{
    // Depth is added half to the right and half upwards, so (0, 2, 0) lands at (1, 1).
    if (perspectiva_ == TPerspectiva::Cavaglieri) return {p.x + p.y / 2, p.z + p.y / 2};
    // Turned 30 degrees about the vertical axis, then tilted 30 degrees to look from above.
    const double x = p.x * kCoseno30 + p.y * kSeno30;
    // Depth after the turn. Adding it times sin 30 to the height puts farther points higher on the
    // screen.
    const double fondo = -p.x * kSeno30 + p.y * kCoseno30;
    return {x, p.z * kCoseno30 + fondo * kSeno30};
}

ProyeccionPseudo3D::ProyeccionPseudo3D(TPerspectiva perspectiva, const std::vector<Punto3D>& puntos, int ancho,
                                       int alto)
    : perspectiva_(perspectiva)
{
    // maxX starts at the lowest finite double, so the first point sets all four bounds.
    double minX = std::numeric_limits<double>::max(), maxX = -minX, minY = minX, maxY = -minX;
    for (const Punto3D& p : puntos) {
        const auto [x, y] = plano(p);
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    // With no points the bounds would keep their extreme starting values; zero centres the origin
    // instead.
    if (puntos.empty()) minX = maxX = minY = maxY = 0;
    const double anchoDibujo = maxX - minX, altoDibujo = maxY - minY;
    // A drawing with no width, such as a single point, sets no limit on this axis and leaves the
    // choice to the other one. For example, a width of 400, the margin of 25 and a drawing 75 wide
    // give sx = 5.
    const double sx = anchoDibujo > 0 ? (ancho - kMargen) / anchoDibujo : std::numeric_limits<double>::max();
    const double sy = altoDibujo > 0 ? (alto - kMargen) / altoDibujo : std::numeric_limits<double>::max();
    escala_ = std::min(sx, sy);
    // Both axes are flat, or the control is no larger than the margin: one pixel per unit is used.
    if (escala_ == std::numeric_limits<double>::max() || escala_ <= 0) escala_ = 1;
    // Centred: the middle of the drawing at the middle of the control, screen y downwards.
    desplazamientoX_ = ancho / 2.0 - escala_ * (minX + maxX) / 2;
    // The sign is plus because operator() subtracts y, which turns the upward plane into screen y
    // growing downwards.
    desplazamientoY_ = alto / 2.0 + escala_ * (minY + maxY) / 2;
}

PuntoPantalla ProyeccionPseudo3D::operator()(const Punto3D& p) const
{
    const auto [x, y] = plano(p);
    return {static_cast<int>(std::lround(desplazamientoX_ + escala_ * x)),
            static_cast<int>(std::lround(desplazamientoY_ - escala_ * y))};
}

std::array<Punto3D, 8> EsquinasCaja(const Punto3D& a, const Punto3D& b)
{
    // Corners 0 to 3 lie at a.z and corners 4 to 7 at b.z. Each ring goes from a, to X at b, to
    // both at b, to Y at b.
    return {Punto3D{a.x, a.y, a.z}, {b.x, a.y, a.z}, {b.x, b.y, a.z}, {a.x, b.y, a.z},
            Punto3D{a.x, a.y, b.z}, {b.x, a.y, b.z}, {b.x, b.y, b.z}, {a.x, b.y, b.z}};
}

std::array<Arista, 12> AristasCaja(const Punto3D& a, const Punto3D& b)
{
    const auto e = EsquinasCaja(a, b);
    // Corner 3 (X min, Y max, Z min) is the one behind the box.
    const int pares[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                              {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    std::array<Arista, 12> aristas;
    // Exactly three edges touch corner 3, so three edges are flagged hidden.
    for (int i = 0; i < 12; ++i) aristas[i] = {e[pares[i][0]], e[pares[i][1]], pares[i][0] == 3 || pares[i][1] == 3};
    return aristas;
}

std::array<std::array<Punto3D, 4>, 3> CarasVisibles(const Punto3D& a, const Punto3D& b)
{
    const auto e = EsquinasCaja(a, b);
    // The faces are X = b.x (1, 2, 6, 5), Y = a.y (0, 1, 5, 4) and Z = b.z (4, 5, 6, 7).
    return {{{e[1], e[2], e[6], e[5]}, {e[0], e[1], e[5], e[4]}, {e[4], e[5], e[6], e[7]}}};
}

std::array<Punto3D, 12> Circulo(const Punto3D& c, TEje eje, double diametro)
{
    std::array<Punto3D, 12> puntos;
    // abs makes a negative diameter draw the same circle as a positive one.
    const double r = std::abs(diametro) / 2;
    for (int i = 0; i < 12; ++i) {
        const double angulo = i * std::numbers::pi / 6;
        const double u = r * std::cos(angulo), v = r * std::sin(angulo);
        switch (eje) {
        // The points lie in the plane across the axis: for X, u runs along Y and v along Z.
        case TEje::EjeX: puntos[i] = {c.x, c.y + u, c.z + v}; break;
        case TEje::EjeY: puntos[i] = {c.x + u, c.y, c.z + v}; break;
        case TEje::EjeZ: puntos[i] = {c.x + u, c.y + v, c.z}; break;
        }
    }
    return puntos;
}

} // namespace talvora::gestor
