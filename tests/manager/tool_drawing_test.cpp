/*
 * Checks the tool drawing control against the machining engine and against its own pictures. Each
 * tool line is read into a TTorno, the view is fitted, and the line the control writes back goes
 * through ConvertirHerramienta to the engine's insert or cutter builders. The engine's outline and
 * the drawn figures must then agree within one pixel of the fitted view, measured by sampling the
 * outlines every 0.01 units. Other tests read the insert's grey fill out of rendered images to
 * follow the quadrant turns, match each lathe control's shape codes against tip compensation, and
 * check fitting, part colours, axes and an inactive control.
 */
#include "../widgets/VentanasPrueba.h"
#include "manager/ControlHerramientas.h"
#include "manager/TTorno.h"

#include "common/TextHelpers.h"
#include "core/LatheInsert.h"
#include "core/MillCutter.h"
#include "pipeline/TNSEE_PDR.h"
#include "project/ToolFile.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

using namespace talvora;

namespace {

using Polilinea = std::vector<PuntoContorno>;

// Projects p onto the line through a and b and clamps t to [0, 1] to get the nearest point of the
// segment; a zero-length segment measures from a. Example: p (1, 1), a (0, 0), b (2, 0) gives t
// 0.5 and distance 1.
double DistanciaSegmento(PuntoContorno p, PuntoContorno a, PuntoContorno b)
{
    const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
    const double t = l2 == 0 ? 0 : std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / l2, 0.0, 1.0);
    return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

// A closed border adds the wrap-around segment from the last point to the first through the
// modulo; an open one stops one short. An empty border returns the largest double.
double DistanciaBorde(PuntoContorno p, const Polilinea& borde, bool cerrado)
{
    double mejor = std::numeric_limits<double>::max();
    const size_t n = borde.size();
    for (size_t i = 0; i + (cerrado ? 0 : 1) < n; ++i)
        mejor = std::min(mejor, DistanciaSegmento(p, borde[i], borde[(i + 1) % n]));
    return mejor;
}

// The boundary walked in steps of `paso`.
Polilinea Muestras(const Polilinea& borde, bool cerrado, double paso)
{
    Polilinea puntos;
    const size_t n = borde.size();
    for (size_t i = 0; i + (cerrado ? 0 : 1) < n; ++i) {
        const PuntoContorno a = borde[i], b = borde[(i + 1) % n];
        const int pasos = std::max(1, static_cast<int>(std::hypot(b.x - a.x, b.y - a.y) / paso));
        for (int k = 0; k < pasos; ++k)
            puntos.push_back({a.x + (b.x - a.x) * k / pasos, a.y + (b.y - a.y) * k / pasos});
    }
    return puntos;
}

// The farthest any point of one closed outline lies from the other, both ways.
double Hausdorff(const Polilinea& a, const Polilinea& b)
{
    double peor = 0;
    // Sampling every 0.01 units bounds the error of this measure to about half a step, well below
    // the one-pixel tolerance the tests use.
    for (const PuntoContorno& p : Muestras(a, true, 0.01)) peor = std::max(peor, DistanciaBorde(p, b, true));
    for (const PuntoContorno& p : Muestras(b, true, 0.01)) peor = std::max(peor, DistanciaBorde(p, a, true));
    return peor;
}

Polilinea DeMotor(const engine::Polygon2& poligono)
{
    Polilinea puntos;
    for (const auto& p : poligono) puntos.push_back({p.x, p.y});
    return puntos;
}

// The size of one pixel of the fitted drawing, in tool units.
double Pixel(const TTorno& torno) { return (torno.MaxX() - torno.MinX()) / torno.width(); }

class ToolDrawing : public ::testing::Test {
protected:
    // Runs once for the whole suite, before any control is built.
    static void SetUpTestSuite() { prueba::PrepararAplicacion(); }
};

// The insert the engine cuts with, from the line the drawing writes, described by the engine itself.
engine::InsertShape InsertoDelMotor(TNSEE_PDR& motor, const std::string& linea)
{
    std::string descripcion;
    // The callback records the engine's description text and passes it back unchanged, so the
    // conversion still sees the engine's answer.
    const DescribirInserto describir = [&](const RegistroInserto& registro) {
        std::optional<std::string> texto = motor.DescribirInserto(registro);
        if (texto) descripcion = *texto;
        return texto;
    };
    EXPECT_TRUE(ConvertirHerramienta(0, linea, describir)) << linea;
    engine::InsertParameters inserto;
    for (const std::string& renglon : splitLines(descripcion)) {
        // Only lines starting with a digit are kept; that digit selects the insert line kind, and
        // the fields are taken from the third character on, split at spaces.
        if (renglon.empty() || renglon[0] < '0' || renglon[0] > '9') continue;
        std::vector<std::string> campos = Trocear(renglon.substr(2), ' ');
        std::vector<std::string_view> vistas(campos.begin(), campos.end());
        engine::applyInsertLine(inserto, renglon[0] - '0', vistas);
    }
    return engine::buildInsertShape(inserto);
}

TEST_F(ToolDrawing, EveryInsertShapeIsDrawnAsTheEngineCutsWithIt)
{
    TNSEE_PDR motor(TALVORA_PROGRAM_DIR);
    const char* lineas[] = {
        "Tool=T1.1 Quadrant=3 Type=DIAMOND _Orient.=95 _IC=12.7 Alpha=80 r=0.8 H_Type=SIMPLEBAR H_Width=20 "
        "H_Hght=25 H_Ang=45 Rot_mode=CW ",
        "Tool=T2.2 Quadrant=2 Type=DIAMOND _Orient.=93 _IC=9.525 Alpha=35 r=0.4 Rot_mode=CW ",
        "Tool=T3.3 Quadrant=1 Type=TRIANGLE _Orient.=100 _IC=16 r=0.8 Rot_mode=CW ",
        "Tool=T4.4 Quadrant=4 Type=SQUARE _Orient.=45 _IC=12.7 r=1.2 Rot_mode=CW ",
        "Tool=T5.5 Quadrant=6 Type=PENTAGONAL _Orient.=80 _IC=8 r=0.4 Rot_mode=CW ",
        "Tool=T6.6 Quadrant=3 Type=HEXAGONAL _Orient.=30 _IC=6 r=0 H_Type=SIMPLEBAR H_Width=16 H_Hght=20 "
        "H_Clr_X=2 H_Clr_Z=3 H_Ang=30 Rot_mode=CW ",
        "Tool=T7.7 Quadrant=7 Type=BALL_GROOVE _Orient.=90 _IC=4 Height=15 Rot_mode=CW ",
        "Tool=T8.8 Quadrant=3 Type=GROOVING _Orient.=90 _IC=3 Alpha=0 Height=12 r=0.2 Rot_mode=CW ",
        "Tool=T9.9 Quadrant=1 Type=GROOVING _Orient.=100 _IC=4 Alpha=10 Height=14 r=0.3 Rot_mode=CW ",
        "Tool=T10.10 Quadrant=3 Type=BUTTON _IC=10 Rot_mode=CW ",
        "Tool=T11.11 Quadrant=3 Type=THREAD _Orient.=30 Alpha=60 Height=3 r=0.3 Rot_mode=CW ",
        "Tool=T12.12 Quadrant=5 Type=LTH-DRILL IC=12 Alpha=118 Height=60 r=0 Rot_mode=CW ",
        "Tool=T13.13 Quadrant=8 Type=LTH-DRILL IC=10 Alpha=90 Height=30 r=1 Rot_mode=CW ",
    };
    for (const char* linea : lineas) {
        SCOPED_TRACE(linea);
        TTorno torno;
        torno.setTipo(TTipo::TipoTorno);
        // The test requires LeerLinea to return an empty result for every line in the table.
        ASSERT_TRUE(torno.LeerLinea(linea).empty());
        torno.AjustarVista();
        const std::vector<FiguraHerramienta> figuras = torno.juego().Figuras();
        // The line is written back from the drawing's own tool, so the engine is handed exactly
        // what the drawing would hand over.
        const engine::InsertShape motorInserto = InsertoDelMotor(motor, torno.EscribirLinea(torno.juego().Tool));
        ASSERT_FALSE(figuras.empty());
        // The last figure is taken as the cutting insert and the first as the holder; each must
        // match the engine's shape within one pixel.
        EXPECT_LE(Hausdorff(figuras.back().puntos, DeMotor(motorInserto.cutting)), Pixel(torno));
        const bool conBarra = torno.juego().porta && torno.juego().porta->mostrado;
        // The engine builds a holder exactly when the drawing shows one.
        EXPECT_EQ(motorInserto.holder.empty(), !conBarra);
        if (conBarra) {
            EXPECT_LE(Hausdorff(figuras.front().puntos, DeMotor(motorInserto.holder)), Pixel(torno));
        }
    }
}

// The cutter the engine cuts with, from the line the drawing writes, as the command stream hands it on.
engine::MillCutter CortadorDelMotor(const std::string& linea)
{
    // No description callback is handed over; the output must be two lines, and the second line's
    // first field is dropped before the remaining fields go to the engine.
    const std::optional<std::string> texto = ConvertirHerramienta(0, linea, {});
    EXPECT_TRUE(texto) << linea;
    std::vector<std::string> renglones = splitLines(texto.value_or(""));
    EXPECT_EQ(renglones.size(), 2u);
    std::vector<std::string> campos = Trocear(renglones.back(), ' ');
    std::vector<std::string_view> vistas(campos.begin() + 1, campos.end());
    return engine::cutterFromStreamFields(vistas);
}

TEST_F(ToolDrawing, EveryCutterKindIsDrawnAsTheEngineCutsWithIt)
{
    const char* lineas[] = {
        "Tool=T1.1 Type=FLAT D=16 H=30 ",
        "Tool=T2.2 Type=BALL D=8 H=25 Shank_D=8 Shank_H=30 H_Type=FLAT H_D=30 H_Height=40 ",
        "Tool=T3.3 Type=BULL D=12 H=25 Corner_r=2 ",
        "Tool=T4.4 Type=DRILL D=6.8 H=40 Alpha=118 ",
        "Tool=T5.5 Type=RADIUS D=10 H=20 Corner_r=3 ",
        "Tool=T6.6 Type=SPHERE D=8 Shank_D=4 Shank_H=30 ",
        "Tool=T7.7 Type=CHAMFER D=10 H=15 Tip_R=1 Alpha=90 ",
        "Tool=T8.8 Type=DOVE D=12 H=8 Tip_R=20 Alpha=60 Shank_D=12 Shank_H=30 ",
        "Tool=T9.9 Type=TAPPER_BALL D=4 H=20 Alpha=10 ",
    };
    for (const char* linea : lineas) {
        SCOPED_TRACE(linea);
        TTorno torno;
        torno.setTipo(TTipo::TipoFresa);
        ASSERT_TRUE(torno.LeerLinea(linea).empty());
        torno.AjustarVista();
        const Polilinea dibujo = torno.juego().Figuras().back().puntos;
        const engine::MillCutter cortador = CortadorDelMotor(torno.EscribirLinea(torno.juego().Tool));

        // The lower surface the engine sweeps, and the dovetail's flank above it.
        Polilinea motor;
        double alturaMaxima = 0;
        const double alcance = cortador.reach();
        // 801 samples across minus to plus reach; the lower surface is asked with the absolute
        // radius, so the curve is mirrored about the axis.
        for (int k = -400; k <= 400; ++k) {
            const double rho = alcance * k / 400;
            motor.push_back({rho, cortador.lowerSurface(std::abs(rho))});
            alturaMaxima = std::max(alturaMaxima, motor.back().y);
        }
        for (const PuntoContorno& p : motor) EXPECT_LE(DistanciaBorde(p, dibujo, true), Pixel(torno)) << p.x;
        // The reverse check keeps only drawing points within reach and no higher than the sampled
        // surface, so the shank and holder above are not compared with it.
        for (const PuntoContorno& p : Muestras(dibujo, true, 0.01))
            if (std::abs(p.x) <= alcance && p.y <= alturaMaxima + 1e-9) {
                EXPECT_LE(DistanciaBorde(p, motor, false), Pixel(torno)) << p.x << " " << p.y;
            }
        // For an undercutting dovetail, 101 points of the flank from the neck radius out to the
        // reach must also lie on the drawing.
        if (cortador.undercuts() && cortador.kind == engine::CutterKind::Dove)
            for (int k = 0; k <= 100; ++k) {
                const double rho = cortador.neckRadius() + (alcance - cortador.neckRadius()) * k / 100;
                EXPECT_LE(DistanciaBorde({rho, cortador.flankHeight(rho)}, dibujo, true), Pixel(torno)) << rho;
            }
    }
}

// The pixels of the insert's grey fill: their centre in tool units, and how near they come to the two
// axis lines through the tool point on the side the quadrant turns the insert to (negative: across).
struct Relleno {
    int pixeles = 0;
    double x = 0, y = 0;
    // Both start at the largest double, so the first grey pixel sets them.
    double hastaEjeX = std::numeric_limits<double>::max(), hastaEjeY = std::numeric_limits<double>::max();
};

Relleno RellenoDe(const QImage& imagen, const TTorno& torno)
{
    Relleno relleno;
    // x0 and y0 are the pixel position of the tool point (0, 0). Example: MinX -12, MaxX 12 and
    // width 301 give x0 = 12 * 301 / 24 = 150.5.
    const double x0 = (0 - torno.MinX()) * imagen.width() / (torno.MaxX() - torno.MinX());
    const double y0 = (0 - torno.MinY()) * imagen.height() / (torno.MaxY() - torno.MinY());
    // Cuadrante applied to (1, 1) gives the signs of the insert's side, so lado.x * (i - x0) is
    // positive on that side and the minimum over all pixels is the nearest approach, negative if a
    // pixel crosses the axis.
    const PuntoContorno lado = contorno::Cuadrante({1, 1}, torno.Cuadrante());
    for (int j = 0; j < imagen.height(); ++j)
        for (int i = 0; i < imagen.width(); ++i)
            if (imagen.pixelColor(i, j) == QColor(0x80, 0x80, 0x80)) {
                ++relleno.pixeles;
                relleno.x += torno.MinX() + (torno.MaxX() - torno.MinX()) * i / imagen.width();
                relleno.y += torno.MinY() + (torno.MaxY() - torno.MinY()) * j / imagen.height();
                relleno.hastaEjeY = std::min(relleno.hastaEjeY, lado.x * (i - x0));
                // Rows grow downwards while Y grows upwards here, hence y0 - j rather than j - y0.
                relleno.hastaEjeX = std::min(relleno.hastaEjeX, lado.y * (y0 - j));
            }
    if (relleno.pixeles) {
        relleno.x /= relleno.pixeles;
        relleno.y /= relleno.pixeles;
    }
    return relleno;
}

TEST_F(ToolDrawing, TheNoseSitsAtTheToolPointAndTheQuadrantTurnsTheInsert)
{
    TTorno torno;
    torno.setTipo(TTipo::TipoTorno);
    torno.LeerLinea("Tool=T1.1 Quadrant=1 Type=DIAMOND _Orient.=95 _IC=10 Alpha=55 r=0.8 Rot_mode=CW ");
    // One window for every quadrant, so that the pictures compare.
    torno.setMinX(-12);
    torno.setMaxX(12);
    // MinY 12 above MaxY -12 maps row 0 to Y 12, so Y grows upwards in the image.
    torno.setMinY(12);
    torno.setMaxY(-12);
    const Relleno primero = RellenoDe(torno.Imagen(torno.size()), torno);
    ASSERT_GT(primero.pixeles, 1000);
    // 24 units across the control's width gives the size of one pixel.
    const double pixel = 24.0 / torno.width();
    for (int cuadrante = 1; cuadrante <= 8; ++cuadrante) {
        SCOPED_TRACE(cuadrante);
        torno.setCuadrante(cuadrante);
        const Relleno relleno = RellenoDe(torno.Imagen(torno.size()), torno);
        // Turning the insert must keep its area: the pixel count may differ by at most 2%.
        EXPECT_NEAR(relleno.pixeles, primero.pixeles, primero.pixeles / 50);
        // The expected centre is the first quadrant's centre mapped into the current quadrant with
        // the same Cuadrante rule.
        const PuntoContorno esperado = contorno::Cuadrante({primero.x, primero.y}, cuadrante);
        EXPECT_NEAR(relleno.x, esperado.x, 2 * pixel);
        EXPECT_NEAR(relleno.y, esperado.y, 2 * pixel);
        // The nose touches both axis lines through the tool point and crosses neither.
        EXPECT_NEAR(relleno.hastaEjeX, 0, 1.5);
        EXPECT_NEAR(relleno.hastaEjeY, 0, 1.5);
    }
    // The first quadrant's insert lies up and to the right of the tool point.
    EXPECT_GT(primero.x, 1);
    EXPECT_GT(primero.y, 1);
}

// The offset from the nose centre to the imaginary tip that compensation applies for each tool-nose code,
// as signs along Z and X; codes 0 and 9 have none.
struct PuntaDeCodigo {
    int codigo, z, x;
};
constexpr PuntaDeCodigo kPuntas[] = {{0, 0, 0},  {1, 1, -1}, {2, 0, -1}, {3, -1, -1}, {4, -1, 0},
                                     {5, -1, 1}, {6, 0, 1},  {7, 1, 1},  {8, 1, 0},   {9, 0, 0}};

TEST_F(ToolDrawing, EachLatheControlsShapeCodeTurnsTheInsertBehindTheTipCompensationAssumes)
{
    TNSEE_PDR motor(TALVORA_PROGRAM_DIR);
    // A turning insert and a grooving blade of the lathe example.
    const std::string herramientas[] = {
        "Type=DIAMOND Orient.=5 _Orient.=95 IC=12.7 _IC=12.7 Alpha=80 r=0.8 Rot_mode=CW ",
        "Type=GROOVING Orient.=0 _Orient.=90 IC=3 _IC=3 Alpha=0 Height=12 r=0.2 Rot_mode=CW ",
    };
    // Each control's Control.ini maps the shape codes to quadrants; 0 is handed over as the
    // fallback for every code.
    for (const char* control : {"8025T", "8050T", "FANUC16IT"}) {
        const gestor::ControlHerramientas tabla = gestor::LeerControlHerramientas(
            std::filesystem::path(TALVORA_PROGRAM_DIR) / "CONTROLS" / control / "Control.ini");
        for (const PuntaDeCodigo& punta : kPuntas) {
            const int cuadrante = tabla.Cuadrante(punta.codigo, 0);
            SCOPED_TRACE(::testing::Message() << control << " code " << punta.codigo << " quadrant " << cuadrante);
            ASSERT_GE(cuadrante, 1);
            ASSERT_LE(cuadrante, 8);
            for (const std::string& herramienta : herramientas) {
                const std::string linea = "Tool=T1.1 Quadrant=" + std::to_string(cuadrante) + " " + herramienta;
                // Nothing of the insert lies beyond the tip in the code's directions.
                double masAlla = 0;
                for (const engine::Point2& p : InsertoDelMotor(motor, linea).cutting)
                    masAlla = std::max({masAlla, p.x * punta.z, p.y * punta.x});
                EXPECT_LE(masAlla, 1e-6) << herramienta;
            }
        }
    }
}

TEST_F(ToolDrawing, FittingShowsTheWholeToolAndANarrowRangeIsRefused)
{
    TTorno torno;
    // A fresh control measures 301 by 301.
    EXPECT_EQ(torno.size(), QSize(301, 301));
    torno.LeerLinea("Tool=T2.2 Type=BALL D=8 H=25 Shank_D=8 Shank_H=30 H_Type=FLAT H_D=30 H_Height=40 ");
    torno.AjustarVista();
    // Cutter, shank and holder stacked: 0 to 95 high, 30 wide, with a unit of margin.
    EXPECT_NEAR(torno.MaxY(), -1, 1e-9);
    EXPECT_NEAR(torno.MinY(), 96, 1e-9);
    EXPECT_NEAR(torno.MaxX() - torno.MinX(), 97, 1e-9);
    EXPECT_NEAR(torno.MaxX() + torno.MinX(), 0, 1e-9);
    const QImage antes = torno.Imagen(torno.size());
    // A 0.05-wide range is refused: the span stays 97 and the picture stays identical.
    torno.setMaxX(torno.MinX() + 0.05);
    EXPECT_NEAR(torno.MaxX() - torno.MinX(), 97, 1e-9);
    EXPECT_EQ(torno.Imagen(torno.size()), antes);
    // The holder is drawn above the shank, the shank above the cutter: each in its colour.
    const int centro = torno.vista().PixelX(0, torno.width());
    EXPECT_EQ(antes.pixelColor(centro + 5, torno.vista().PixelY(80, torno.height())), QColor(0xFF, 0x80, 0x00));
    EXPECT_EQ(antes.pixelColor(centro + 5, torno.vista().PixelY(40, torno.height())), QColor(0x00, 0xFF, 0xFF));
    EXPECT_EQ(antes.pixelColor(centro + 5, torno.vista().PixelY(10, torno.height())), QColor(0x80, 0x80, 0x80));
    // The axes are drawn through the tool point only while ViewEje is set.
    const int base = torno.vista().PixelY(0, torno.height());
    // Two pixels from the left on the tool point's row, the X axis shows black; with the axes off,
    // 0xC0C0C0 shows there instead.
    EXPECT_EQ(antes.pixelColor(2, base), QColor(Qt::black));
    torno.setViewEje(false);
    EXPECT_EQ(torno.Imagen(torno.size()).pixelColor(2, base), QColor(0xC0, 0xC0, 0xC0));
}

TEST_F(ToolDrawing, AnInactiveControlPaintsNothing)
{
    QWidget fondo;
    fondo.resize(301, 301);
    fondo.setStyleSheet("background: white");
    // The control is a child of the white parent, so whatever it leaves unpainted shows the
    // parent's white.
    auto* torno = new TTorno(&fondo);
    torno->LeerLinea("Tool=T1.1 Type=FLAT D=10 H=20 ");
    torno->AjustarVista();
    torno->hide();
    fondo.show();
    // Reading a tool shows the control on its page.
    torno->LeerLinea("Tool=T1.1 Type=FLAT D=10 H=20 ");
    EXPECT_TRUE(torno->isVisible());
    const QColor gris = torno->grab().toImage().pixelColor(150, 150);
    EXPECT_NE(gris, QColor(Qt::white));
    torno->setActive(false);
    // Once inactive, the control's centre shows the parent's white rather than the tool.
    EXPECT_EQ(torno->grab().toImage().pixelColor(150, 150), QColor(Qt::white));
}

} // namespace
