// The pictures' pseudo-3D view: fitted and centred in the control, Z up, X to the right, Y away from the
// viewer, the box edges behind the box hidden.
#include "manager/ProyeccionPseudo3D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace talvora::gestor;

namespace {

// A 500 by 400 by 300 box, projected in both perspectives into a landscape and a portrait control.
TEST(ProyeccionPseudo3D, AVolumeIsFittedIntoTheControlAndCentred)
{
    const auto esquinas = EsquinasCaja({0, 0, 0}, {500, 400, 300});
    const std::vector<Punto3D> puntos(esquinas.begin(), esquinas.end());
    for (const TPerspectiva perspectiva : {TPerspectiva::Isometrica, TPerspectiva::Cavaglieri}) {
        for (const auto& [ancho, alto] : {std::pair{320, 240}, std::pair{200, 400}}) {
            SCOPED_TRACE(::testing::Message() << static_cast<int>(perspectiva) << " " << ancho << "x" << alto);
            const ProyeccionPseudo3D p(perspectiva, puntos, ancho, alto);
            // The bounds start inverted, so the first projected corner sets all four.
            int izquierda = ancho, derecha = 0, arriba = alto, abajo = 0;
            for (const Punto3D& q : puntos) {
                const PuntoPantalla s = p(q);
                izquierda = std::min(izquierda, s.x);
                derecha = std::max(derecha, s.x);
                arriba = std::min(arriba, s.y);
                abajo = std::max(abajo, s.y);
            }
            // Equal margins on opposite sides, within a pixel, mean the drawing is centred.
            EXPECT_NEAR(izquierda, ancho - derecha, 1);
            EXPECT_NEAR(arriba, alto - abajo, 1);
            // The smaller room decides the scale: that side is filled but for the margin.
            EXPECT_TRUE(std::abs(derecha - izquierda - (ancho - 25)) <= 1 ||
                        std::abs(abajo - arriba - (alto - 25)) <= 1);
            // The 25 pixels kept free split into about 12.5 a side, so no corner may come closer
            // than 12 pixels to the left or top edge.
            EXPECT_GE(izquierda, 12);
            EXPECT_GE(arriba, 12);

            // Steps of 100 from the origin along each axis show the screen direction each axis
            // takes.
            const PuntoPantalla o = p({0, 0, 0}), x = p({100, 0, 0}), y = p({0, 100, 0}), z = p({0, 0, 100});
            EXPECT_GT(x.x, o.x) << "X to the right";
            EXPECT_GT(y.x, o.x) << "Y away: to the right";
            EXPECT_LT(y.y, o.y) << "and upwards";
            EXPECT_EQ(z.x, o.x) << "Z straight up";
            EXPECT_LT(z.y, o.y);
        }
    }
}

TEST(ProyeccionPseudo3D, DegenerateDrawingsKeepAScaleAndTheirCentre)
{
    // A single point spans nothing to scale by: the scale falls back to 1 and the point lands at
    // the control's centre, (50, 40) of 100 by 80.
    const ProyeccionPseudo3D punto(TPerspectiva::Isometrica, {{5, 5, 5}}, 100, 80);
    EXPECT_EQ(punto({5, 5, 5}).x, 50);
    EXPECT_EQ(punto({5, 5, 5}).y, 40);
    EXPECT_EQ(punto.escala(), 1);
    // A lathe's volume without Y travel is a flat rectangle in the cavalier view, still fitted.
    const ProyeccionPseudo3D plano(TPerspectiva::Cavaglieri, {{0, 0, 0}, {300, 0, 120}}, 320, 240);
    // Width decides: 320 - 25 = 295 pixels over a 300 span gives 295/300, while 240 - 25 = 215
    // over the 120 height would allow a larger scale; with Y zero, no depth offset widens the
    // drawing.
    EXPECT_NEAR(plano.escala(), 295.0 / 300, 1e-9);
}

TEST(ProyeccionPseudo3D, TheThreeEdgesBehindTheBoxAreHidden)
{
    // In the box from (0, 0, 0) to (10, 20, 30), the corner at lowest X, farthest Y and lowest Z
    // is the one behind; exactly the edges meeting there are marked hidden.
    const Punto3D a{0, 0, 0}, b{10, 20, 30};
    const Punto3D detras{0, 20, 0};
    int ocultas = 0;
    for (const Arista& arista : AristasCaja(a, b)) {
        EXPECT_EQ(arista.oculta, arista.a == detras || arista.b == detras);
        ocultas += arista.oculta;
    }
    EXPECT_EQ(ocultas, 3);
    // No visible face may use that rear corner.
    for (const auto& cara : CarasVisibles(a, b))
        for (const Punto3D& q : cara) EXPECT_FALSE(q == detras);
}

TEST(ProyeccionPseudo3D, CirclesAreTwelvePointsAcrossTheirAxis)
{
    for (const TEje eje : {TEje::EjeX, TEje::EjeY, TEje::EjeZ}) {
        // A diameter of -20 gives points at radius 10, so the sign is dropped; each point lies in
        // the plane through the centre across the chosen axis.
        const auto puntos = Circulo({1, 2, 3}, eje, -20);
        for (const Punto3D& q : puntos) {
            const double dx = q.x - 1, dy = q.y - 2, dz = q.z - 3;
            EXPECT_NEAR(std::sqrt(dx * dx + dy * dy + dz * dz), 10, 1e-9);
            EXPECT_DOUBLE_EQ(eje == TEje::EjeX ? dx : eje == TEje::EjeY ? dy : dz, 0);
        }
    }
}

} // namespace
