// The machine and stock pictures rendered under Xvfb and read back: where the reference points land, the
// stock inside the volume, the vise and the chuck, and the same picture on screen and in an image.
#include "VentanasPrueba.h"

#include "manager/DibujosProyecto.h"
#include "manager/TBruTorno.h"
#include "manager/TBrutoFresa.h"
#include "manager/TMaqTorno.h"
#include "manager/TMaquinaFresa.h"
#include "project/TPRJ.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>

using namespace talvora;
using namespace talvora::gestor;

namespace {

// Every picture is rendered at this size, and Pantalla is asked for the same size, so projected
// points can be compared with pixel positions.
const QSize kTamano(320, 240);

// The pixels of one colour: how many, and their bounding box and centre.
struct Mancha {
    int cuenta = 0;
    // Starts as a null QRect; QRect::united with a null rectangle returns the other one, so the
    // first matching pixel sets the box.
    QRect caja;
    QPointF centro;
};

// Scans every pixel and counts only exact RGB matches, with alpha dropped by rgb(); anti-aliased
// edge pixels of blended colour are not counted.
Mancha Buscar(const QImage& imagen, const QColor& color)
{
    Mancha m;
    double sx = 0, sy = 0;
    for (int y = 0; y < imagen.height(); ++y)
        for (int x = 0; x < imagen.width(); ++x)
            if (imagen.pixelColor(x, y).rgb() == color.rgb()) {
                ++m.cuenta;
                sx += x;
                sy += y;
                m.caja = m.caja.united(QRect(x, y, 1, 1));
            }
    // With no matching pixel the centre stays at (0, 0); the guard also keeps the division from
    // running on a zero count.
    if (m.cuenta) m.centro = QPointF(sx / m.cuenta, sy / m.cuenta);
    return m;
}

double Distancia(QPointF a, PuntoPantalla b) { return std::hypot(a.x() - b.x, a.y() - b.y); }

class Dibujos : public ::testing::Test {
protected:
    void SetUp() override { prueba::PrepararAplicacion(); }
};

TEST_F(Dibujos, ReferencePointsAreWrittenWhereTheirValuesPutThem)
{
    TMaquinaFresa fresa;
    TEspacio e;
    e.MaxX = 500;
    e.MaxY = 400;
    e.MaxZ = 400;
    e.ColorLineas = Qt::gray;
    fresa.setEspacio(e);
    fresa.setVerVectorUnitario(false);
    fresa.setColorPREF(Qt::blue);
    // REF at the volume's origin and PREF at its far corner, so the two marks land at opposite
    // corners of the drawn box.
    fresa.setPuntoREF(0, 0, 0);
    fresa.setPuntoPREF(500, 400, 400);
    for (const TPerspectiva perspectiva : {TPerspectiva::Isometrica, TPerspectiva::Cavaglieri}) {
        SCOPED_TRACE(static_cast<int>(perspectiva));
        fresa.setPersPective(perspectiva);
        const QImage imagen = fresa.Imagen(kTamano);
        const Mancha ref = Buscar(imagen, Qt::red), pref = Buscar(imagen, Qt::blue);
        // More than 10 pixels ensures a real mark was drawn before its centre is trusted.
        ASSERT_GT(ref.cuenta, 10);
        ASSERT_GT(pref.cuenta, 10);
        // The centre of each mark must lie within 8 pixels of where Pantalla projects its point.
        EXPECT_LT(Distancia(ref.centro, fresa.Pantalla({0, 0, 0}, kTamano)), 8);
        EXPECT_LT(Distancia(pref.centro, fresa.Pantalla({500, 400, 400}, kTamano)), 8);
        EXPECT_LT(ref.centro.x(), pref.centro.x()) << "X and Y grow to the right";
        EXPECT_GT(ref.centro.y(), pref.centro.y()) << "Z grows upwards";
    }
    fresa.setVerPuntoREF(false);
    // The REF mark is searched in red without any colour being set for it, and hiding it must
    // leave no red pixel.
    EXPECT_EQ(Buscar(fresa.Imagen(kTamano), Qt::red).cuenta, 0);

    // The lathe takes its points as z, y, x: its Z runs across, its X upwards.
    TMaqTorno torno;
    TEspacio volumen = EspacioTorno(0, 0, 0, 300, 0, 120);
    volumen.ColorLineas = Qt::gray;
    torno.setEspacio(volumen);
    torno.setVerVectorUnitario(false);
    torno.setVerPuntoPREF(false);
    torno.setPuntoREF(300, 0, 0);
    // Moving REF 300 along the lathe's first coordinate versus 120 along its last shows which
    // screen direction each one takes.
    const Mancha derecha = Buscar(torno.Imagen(kTamano), Qt::red);
    torno.setPuntoREF(0, 0, 120);
    const Mancha arriba = Buscar(torno.Imagen(kTamano), Qt::red);
    // The first point lies more than 100 pixels to the right and more than 30 pixels lower than
    // the second.
    EXPECT_GT(derecha.centro.x(), arriba.centro.x() + 100);
    EXPECT_GT(derecha.centro.y(), arriba.centro.y() + 30);
}

TEST_F(Dibujos, TheStockLiesInsideTheVolumeWhereItsValuesPutIt)
{
    TBrutoFresa bruto;
    TEspacio e;
    e.MaxX = 500;
    e.MaxY = 400;
    e.MaxZ = 400;
    e.MinZ = -100;
    bruto.setEspacio(e);
    bruto.setVerVectorUnitario(false);
    // The tool change position is drawn in green, so it is never counted among the stock's blue
    // pixels.
    bruto.setHta({250, 200, 300, Qt::green});
    // The stock's pixels outside the volume's outline.
    auto fuera = [&](const QImage& imagen) {
        std::vector<PuntoPantalla> esquinas;
        for (const Punto3D& q : EsquinasCaja(e.minimo(), e.maximo())) esquinas.push_back(bruto.Pantalla(q, kTamano));
        QPolygon contorno;
        for (const PuntoPantalla& q : Contorno(esquinas)) contorno << QPoint(q.x, q.y);
        int cuenta = 0;
        for (int y = 0; y < imagen.height(); ++y)
            for (int x = 0; x < imagen.width(); ++x)
                if (imagen.pixelColor(x, y).rgb() == QColor(Qt::blue).rgb() &&
                    !contorno.containsPoint(QPoint(x, y), Qt::OddEvenFill))
                    ++cuenta;
        return cuenta;
    };
    struct Caso {
        double minX;
        bool dentro;
    };
    // With MinX 50 the box spans X 50 to 150, inside the 0 to 500 volume; with MinX 600 it starts
    // beyond MaxX 500.
    for (const Caso& c : {Caso{50, true}, Caso{600, false}}) {
        SCOPED_TRACE(c.minX);
        TCubo placa;
        placa.MinX = c.minX;
        placa.MinY = 50;
        // MinZ -20 with LongZ 20 puts the top face at Z 0, inside the volume's Z range of -100 to
        // 400.
        placa.MinZ = -20;
        placa.LongX = 100;
        placa.LongY = 80;
        placa.LongZ = 20;
        placa.ColorLineas = Qt::blue;
        bruto.setCubo(placa);
        const QImage imagen = bruto.Imagen(kTamano);
        ASSERT_GT(Buscar(imagen, Qt::blue).cuenta, 20);
        // The lambda runs a second time only to stream the outside count into the failure message.
        EXPECT_EQ(fuera(imagen) == 0, c.dentro) << fuera(imagen);
    }

    // A cylinder along Z stands upright, one along X lies across.
    bruto.setTipoBruto(TTipoBruto::CILINDRO3D);
    TCilindro cilindro;
    cilindro.ColorLineas = Qt::blue;
    // A negative diameter is handed over on purpose, to check the sign is dropped.
    cilindro.diametro = -40;
    cilindro.Longitud = 200;
    cilindro.Ox = 100;
    cilindro.Oy = 100;
    bruto.setCilindro(cilindro);
    EXPECT_EQ(bruto.Cilindro().diametro, 40) << "kept as an absolute value";
    const Mancha derecho = Buscar(bruto.Imagen(kTamano), Qt::blue);
    cilindro.Eje = TEje::EjeX;
    bruto.setCilindro(cilindro);
    const Mancha tumbado = Buscar(bruto.Imagen(kTamano), Qt::blue);
    EXPECT_GT(derecho.caja.height(), derecho.caja.width());
    EXPECT_GT(tumbado.caja.width(), tumbado.caja.height());
}

TEST_F(Dibujos, AFixtureIsDrawnOnlyWhereTheProjectHasOne)
{
    const QColor fijacion(0xC8, 0xC8, 0xC8);
    TBrutoFresa fresa;
    TCubo cubo;
    cubo.ColorLineas = Qt::blue;
    fresa.setCubo(cubo);
    TBruTorno torno;
    TCilindro eje = torno.Cilindro();
    eje.ColorLineas = Qt::blue;
    eje.Longitud = 100;
    eje.diametro = 50;
    torno.setCilindro(eje);
    // Both stock kinds are driven through the DibujoBruto base; the unit vector and the volume are
    // hidden so that only the stock and the fixture are drawn.
    for (DibujoBruto* dibujo : std::initializer_list<DibujoBruto*>{&fresa, &torno}) {
        dibujo->setVerVectorUnitario(false);
        dibujo->setVerEspacio(false);
        // Fixture 0 draws no pixel of the fixture colour, while fixture 1 must draw more than 200
        // of them.
        dibujo->setFijacion(0);
        EXPECT_EQ(Buscar(dibujo->Imagen(kTamano), fijacion).cuenta, 0);
        dibujo->setFijacion(1);
        EXPECT_GT(Buscar(dibujo->Imagen(kTamano), fijacion).cuenta, 200);
    }
    // The chuck holds the lathe's stock at its first face, on the left.
    const QImage imagen = torno.Imagen(kTamano);
    // The fixture's left edge must lie more than 10 pixels left of the stock's left edge.
    EXPECT_LT(Buscar(imagen, fijacion).caja.left() + 10, Buscar(imagen, Qt::blue).caja.left());
}

TEST_F(Dibujos, TheBundledExamplesFeedThePicturesAsTheirPagesWould)
{
    TPRJ fresa;
    fresa.Cargar(std::filesystem::path(TALVORA_TEST_DATA) / ".." / ".." / "resources" / "Plantillas" / "Fresa" /
                 "PlacaFresa.prj");
    // Machine values come from the project's machine and general sections, then feed MostrarBruto
    // together with the stock values and the machine's PREF.
    ValoresMaquina m = ValoresDe(fresa.Maquina, fresa.General);
    TBrutoFresa bruto;
    MostrarBruto(bruto, ValoresDe(fresa.Bruto), m, m.pref);
    EXPECT_EQ(bruto.Espacio().maximo(), (Punto3D{500, 400, 400}));
    EXPECT_EQ(bruto.Cubo().MinZ, -20);
    EXPECT_EQ(bruto.Cubo().LongX, 100);
    EXPECT_EQ(bruto.Cubo().LongY, 80);
    EXPECT_EQ(bruto.Cubo().LongZ, 20);
    EXPECT_EQ(bruto.Hta().Z, 150) << "the tool change position";
    EXPECT_EQ(bruto.Fijacion(), 1);

    // A PREF moves the box the other way; a value that does not parse leaves the picture as it was.
    MostrarBruto(bruto, ValoresDe(fresa.Bruto), m, {"10", "0", "5"});
    // With the PREF at x 10 and z 5, MinX reads -10 and MinZ goes from -20 to -25.
    EXPECT_EQ(bruto.Cubo().MinX, -10);
    EXPECT_EQ(bruto.Cubo().MinZ, -25);
    // limites[3] is made unparseable; the next call also hands over "1,5" under the default
    // separator.
    m.limites[3] = "5O0";
    MostrarBruto(bruto, ValoresDe(fresa.Bruto), m, {"1,5", "0", "0"});
    EXPECT_EQ(bruto.Espacio().maximo(), (Punto3D{500, 400, 400}));
    EXPECT_EQ(bruto.Cubo().MinX, -10);
    // With ',' as separator the box follows the PREF again, although limites[3] is still broken.
    MostrarBruto(bruto, ValoresDe(fresa.Bruto), m, {"1,5", "0", "0"}, ',');
    EXPECT_EQ(bruto.Cubo().MinX, -1.5) << "the handed-over separator";
}

TEST_F(Dibujos, TheControlPaintsWhatTheImageHolds)
{
    TMaqTorno torno;
    torno.setEspacio(EspacioTorno(-50, 0, 0, 300, 0, 120));
    torno.setPuntoREF(300, 0, 120);
    torno.resize(kTamano);
    torno.show();
    // Grabbing before the window is exposed could capture a control that has not yet painted.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&torno));
    // The grab is converted so both images share one pixel format before the exact comparison.
    EXPECT_EQ(torno.grab().toImage().convertToFormat(QImage::Format_RGB32), torno.Imagen(kTamano));
}

} // namespace
