// The rules of the simulation views that need no window: arrangement, stored settings, planes,
// mouse gestures, zoom histories and the projection of path overlays.
#include "pipeline/AjustesVista.h"
#include "pipeline/DisposicionVistas.h"
#include "pipeline/GestosVista.h"
#include "pipeline/HistorialZoom.h"
#include "pipeline/OrientacionVista.h"
#include "pipeline/ProyeccionTrayectoria.h"

#include "engine/PdrApi.h"

#include <gtest/gtest.h>

#include <cstring>

namespace talvora {
namespace {

TEST(ViewArrangement, SplitsTheAreaWithTheRestToTheSecondHalf)
{
    using R = RectanguloVista;
    struct Case {
        int cuantas, ancho, alto;
        std::vector<R> esperado;
    };
    const Case cases[] = {
        {1, 801, 601, {R{0, 0, 801, 601}}},
        {2, 801, 601, {R{0, 0, 400, 601}, R{400, 0, 401, 601}}},
        {3, 801, 601, {R{0, 0, 400, 601}, R{400, 0, 401, 300}, R{400, 300, 401, 301}}},
        {4, 801, 601, {R{0, 0, 400, 300}, R{400, 0, 401, 300}, R{0, 300, 400, 301}, R{400, 300, 401, 301}}},
        {4, 800, 600, {R{0, 0, 400, 300}, R{400, 0, 400, 300}, R{0, 300, 400, 300}, R{400, 300, 400, 300}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DisponerVistas(c.cuantas, c.ancho, c.alto), c.esperado) << c.cuantas << " views";
}

TEST(ViewArrangement, StoredCountsBeyondTheViewsMadeShowOne)
{
    EXPECT_EQ(VistasCreadas(false), 4);
    EXPECT_EQ(VistasCreadas(true), 2);
    EXPECT_EQ(VistasMostradas(3, VistasCreadas(true)), 1);
    EXPECT_EQ(VistasMostradas(2, VistasCreadas(true)), 2);
    EXPECT_EQ(VistasMostradas(4, VistasCreadas(false)), 4);
    EXPECT_EQ(VistasMostradas(0, VistasCreadas(false)), 1);
}

TEST(ViewSettings, RoundTripAndRefuseMalformedValues)
{
    AjustesVista a;
    a.psi3D = -45.5;
    a.fita3D = 30;
    a.psi = 270;
    a.fita = 90;
    a.zoomA = 2.5f;
    a.zoomB = 0;
    a.trayecR = true;
    const std::string texto = EscribirAjustesVista(a);
    EXPECT_EQ(texto, "-45.5,30,270,90,2.5,0,1,0");
    EXPECT_EQ(LeerAjustesVista(texto), a);
    for (const char* malo : {"", "1,2,3", "1,2,3,4,5,6,7,8,9", "1,2,x,4,5,6,7,8", "1,2,3,4,5,6,7,"})
        EXPECT_FALSE(LeerAjustesVista(malo)) << malo;
    EXPECT_EQ(ClaveVista(2, false), "Vista2");
    EXPECT_EQ(ClaveVista(1, true), "VistaT1");
}

TEST(ViewPlanes, APlaneCountsOnlyWhenTheFreeOrientationIsElsewhere)
{
    struct Case {
        Plano plano;
        double psi, fita, psi3D, fita3D;
        bool torno, esperado;
    };
    const Case cases[] = {
        {Plano::XY, -90, 0, -60, 60, false, true},
        {Plano::XY, 270, 360, -60, 60, false, true}, // the same angles normalised
        {Plano::XY, -90, 0, -90, 0, false, false},   // the free orientation is the plane itself
        {Plano::XY, -90.001, 0, -60, 60, false, false},
        {Plano::XZ, -90, 90, -60, 60, false, true},
        {Plano::XZ, 0, 90, -60, 60, true, true},
        {Plano::XZ, -90, 90, -60, 60, true, false},
        {Plano::YZ, 0, 90, -60, 60, false, true},
        {Plano::YZ, 0, 90, -60, 60, true, false}, // a lathe knows only XZ
        {Plano::XY, -90, 0, -60, 60, true, false},
        {Plano::Libre, -60, 60, -60, 60, false, true},
        {Plano::Libre, 0, 90, -60, 60, false, false},
        {Plano::Libre, -90, 0, -60, 60, true, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EnPlano(c.plano, c.psi, c.fita, c.psi3D, c.fita3D, c.torno), c.esperado)
            << int(c.plano) << " " << c.psi << "," << c.fita << (c.torno ? " lathe" : " mill");
    EXPECT_DOUBLE_EQ(NormalizarAngulo(-90), 270);
    EXPECT_DOUBLE_EQ(NormalizarAngulo(720), 0);
}

TEST(ViewGestures, RotationStepsAndRubberBands)
{
    EXPECT_FALSE(PasoRotacion(100, 100, 108, 100));
    EXPECT_FALSE(PasoRotacion(100, 100, 110, 90));
    EXPECT_EQ(PasoRotacion(100, 100, 111, 100), (std::pair{11, 0}));
    EXPECT_EQ(PasoRotacion(100, 100, 97, 89), (std::pair{-3, -11}));
    EXPECT_FALSE(BandaZoomValida(4, 100));
    EXPECT_FALSE(BandaZoomValida(100, -4));
    EXPECT_TRUE(BandaZoomValida(5, 5));
    EXPECT_EQ(RectanguloCentral(801, 600), (RectanguloZoom{200, 150, 401, 300}));
    // The wheel keeps the pixel under the pointer in place: its offset from the rectangle's centre,
    // scaled by the zoom, is its offset from the view's centre.
    const RectanguloZoom r = RectanguloRueda(800, 600, 200, 450, 1.25);
    const double cx = r.izquierda + r.ancho / 2.0, cy = r.arriba + r.alto / 2.0;
    EXPECT_NEAR(400 + (200 - cx) * 800.0 / r.ancho, 200, 1);
    EXPECT_NEAR(300 + (450 - cy) * 600.0 / r.alto, 450, 1);
}

EstadoZoom estado(std::uint8_t marca)
{
    EstadoZoom e{};
    e[0] = marca;
    return e;
}

TEST(ZoomHistory, InTwiceOutOnceThenInitialGoesBackToTheStart)
{
    HistorialZoom h;
    h.AntesDeAcercar(estado(0));
    h.AntesDeAcercar(estado(1));
    EXPECT_EQ(h.Alejar(estado(2)), estado(1)); // back to the first zoom
    EXPECT_EQ(h.Inicial(), estado(0));
    EXPECT_TRUE(h.vacio());
    EXPECT_FALSE(h.Inicial());
}

TEST(ZoomHistory, StepsOutAreKeptForTheInitialZoomThroughLaterZoomsIn)
{
    HistorialZoom h;
    EXPECT_FALSE(h.Alejar(estado(0))); // the engine steps out itself
    EXPECT_FALSE(h.Alejar(estado(1)));
    h.AntesDeAcercar(estado(2)); // a rectangle on the picture stepped out
    EXPECT_FALSE(h.Alejar(estado(3)));
    EXPECT_EQ(h.Inicial(), estado(0));
}

TEST(PathProjection, FrontViewOfAMillCentresTheBoxAndFillsNinetyPercent)
{
    // A 100 x 0 x 0 box seen from the front (X right, Z up) in 400 x 300 pixels: 270 pixels wide.
    const std::vector<CajaEscena> cajas = {{{0, 0, 0}, {100, 0, 0}}};
    const ProyeccionTrayectoria p(cajas, -90, 90, 400, 300, false);
    auto [x0, y0] = p.Proyectar(0, 0, 0);
    auto [x1, y1] = p.Proyectar(100, 0, 0);
    auto [xz, yz] = p.Proyectar(50, 0, 10);
    EXPECT_NEAR(x0, 200 - 135, 1e-9);
    EXPECT_NEAR(x1, 200 + 135, 1e-9);
    EXPECT_NEAR(y0, 150, 1e-9);
    EXPECT_NEAR(xz, 200, 1e-9);
    EXPECT_NEAR(yz, 150 - 27, 1e-9); // Z goes up the picture
    EXPECT_NEAR(y1, 150, 1e-9);
}

TEST(PathProjection, TopViewZoomAndLatheAxes)
{
    const std::vector<CajaEscena> cajas = {{{0, 0, 0}, {30, 40, 0}}}; // diagonal 50
    // From above (XY): X right, Y up; zoom 2 about a centre moved 5 mm along X.
    ZoomVista zoom{2, 5, 0};
    const ProyeccionTrayectoria arriba(cajas, -90, 0, 100, 100, false, zoom);
    auto [x, y] = arriba.Proyectar(30, 40, 0);
    EXPECT_NEAR(x, 50 + (15 - 5) * 3.6, 1e-9);
    EXPECT_NEAR(y, 50 - 20 * 3.6, 1e-9);
    // A lathe from the front (XZ): Z right, X up.
    const std::vector<CajaEscena> torno = {{{-10, 0, -10}, {10, 100, 10}}};
    const ProyeccionTrayectoria frente(torno, 0, 90, 200, 200, true);
    auto [zx, zy] = frente.Proyectar(0, 0, 100);
    auto [xx, xy] = frente.Proyectar(10, 0, 50);
    EXPECT_GT(zx, 150);
    EXPECT_NEAR(zy, 100, 1e-9);
    EXPECT_NEAR(xx, 100, 1e-9);
    EXPECT_LT(xy, 100);
}

TEST(PathProjection, ZoomIsReadOnlyFromStatesTheEngineSaved)
{
    EstadoZoom e{};
    const pdr::SavedZoom saved{pdr::kSavedZoomMagic, 0, 3, 1.5, -2};
    std::memcpy(e.data(), &saved, sizeof saved);
    const auto zoom = LeerZoomVista(e);
    ASSERT_TRUE(zoom);
    EXPECT_DOUBLE_EQ(zoom->zoom, 3);
    EXPECT_DOUBLE_EQ(zoom->panX, 1.5);
    EXPECT_DOUBLE_EQ(zoom->panY, -2);
    EXPECT_FALSE(LeerZoomVista(EstadoZoom{}));
}

} // namespace
} // namespace talvora
