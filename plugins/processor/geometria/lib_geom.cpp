/*
 * Measures distances and angles, builds lines and circles and intersects them for the compensation
 * code, on points in the processor's integer units. Lines built from two points carry unit
 * normals, so shifting one by a distance works in those units. Crossing functions return how many
 * points they wrote, 0, 1 or 2, widening near-misses by TOL_LONGITUD.
 */
#include "lib_geom.h"

#include <cmath>

namespace talvora::geometria {

double producto_escalar(const vector& u, const vector& v)
{
    return u.comp_abcisa * v.comp_abcisa + u.comp_ordenada * v.comp_ordenada;
}

double producto_vectorial(const vector& u, const vector& v)
{
    return u.comp_abcisa * v.comp_ordenada - u.comp_ordenada * v.comp_abcisa;
}

double distancia_punto_punto(const punto& p, const punto& q)
{
    return std::hypot(q.abcisa - p.abcisa, q.ordenada - p.ordenada);
}

double distancia_punto_recta(const punto& p, const recta& r)
{
    return std::fabs(r.a * p.abcisa + r.b * p.ordenada + r.c) / std::hypot(r.a, r.b);
}

int puntos_iguales(const punto& p, const punto& q, double tol) { return test_cero(distancia_punto_punto(p, q), tol); }

int rectas_paralelas(const recta& r, const recta& s, double tol) { return test_cero(r.a * s.b - r.b * s.a, tol); }

int circulos_iguales(const circulo& c, const circulo& d, double tol)
{
    return puntos_iguales(c.centro, d.centro, TOL_FINA) && std::fabs(std::fabs(c.radio) - std::fabs(d.radio)) < tol ? 1
                                                                                                                    : 0;
}

double angulo_puntos(const punto& p, const punto& q)
{
    if (puntos_iguales(p, q, TOL_LONGITUD)) return 0.0;
    return angulo_intervalo_0_2PI(std::atan2(q.ordenada - p.ordenada, q.abcisa - p.abcisa));
}

void punto_en_polares(const punto& p, double r, double t, punto& out)
{
    out.abcisa = p.abcisa + r * std::cos(t);
    out.ordenada = p.ordenada + r * std::sin(t);
}

void calcular_recta(const punto& p, const punto& q, recta& out)
{
    if (puntos_iguales(p, q, TOL_LONGITUD)) {
        out = recta{0.0, -1.0, p.ordenada, 0.0};
        return;
    }
    const double l = distancia_punto_punto(p, q);
    // Example: p = (0, 0), q = (10, 0) gives a = 0, b = -1, c = 0, a normal pointing right of
    // travel along +x.
    out.a = (q.ordenada - p.ordenada) / l;
    out.b = (p.abcisa - q.abcisa) / l;
    out.c = -(out.a * p.abcisa + out.b * p.ordenada);
    out.angulo = angulo_puntos(p, q);
}

void calcular_recta_paralela(double d, const recta& r, recta& out)
{
    out = r;
    // The shift runs against the normal, so positive d moves a two-point line left of travel: on
    // the line above, d = 5 gives c = 5, the line y = 5.
    out.c = r.c + d * std::hypot(r.a, r.b);
}

void calcular_recta_perpendicular(const recta& r, const punto& p, recta& out)
{
    const double a = -r.b;
    const double b = r.a;
    out.a = a;
    out.b = b;
    out.c = -(a * p.abcisa + b * p.ordenada);
    out.angulo = angulo_intervalo_0_2PI(r.angulo + PI / 2.0);
}

void calcular_circulo_concentrico(double d, const circulo& c, circulo& out)
{
    out = c;
    out.radio = c.radio + d;
}

int inters_recta_recta(const recta& r, const recta& s, punto& out)
{
    // Parallel lines return 0 and leave out as it was; otherwise Cramer's rule solves a*x + b*y =
    // -c for both lines.
    if (rectas_paralelas(r, s, TOL_FINA)) return 0;
    const double det = r.a * s.b - s.a * r.b;
    out.abcisa = (s.c * r.b - r.c * s.b) / det;
    out.ordenada = (s.a * r.c - r.a * s.c) / det;
    return 1;
}

int inters_recta_circulo(const recta& r, const circulo& c, punto out[2])
{
    const double radio = std::fabs(c.radio);
    const double xc = c.centro.abcisa;
    const double yc = c.centro.ordenada;
    const double d = distancia_punto_recta(c.centro, r);
    // A line farther than the radius by less than TOL_LONGITUD still touches, and yields its
    // tangent point.
    if (!(radio > d - TOL_LONGITUD)) return 0;

    const double n = std::hypot(r.a, r.b);
    const double a = r.a / n;
    const double b = r.b / n;
    const double cc = r.c / n;
    if (d > radio - TOL_FINA) {
        // Tangent: the foot of the perpendicular from the centre.
        const double k = a * xc + b * yc + cc;
        // k is the centre's signed distance from the normalised line, so stepping back k along the
        // normal lands on the line.
        out[0] = punto{xc - a * k, yc - b * k};
        return 1;
    }
    if (std::fabs(a) < TOL_FINA) {
        const double y = -cc / b;
        const double s = std::sqrt(std::fabs(radio * radio - (y - yc) * (y - yc)));
        out[0] = punto{xc + s, y};
        out[1] = punto{xc - s, y};
        return 2;
    }
    if (std::fabs(b) < TOL_FINA) {
        const double x = -cc / a;
        const double s = std::sqrt(std::fabs(radio * radio - (x - xc) * (x - xc)));
        out[0] = punto{x, yc + s};
        out[1] = punto{x, yc - s};
        return 2;
    }
    const double q = a * a + b * b;
    double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
    // x and y come from separate quadratics, each found by eliminating the other coordinate; q is
    // 1 up to rounding after normalising.
    segundo_grado(1.0, 2.0 * (a * b * yc + a * cc - b * b * xc) / q,
                  (b * b * (xc * xc + yc * yc - radio * radio) + 2.0 * b * cc * yc + cc * cc) / q, x1, x2);
    segundo_grado(1.0, 2.0 * (a * b * xc + b * cc - a * a * yc) / q,
                  (a * a * (xc * xc + yc * yc - radio * radio) + 2.0 * a * cc * xc + cc * cc) / q, y1, y2);
    // The two quadratics order their roots independently, so y1 goes with x1 when it fits the line
    // equation better than y2.
    const bool y1_con_x1 = std::fabs(b * y1 + a * x1 + cc) < std::fabs(b * y2 + a * x1 + cc);
    out[0] = punto{x1, y1_con_x1 ? y1 : y2};
    out[1] = punto{x2, y1_con_x1 ? y2 : y1};
    return 2;
}

int inters_circulo_circulo(const circulo& c, const circulo& d, punto out[2])
{
    const double r1 = std::fabs(c.radio);
    const double r2 = std::fabs(d.radio);
    const double dist = distancia_punto_punto(c.centro, d.centro);
    if (circulos_iguales(c, d, TOL_LONGITUD)) return 0;
    if (test_cero(r1, TOL_LONGITUD) && test_cero(dist - r2, TOL_LONGITUD)) {
        out[0] = c.centro;
        return 1;
    }
    if (test_cero(r2, TOL_LONGITUD) && test_cero(dist - r1, TOL_LONGITUD)) {
        out[0] = d.centro;
        return 1;
    }
    if (!(dist < r1 + r2 + TOL_LONGITUD && dist > std::fabs(r1 - r2) - TOL_LONGITUD)) return 0;

    double theta = angulo_puntos(c.centro, d.centro);
    const bool toca_fuera = r1 + r2 < dist + TOL_FINA;
    const bool toca_dentro = std::fabs(r1 - r2) > dist - TOL_FINA;
    if (!toca_fuera && !toca_dentro) {
        // Law of cosines for the angle at c's centre, clamped before acos against rounding: r1 =
        // r2 = 5, dist = 6, theta = 0 give coseno 0.6 and the points c + (3, 4) and c + (3, -4).
        const double coseno = (dist * dist + r1 * r1 - r2 * r2) / (2.0 * r1 * dist);
        const double alfa = std::acos(std::fmax(-1.0, std::fmin(1.0, coseno)));
        punto_en_polares(c.centro, r1, theta + alfa, out[0]);
        punto_en_polares(c.centro, r1, theta - alfa, out[1]);
        return 2;
    }
    // When c touches d from inside, the point faces away from d's centre: c at (0, 0) radius 2 in
    // d at (1, 0) radius 3 gives (-2, 0).
    if (toca_dentro && r1 < r2) theta += PI;
    punto_en_polares(c.centro, r1, theta, out[0]);
    return 1;
}

} // namespace talvora::geometria
