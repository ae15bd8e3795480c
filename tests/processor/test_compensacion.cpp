// Tool-radius compensation, checked by geometry: compensated points lie at the
// tool radius from the programmed element, corner arcs are centred on the corner.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "proyecto_prueba.h"

namespace talvora::proc::prueba {
namespace {

struct Mov {
    long linea = 0;
    int codigo = 0;
    std::vector<double> v; // fields
    double x() const { return v[v.size() - 3]; }
    double y() const { return v[v.size() - 2]; }
    double z() const { return v[v.size() - 1]; }
    double cx() const { return v[0]; }
    double cy() const { return v[1]; }
    double cz() const { return v[2]; }
};

// The motion records (7001 and arcs) of the block part of a stream.
std::vector<Mov> movimientos(const std::vector<std::string>& registros)
{
    std::vector<Mov> m;
    for (const std::string& r : cuerpo(registros)) {
        std::istringstream s(r);
        Mov x;
        s >> x.linea >> x.codigo;
        if (x.codigo != 7001 && (x.codigo < 7172 || x.codigo > 7193)) continue;
        for (double d; s >> d;) x.v.push_back(d);
        m.push_back(x);
    }
    return m;
}

std::vector<Mov> fresar(const std::string& trabajo, int compensado = 1)
{
    ProyectoPrueba p;
    p.ficheros_fresa();
    p.escribir(".$$$", bloque("l1,G0,L1,R0,T1.1,", 0, -20, 0) + trabajo);
    EXPECT_EQ(p.ejecutar(variante_8050M, compensado), 0);
    EXPECT_EQ(p.error_fresa(), "");
    auto m = movimientos(p.registros());
    m.erase(m.begin(), m.begin() + 2); // tool-change position and the approach
    return m;
}

double distancia_a_recta(double px, double py, double ax, double ay, double bx, double by)
{
    return std::fabs((bx - ax) * (ay - py) - (ax - px) * (by - ay)) / std::hypot(bx - ax, by - ay);
}

constexpr double TOL = 0.0002;

void punto_esperado(const Mov& m, long linea, int codigo, double x, double y)
{
    EXPECT_EQ(m.linea, linea);
    EXPECT_EQ(m.codigo, codigo) << "line " << linea;
    EXPECT_NEAR(m.x(), x, TOL) << "line " << linea;
    EXPECT_NEAR(m.y(), y, TOL) << "line " << linea;
}

TEST(Compensacion, CounterClockwiseSquareLeftIsInsideEverywhere)
{
    const auto m =
        fresar(bloque("l2,G1,R1,F100.0000,", 0, 0, 0) + bloque("l3,G1,", 50, 0, 0) + bloque("l4,G1,", 50, 50, 0) +
               bloque("l5,G1,", 0, 50, 0) + bloque("l6,G1,", 0, 0, 0) + bloque("l7,G1,R0,", -20, 0, 0));
    ASSERT_EQ(m.size(), 6u);             // no corner arcs
    punto_esperado(m[0], 2, 7001, 0, 5); // start: square onto the first edge
    punto_esperado(m[1], 3, 7001, 45, 5);
    punto_esperado(m[2], 4, 7001, 45, 45);
    punto_esperado(m[3], 5, 7001, 5, 45);
    punto_esperado(m[4], 6, 7001, 5, 0); // before R0: its own offset
    punto_esperado(m[5], 7, 7001, -20, 0);
}

TEST(Compensacion, ClockwiseSquareLeftGetsQuarterArcsAroundEachCorner)
{
    const auto m =
        fresar(bloque("l2,G1,R1,F100.0000,", 0, 0, 0) + bloque("l3,G1,", 0, 50, 0) + bloque("l4,G1,", 50, 50, 0) +
               bloque("l5,G1,", 50, 0, 0) + bloque("l6,G1,", 0, 0, 0) + bloque("l7,G1,R0,", 0, -20, 0));
    ASSERT_EQ(m.size(), 9u);
    punto_esperado(m[0], 2, 7001, -5, 0); // straight on into the first edge
    const double esquinas[3][2] = {{0, 50}, {50, 50}, {50, 0}};
    for (int i = 0; i < 3; ++i) {
        const Mov& lado = m[static_cast<std::size_t>(1 + 2 * i)];
        const Mov& arco = m[static_cast<std::size_t>(2 + 2 * i)];
        EXPECT_EQ(lado.codigo, 7001);
        EXPECT_EQ(arco.codigo, 7172); // G2 in the XY plane
        EXPECT_EQ(arco.linea, lado.linea);
        EXPECT_NEAR(arco.cx(), esquinas[i][0], TOL);
        EXPECT_NEAR(arco.cy(), esquinas[i][1], TOL);
        EXPECT_NEAR(std::hypot(lado.x() - esquinas[i][0], lado.y() - esquinas[i][1]), 5, TOL);
        EXPECT_NEAR(std::hypot(arco.x() - esquinas[i][0], arco.y() - esquinas[i][1]), 5, TOL);
    }
    punto_esperado(m[1], 3, 7001, -5, 50);
    punto_esperado(m[2], 3, 7172, 0, 55);
    punto_esperado(m[7], 6, 7001, 0, -5);
}

TEST(Compensacion, StraightOnAndReversal)
{
    const auto m = fresar(bloque("l2,G1,R2,F100.0000,", 0, 0, 0) + bloque("l3,G1,", 10, 0, 0) +
                          bloque("l4,G1,", 20, 0, 0) + bloque("l5,G1,", 0, 0, 0) + bloque("l6,G1,R0,", -10, -10, 0));
    // R2: the tool right of the path.
    ASSERT_EQ(m.size(), 6u);
    punto_esperado(m[1], 3, 7001, 10, -5); // straight on: no arc
    punto_esperado(m[2], 4, 7001, 20, -5); // reversal: half circle around the turning point
    punto_esperado(m[3], 4, 7173, 20, 5);
    EXPECT_NEAR(m[3].cx(), 20, TOL);
    EXPECT_NEAR(m[3].cy(), 0, TOL);
}

TEST(Compensacion, ArcsKeepTheirCentreAndEndOneRadiusAlongIt)
{
    // Outside a half circle (line, arc, line) with the tool right (R2), then inside one with R1.
    const auto m =
        fresar(bloque("l2,G1,R2,F100.0000,", 0, 0, 0) + bloque("l3,G1,", 20, 0, 0) +
               bloque("l4,G3,", 20, 20, 0, 20, 10, 0) + bloque("l5,G1,", 0, 20, 0) + bloque("l6,G1,R0,", 0, 40, 0));
    ASSERT_GE(m.size(), 4u);
    const Mov& arco = m[2];
    ASSERT_EQ(arco.codigo, 7173);
    EXPECT_NEAR(arco.cx(), 20, TOL);
    EXPECT_NEAR(arco.cy(), 10, TOL);
    EXPECT_NEAR(std::hypot(m[1].x() - 20, m[1].y() - 10), 15, TOL); // tangent joins: no corner arcs
    EXPECT_NEAR(std::hypot(arco.x() - 20, arco.y() - 10), 15, TOL);
    EXPECT_NEAR(distancia_a_recta(m[3].x(), m[3].y(), 20, 20, 0, 20), 5, TOL);
    EXPECT_EQ(m.size(), 5u);

    const auto dentro =
        fresar(bloque("l2,G1,R1,F100.0000,", 0, 0, 0) + bloque("l3,G1,", 20, 0, 0) +
               bloque("l4,G3,", 20, 20, 0, 20, 10, 0) + bloque("l5,G1,", 0, 20, 0) + bloque("l6,G1,R0,", 0, 40, 0));
    ASSERT_EQ(dentro.size(), 5u);
    EXPECT_NEAR(std::hypot(dentro[1].x() - 20, dentro[1].y() - 10), 5, TOL);
    EXPECT_NEAR(std::hypot(dentro[2].x() - 20, dentro[2].y() - 10), 5, TOL);
}

TEST(Compensacion, LineIntoArcCornersBothWays)
{
    // An arc met at an angle: inside (tool on the arc's concave side) and outside.
    for (const char* lado : {"R1,", "R2,"}) {
        const auto m =
            fresar(bloque(std::string("l2,G1,") + lado + "F100.0000,", 0, 0, 0) + bloque("l3,G1,", 20, 0, 0) +
                   bloque("l4,G2,", 40, 0, 0, 30, -5, 0) + bloque("l5,G1,R0,", 40, -30, 0));
        ASSERT_GE(m.size(), 3u) << lado;
        const Mov& fin_recta = m[1];
        EXPECT_NEAR(distancia_a_recta(fin_recta.x(), fin_recta.y(), 0, 0, 20, 0), 5, TOL) << lado;
        const Mov& fin_arco = m[m.size() - 2];
        ASSERT_EQ(fin_arco.codigo, 7172) << lado;
        EXPECT_NEAR(std::fabs(std::hypot(fin_arco.x() - 30, fin_arco.y() + 5) - std::hypot(10, 5)), 5, TOL) << lado;
        if (m.size() == 5u) { // a corner arc was inserted: centred on the programmed corner
            EXPECT_NEAR(m[2].cx(), 20, TOL);
            EXPECT_NEAR(m[2].cy(), 0, TOL);
        }
    }
}

TEST(Compensacion, ToolAxisMovesKeepTheCompensatedPosition)
{
    const auto m =
        fresar(bloque("l2,G1,R1,F100.0000,", 0, 0, 0) + bloque("l3,G1,", 50, 0, 0) + bloque("l4,G1,", 50, 0, 10) +
               bloque("l5,G1,M8,", 50, 0, 10) + bloque("l6,G1,", 50, 0, -5) + bloque("l7,G1,", 50, 50, -5) +
               bloque("l8,G1,R0,", 50, 50, 20) + bloque("l9,G1,", 50, 50, 30) + bloque("l10,G0,", 80, 80, 30));
    // The plunge blocks do not make the corner at (50,0): it is still the inside corner to (50,50).
    punto_esperado(m[1], 3, 7001, 45, 5);
    punto_esperado(m[2], 4, 7001, 45, 5);
    EXPECT_NEAR(m[2].z(), 10, TOL);
    punto_esperado(m[3], 5, 7001, 45, 5);
    punto_esperado(m[4], 6, 7001, 45, 5);
    EXPECT_NEAR(m[4].z(), -5, TOL);
    punto_esperado(m[5], 7, 7001, 45, 50); // ends at its own offset: R0 follows
    punto_esperado(m[6], 8, 7001, 45, 50); // after R0, tool-axis moves stay where compensation left the tool
    punto_esperado(m[7], 9, 7001, 45, 50);
    punto_esperado(m[8], 10, 7001, 80, 80); // the next move returns to the programmed path
}

TEST(Compensacion, TheoreticalPassFollowsTheProgrammedPath)
{
    const auto m =
        fresar(bloque("l2,G1,R1,F100.0000,", 0, 0, 0) + bloque("l3,G1,", 50, 0, 0) + bloque("l4,G1,", 50, 50, 0), 0);
    ASSERT_EQ(m.size(), 3u);
    punto_esperado(m[0], 2, 7001, 0, 0);
    punto_esperado(m[1], 3, 7001, 50, 0);
    punto_esperado(m[2], 4, 7001, 50, 50);
}

TEST(Compensacion, UnsettledCasesChooseTheOwnOffset)
{
    // Starting on an arc: the arc's own offset point, no corner arc of radius 0.
    auto m = fresar(bloque("l2,G2,R1,F100.0000,", 20, -20, 0, 10, -20, 0) + bloque("l3,G1,R0,", 40, -20, 0));
    ASSERT_EQ(m.size(), 2u);
    EXPECT_NEAR(std::hypot(m[0].x() - 10, m[0].y() + 20), 15, TOL);

    // A tool larger than the arc it must follow inside: the offsets never meet.
    m = fresar(bloque("l2,G1,R1,F100.0000,", 0, 0, 0) + bloque("l3,G1,", 20, 0, 0) +
               bloque("l4,G3,", 20, 4, 0, 20, 2, 0) + bloque("l5,G1,", 0, 4, 0) + bloque("l6,G1,R0,", 0, 40, 0));
    ASSERT_GE(m.size(), 3u);
    for (const Mov& x : m) {
        EXPECT_TRUE(std::isfinite(x.x()) && std::isfinite(x.y()));
        EXPECT_LT(std::fabs(x.x()), 100);
        EXPECT_LT(std::fabs(x.y()), 100);
    }
    EXPECT_NEAR(distancia_a_recta(m[1].x(), m[1].y(), 0, 0, 20, 0), 5, TOL);
}

// Turning: tool T1.1, nose radius 0.8, shape 3 (reference point at -0.8, -0.8 from the nose centre).
std::vector<Mov> tornear(const Variante& v, const std::string& trabajo, int compensado = 1)
{
    ProyectoPrueba p;
    p.ficheros_torno();
    p.escribir(".$$$", bloque_torno("l1,G0,R0,T1.1,", 40, 10) + trabajo);
    EXPECT_EQ(p.ejecutar(v, compensado), 0);
    EXPECT_EQ(p.error_torno(), "");
    auto m = movimientos(p.registros());
    m.erase(m.begin(), m.begin() + 2);
    for (Mov& x : m) { // back to the nose-centre path
        x.v[x.v.size() - 3] += 0.8;
        x.v[x.v.size() - 1] += 0.8;
    }
    return m;
}

TEST(CompensacionTorno, ShapeCodeShiftsEveryCompensatedPoint)
{
    // R2: outside the diameter when turning toward the chuck.
    const auto m =
        tornear(variante_8050T, bloque_torno("l2,G1,R2,F100.0000,", 20, 0) + bloque_torno("l3,G1,", 20, -30) +
                                    bloque_torno("l4,G1,", 30, -30) + bloque_torno("l5,G1,R0,", 40, -30));
    ASSERT_EQ(m.size(), 4u);
    // Nose centre one radius off each element: X 20.8 along the diameter, then Z -29.2 along the face.
    EXPECT_NEAR(distancia_a_recta(m[1].x(), m[1].z(), 20, 0, 20, -30), 0.8, TOL);
    EXPECT_NEAR(distancia_a_recta(m[1].x(), m[1].z(), 20, -30, 30, -30), 0.8, TOL);
    EXPECT_NEAR(m[1].x(), 20.8, TOL);
    EXPECT_NEAR(m[1].z(), -29.2, TOL);
    // Not compensating (R0 block): the point is the programmed one, without the shift.
    EXPECT_NEAR(m[3].x() - 0.8, 40, TOL);
    EXPECT_NEAR(m[3].z() - 0.8, -30, TOL);
}

TEST(CompensacionTorno, OutsideCornersPerVariant)
{
    // Along the diameter toward the chuck with the tool outside it, then turning down by 135 or 60 degrees.
    struct Caso {
        const Variante* v;
        double angulo;
        std::size_t movimientos;
        int codigo_esquina;
    } casos[] = {{&variante_8025T, 135, 7, 0},
                 {&variante_8025T, 60, 4, 0},
                 {&variante_8050T, 135, 5, 7183},
                 {&variante_8050T, 60, 4, 0}};
    for (const Caso& c : casos) {
        const double t = c.angulo * 3.14159265358979 / 180;
        const double qx = 20 - 10 * std::sin(t), qz = -20 - 10 * std::cos(t);
        const auto m = tornear(*c.v, bloque_torno("l2,G1,R2,F100.0000,", 20, 0) + bloque_torno("l3,G1,", 20, -20) +
                                         bloque_torno("l4,G1,", qx, qz) + bloque_torno("l5,G1,R0,", 40, 20));
        SCOPED_TRACE(std::string(c.v->nombre) + " " + std::to_string(c.angulo));
        ASSERT_EQ(m.size(), c.movimientos);
        EXPECT_NEAR(distancia_a_recta(m[1].x(), m[1].z(), 20, 0, 20, -20), 0.8, TOL);
        const Mov& ultimo = m[m.size() - 3];
        EXPECT_NEAR(distancia_a_recta(ultimo.x(), ultimo.z(), 20, -20, qx, qz), 0.8, TOL);
        if (c.codigo_esquina != 0) {
            EXPECT_EQ(m[2].codigo, c.codigo_esquina); // G3 for R2
            EXPECT_NEAR(m[2].cx() + 0.8, 20, TOL);
            EXPECT_NEAR(m[2].cz() + 0.8, -20, TOL);
        }
        if (c.movimientos == 7) {
            // Three straight moves: one radius beyond the first offset point, one before the second, then to it.
            EXPECT_NEAR(std::hypot(m[2].x() - m[1].x(), m[2].z() - m[1].z()), 0.8, TOL);
            EXPECT_NEAR(distancia_a_recta(m[2].x(), m[2].z(), 20, 0, 20, -20), 0.8, TOL);
            EXPECT_NEAR(std::hypot(m[4].x() - m[3].x(), m[4].z() - m[3].z()), 0.8, TOL);
            EXPECT_NEAR(distancia_a_recta(m[3].x(), m[3].z(), 20, -20, qx, qz), 0.8, TOL);
        }
    }
}

TEST(CompensacionTorno, RapidNextLeavesTheContourAtItsOwnOffset)
{
    const auto m = tornear(variante_8050T, bloque_torno("l2,G1,R2,F100.0000,", 20, 0) +
                                               bloque_torno("l3,G1,", 20, -30) + bloque_torno("l4,G0,", 30, -25) +
                                               bloque_torno("l5,G0,", 40, 10) + bloque_torno("l6,G1,R0,", 40, 20));
    ASSERT_EQ(m.size(), 5u);
    EXPECT_NEAR(m[1].x(), 20.8, TOL); // perpendicular offset at the end of the diameter
    EXPECT_NEAR(m[1].z(), -30, TOL);
    EXPECT_NEAR(m[2].x(), 30, TOL); // rapid before rapid: not compensated
    EXPECT_NEAR(m[2].z(), -25, TOL);
}

} // namespace
} // namespace talvora::proc::prueba
