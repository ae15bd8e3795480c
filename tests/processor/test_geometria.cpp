/*
 * Unit tests for the geometry library: tolerance comparisons, angle reduction, a quadratic solver,
 * lines held as a, b, c with a direction angle, their parallels and perpendiculars, and
 * intersections of lines and circles. Exact answers are checked with EPS, and results that pass
 * through square roots are checked with looser bounds.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "lib_geom.h"

namespace talvora::geometria {
namespace {

constexpr double EPS = 1e-9;

TEST(LibMath, ToleranceTestsAndAngles)
{
    // The cases bracket TOL_FINA. 0.00009 counts as zero, but -0.0001 does not. 0.99995 passes as
    // at least 1, but 0.9998 fails. 1.00005 passes as at most 1, but 1.0002 fails.
    EXPECT_EQ(test_cero(0.00009, TOL_FINA), 1);
    EXPECT_EQ(test_cero(-0.0001, TOL_FINA), 0);
    EXPECT_EQ(mayor_igual(0.99995, 1.0, TOL_FINA), 1);
    EXPECT_EQ(mayor_igual(0.9998, 1.0, TOL_FINA), 0);
    EXPECT_EQ(menor_igual(1.00005, 1.0, TOL_FINA), 1);
    EXPECT_EQ(menor_igual(1.0002, 1.0, TOL_FINA), 0);

    // Both reductions snap values a hair outside a bound to 0, as -0.00001 and 2π+0.00001 show.
    // The 0..π form reduces modulo π and excludes π, so -π/2 gives π/2 there but 1.5π in the 0..2π
    // form, and π gives 0.
    struct {
        double entrada, esperado_2pi, esperado_pi;
    } casos[] = {{-0.00001, 0.0, 0.0},
                 {7.0, 7.0 - 2 * PI, 7.0 - 2 * PI},
                 {-PI / 2, 1.5 * PI, PI / 2},
                 {2 * PI + 0.00001, 0.0, 0.0},
                 {PI, PI, 0.0}};
    for (const auto& c : casos) {
        EXPECT_NEAR(angulo_intervalo_0_2PI(c.entrada), c.esperado_2pi, EPS) << c.entrada;
        EXPECT_NEAR(angulo_intervalo_0_PI(c.entrada), c.esperado_pi, EPS) << c.entrada;
    }
}

TEST(LibMath, QuadraticRoots)
{
    double x1 = 0, x2 = 0;
    ASSERT_EQ(segundo_grado(1, -3, 2, x1, x2), 1);
    EXPECT_NEAR(std::min(x1, x2), 1.0, EPS);
    EXPECT_NEAR(std::max(x1, x2), 2.0, EPS);
    // Stable for a tiny root beside a huge one.
    ASSERT_EQ(segundo_grado(1, -1e8, 1, x1, x2), 1);
    // x² - 1e8·x + 1 has roots near 1e8 and 1e-8. Taking the small one as a difference of two
    // values near 1e8 would lose it, yet the test requires it to 1e-16.
    EXPECT_NEAR(std::min(x1, x2), 1e-8, 1e-16);
    EXPECT_EQ(segundo_grado(1, 0, 1, x1, x2), 0);
    // With no real roots (x²+1) the result is 0, and x1 is overwritten with 0 rather than keeping
    // the previous root.
    EXPECT_EQ(x1, 0.0);
}

TEST(LibGeom, LineThroughTwoPointsHasItsNormalOnTheRight)
{
    recta r;
    calcular_recta({0, 0}, {10, 0}, r);
    EXPECT_NEAR(r.a, 0, EPS);
    EXPECT_NEAR(r.b, -1, EPS); // normal (0, -1): right of travel along +x
    EXPECT_NEAR(r.angulo, 0, EPS);
    calcular_recta({0, 0}, {0, 10}, r);
    EXPECT_NEAR(r.angulo, PI / 2, EPS);

    // Points one unit apart are equal: the horizontal line through the first.
    calcular_recta({5, 7}, {6, 7}, r);
    EXPECT_EQ(r.a, 0);
    EXPECT_EQ(r.b, -1);
    EXPECT_EQ(r.c, 7);

    // A positive distance moves the line to the left of its direction.
    recta paralela;
    calcular_recta({0, 0}, {10, 0}, r);
    calcular_recta_paralela(5, r, paralela);
    // Travelling along +x, left is +y, so the parallel at 5 is y = 5 and (3,5) lies on it.
    EXPECT_NEAR(distancia_punto_recta({3, 5}, paralela), 0, EPS);

    recta perpendicular;
    calcular_recta_perpendicular(r, {4, 0}, perpendicular);
    punto corte;
    ASSERT_EQ(inters_recta_recta(paralela, perpendicular, corte), 1);
    EXPECT_NEAR(corte.abcisa, 4, EPS);
    EXPECT_NEAR(corte.ordenada, 5, EPS);
    EXPECT_EQ(inters_recta_recta(r, paralela, corte), 0);
}

TEST(LibGeom, LineCircleIntersections)
{
    const circulo c{{0, 0}, -10}; // the sign of the radius does not count
    punto p[2];
    recta vertical;
    calcular_recta({3, -50}, {3, 50}, vertical);
    // x = 3 cuts the radius-10 circle at y = ±√(100 - 9) = ±√91.
    ASSERT_EQ(inters_recta_circulo(vertical, c, p), 2);
    EXPECT_NEAR(p[0].ordenada, std::sqrt(91.0), EPS); // upper point first
    EXPECT_NEAR(p[1].ordenada, -std::sqrt(91.0), EPS);

    recta oblicua;
    calcular_recta({-20, -20}, {20, 20}, oblicua);
    ASSERT_EQ(inters_recta_circulo(oblicua, c, p), 2);
    for (const punto& q : p) {
        EXPECT_NEAR(std::hypot(q.abcisa, q.ordenada), 10, 1e-6);
        EXPECT_NEAR(q.abcisa, q.ordenada, 1e-6);
    }

    // Closer to tangency than the fine tolerance: one point, the foot of the perpendicular.
    recta tangente;
    calcular_recta({-50, 9.99995}, {50, 9.99995}, tangente);
    ASSERT_EQ(inters_recta_circulo(tangente, circulo{{0, 0}, 10}, p), 1);
    EXPECT_NEAR(p[0].abcisa, 0, EPS);
    EXPECT_NEAR(p[0].ordenada, 9.99995, EPS);

    recta lejana;
    calcular_recta({-50, 20}, {50, 20}, lejana);
    EXPECT_EQ(inters_recta_circulo(lejana, c, p), 0);
}

TEST(LibGeom, CircleCircleIntersections)
{
    punto p[2];
    ASSERT_EQ(inters_circulo_circulo({{0, 0}, 10}, {{10, 0}, 10}, p), 2);
    for (const punto& q : p) {
        EXPECT_NEAR(std::hypot(q.abcisa, q.ordenada), 10, 1e-6);
        EXPECT_NEAR(std::hypot(q.abcisa - 10, q.ordenada), 10, 1e-6);
    }
    EXPECT_GT(p[0].ordenada, 0); // theta + alpha first

    ASSERT_EQ(inters_circulo_circulo({{0, 0}, 5}, {{10, 0}, 5}, p), 1); // touching outside
    EXPECT_NEAR(p[0].abcisa, 5, EPS);
    // The radius-10 circle centred at (5,0) reaches x = -5 on its left, where the radius-5 circle
    // at the origin touches it from inside.
    ASSERT_EQ(inters_circulo_circulo({{0, 0}, 5}, {{5, 0}, 10}, p), 1); // touching inside, smaller first
    EXPECT_NEAR(p[0].abcisa, -5, EPS);
    EXPECT_EQ(inters_circulo_circulo({{0, 0}, 5}, {{0, 0}, 8}, p), 0);   // concentric
    EXPECT_EQ(inters_circulo_circulo({{0, 0}, 5}, {{0, 0}, -5}, p), 0);  // equal
    EXPECT_EQ(inters_circulo_circulo({{0, 0}, 5}, {{20, 0}, 5}, p), 0);  // apart
    // A zero-radius circle at the origin lies exactly 10 from (10,0), so its centre is the one
    // shared point.
    ASSERT_EQ(inters_circulo_circulo({{0, 0}, 0}, {{10, 0}, 10}, p), 1); // a point on the other circle
    EXPECT_NEAR(p[0].abcisa, 0, EPS);
}

TEST(LibGeom, SmallHelpers)
{
    EXPECT_NEAR(producto_escalar({1, 2}, {3, 4}), 11, EPS);
    EXPECT_NEAR(producto_vectorial({1, 0}, {0, 1}), 1, EPS);
    EXPECT_EQ(puntos_iguales({0, 0}, {1, 1}, TOL_LONGITUD), 0); // sqrt(2) is not below the tolerance
    EXPECT_EQ(puntos_iguales({0, 0}, {1, 0}, TOL_LONGITUD), 1);
    EXPECT_EQ(angulo_puntos({0, 0}, {1, 0}), 0);
    // angulo_puntos returns angles in 0..2π, so straight down is 1.5π rather than -π/2.
    EXPECT_NEAR(angulo_puntos({0, 0}, {0, -10}), 1.5 * PI, EPS);
    punto q;
    punto_en_polares({1, 1}, 2, PI / 2, q);
    EXPECT_NEAR(q.abcisa, 1, EPS);
    EXPECT_NEAR(q.ordenada, 3, EPS);
    circulo c;
    calcular_circulo_concentrico(-2, {{1, 1}, 5}, c);
    EXPECT_EQ(c.radio, 3);
    EXPECT_EQ(circulos_iguales({{0, 0}, 5}, {{0, 0.00001}, 6}, TOL_LONGITUD), 1);
}

} // namespace
} // namespace talvora::geometria
