/*
 * Provides plane geometry for drawing tool outlines. It walks polygons by turn angle and edge
 * length, rounds chosen corners into 5-degree chord arcs, shifts a lathe outline onto its
 * nose-circle tool point, and mirrors points into lathe quadrants. Angles are in degrees
 * throughout; the small helpers do the vector arithmetic.
 */
#include "ContornoHerramienta.h"

#include <algorithm>
#include <cmath>

namespace talvora::contorno {

namespace {

constexpr double kPi = 3.14159265358979323846;
double rad(double grados) { return grados * kPi / 180; }
double largo(PuntoContorno p) { return std::hypot(p.x, p.y); }
PuntoContorno menos(PuntoContorno a, PuntoContorno b) { return {a.x - b.x, a.y - b.y}; }
PuntoContorno mas(PuntoContorno a, PuntoContorno b) { return {a.x + b.x, a.y + b.y}; }
PuntoContorno por(PuntoContorno a, double k) { return {a.x * k, a.y * k}; }
double grados(PuntoContorno p) { return std::atan2(p.y, p.x) * 180 / kPi; }

} // namespace

PuntoContorno Direccion(double g) { return {std::cos(rad(g)), std::sin(rad(g))}; }

Contorno Recorrido(double rumbo, const std::vector<double>& giros, const std::vector<double>& largos)
{
    Contorno puntos{{0, 0}};
    // The last length is never used, and the outline closes back to the origin. Needs giros.size()
    // >= largos.size() - 1. Example: rumbo 0, giros {0, 90}, largos {10, 5, 0} give (0,0), (10,0),
    // (10,5).
    for (size_t i = 0; i + 1 < largos.size(); ++i) {
        rumbo += giros[i];
        puntos.push_back(mas(puntos.back(), por(Direccion(rumbo), largos[i])));
    }
    return puntos;
}

void Arco(Contorno& puntos, PuntoContorno centro, double radio, double desde, double hasta)
{
    // The 1e-9 keeps an exact multiple of 5 from rounding up: a 90-degree sweep takes 18 steps and
    // 91 takes 19. At least 1 step, and pasos + 1 points including both ends.
    const int pasos = std::max(1, static_cast<int>(std::ceil(std::abs(hasta - desde) / 5 - 1e-9)));
    for (int k = 0; k <= pasos; ++k)
        puntos.push_back(mas(centro, por(Direccion(desde + (hasta - desde) * k / pasos), radio)));
}

Contorno Redondear(const Contorno& poligono, const std::vector<double>& radios)
{
    const size_t n = poligono.size();
    // With fewer than 3 points there are no proper corners, so the outline is returned as given.
    if (n < 3) return poligono;
    Contorno resultado;
    for (size_t i = 0; i < n; ++i) {
        const PuntoContorno v = poligono[i];
        PuntoContorno a = menos(poligono[(i + n - 1) % n], v), b = menos(poligono[(i + 1) % n], v);
        const double la = largo(a), lb = largo(b);
        // Corners beyond the end of `radios` stay sharp.
        const double r = i < radios.size() ? radios[i] : 0;
        if (r <= 0 || la < 1e-9 || lb < 1e-9) {
            resultado.push_back(v);
            continue;
        }
        a = por(a, 1 / la);
        b = por(b, 1 / lb);
        const double interior = std::acos(std::clamp(a.x * b.x + a.y * b.y, -1.0, 1.0));
        // A near-zero or near-straight angle would make tan and sin below degenerate, so the
        // corner stays sharp.
        if (interior < 1e-6 || interior > kPi - 1e-6) {
            resultado.push_back(v);
            continue;
        }
        // A radius too large for the edges is cut down to what they hold.
        const double radio = std::min(r, std::min(la, lb) * std::tan(interior / 2));
        PuntoContorno bisectriz = mas(a, b);
        bisectriz = por(bisectriz, 1 / largo(bisectriz));
        // The center lies on the bisector at radio/sin(interior/2). Example: 90 degrees with radio
        // 4 puts it about 5.66 from the vertex.
        const PuntoContorno centro = mas(v, por(bisectriz, radio / std::sin(interior / 2)));
        const PuntoContorno entrada = mas(v, por(a, radio / std::tan(interior / 2)));
        const PuntoContorno salida = mas(v, por(b, radio / std::tan(interior / 2)));
        double desde = grados(menos(entrada, centro)), hasta = grados(menos(salida, centro));
        // The arc sweeps the exterior angle, on the side the outline turns.
        const double giro = (a.x * b.y - a.y * b.x) < 0 ? 1 : -1;
        // The sweep is brought to the sign of `giro`, so the arc always runs the short way around
        // the corner.
        double barrido = hasta - desde;
        while (giro > 0 && barrido < 0) barrido += 360;
        while (giro < 0 && barrido > 0) barrido -= 360;
        Arco(resultado, centro, radio, desde, desde + barrido);
    }
    return resultado;
}

Contorno NarizEnPuntoHerramienta(const Contorno& redondeado, PuntoContorno ladoA, PuntoContorno ladoB, double r)
{
    if (r <= 0) return redondeado;
    // Both sides must be non-zero vectors, since each is divided by its length.
    const PuntoContorno a = por(ladoA, 1 / largo(ladoA)), b = por(ladoB, 1 / largo(ladoB));
    const double interior = std::acos(std::clamp(a.x * b.x + a.y * b.y, -1.0, 1.0));
    PuntoContorno bisectriz = mas(a, b);
    // Opposite sides give a zero bisector, which has no nose circle, so the outline is returned
    // unmoved.
    if (largo(bisectriz) < 1e-12 || interior < 1e-6) return redondeado;
    bisectriz = por(bisectriz, 1 / largo(bisectriz));
    const PuntoContorno centro = por(bisectriz, r / std::sin(interior / 2));
    auto signo = [](double v) { return std::abs(v) < 1e-9 ? 0.0 : (v > 0 ? 1.0 : -1.0); };
    // Moves the nose center onto (±r, ±r), where the circle touches both axes. Example: sides
    // (1,0) and (0,1) put the center at (r, r), so the shift is zero.
    const PuntoContorno desplazamiento = menos(centro, {signo(centro.x) * r, signo(centro.y) * r});
    Contorno movido = redondeado;
    for (PuntoContorno& p : movido) p = menos(p, desplazamiento);
    return movido;
}

PuntoContorno Cuadrante(PuntoContorno q, int cuadrante)
{
    // Cases 2 to 4 mirror the point across the axes; cases 5 to 8 swap x and y first.
    switch (cuadrante) {
    case 2: return {-q.x, q.y};
    case 3: return {q.x, -q.y};
    case 4: return {-q.x, -q.y};
    case 5: return {q.y, q.x};
    case 6: return {-q.y, q.x};
    case 7: return {q.y, -q.x};
    case 8: return {-q.y, -q.x};
    default: return q;
    }
}

} // namespace talvora::contorno
