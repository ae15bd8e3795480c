// The drawing, process and communication pages' rules without a window: which drawings can be shown and
// where, a chosen drawing becoming the project's, the process sheet's text, and the machine list.
#include "gestor_fixture.h"

#include "manager/HojaProceso.h"
#include "manager/PlanoProyecto.h"

#include "common/Errors.h"
#include "common/Paths.h"
#include "common/TMaqCfg.h"
#include "common/TextHelpers.h"
#include "project/TPRJ.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using namespace talvora;
using namespace talvora::gestor;

namespace {

// Passes the "paginas_" name to GestorFixture. The tests below that touch files work in its dir_.
class Paginas : public GestorFixture {
protected:
    Paginas() : GestorFixture("paginas_") {}
};

// Only the extension is looked at, in any case. wmf is a metafile, svg is Svg, the raster kinds
// are Imagen, and pdf or no extension is Ninguno.
TEST(FormatoPlano, ByExtensionInAnyCase)
{
    struct Caso {
        const char* fichero;
        FormatoPlano formato;
    };
    for (const Caso& c :
         {Caso{"p.wmf", FormatoPlano::Metarchivo}, Caso{"P.WMF", FormatoPlano::Metarchivo},
          Caso{"p.svg", FormatoPlano::Svg}, Caso{"p.Png", FormatoPlano::Imagen}, Caso{"p.jpeg", FormatoPlano::Imagen},
          Caso{"p.JPG", FormatoPlano::Imagen}, Caso{"p.gif", FormatoPlano::Imagen}, Caso{"p.bmp", FormatoPlano::Imagen},
          Caso{"p.pdf", FormatoPlano::Ninguno}, Caso{"p", FormatoPlano::Ninguno}}) {
        SCOPED_TRACE(c.fichero);
        EXPECT_EQ(FormatoDePlano(c.fichero), c.formato);
    }
}

TEST(AjustarPlano, ScaledByTheSmallerRatioAndCentred)
{
    struct Caso {
        int ancho, alto, cajaAncho, cajaAlto;
        AreaPlano area;
    };
    // The smaller ratio wins and the rest is centred. For 1000x500 in 300x600 the ratios are 0.3
    // and 1.2, so the picture becomes 300x150 with its top at (600-150)/2=225. For 3x1000 in
    // 500x100 the width of 0.3 is raised to 1 and placed at (500-1)/2=249. A zero size gives an
    // empty area.
    for (const Caso& c : {Caso{200, 100, 400, 400, {0, 100, 400, 200}},  // wide picture: the width rules
                          Caso{100, 200, 400, 400, {100, 0, 200, 400}},  // tall picture: the height rules
                          Caso{1000, 500, 300, 600, {0, 225, 300, 150}}, // shrunk
                          Caso{3, 1000, 500, 100, {249, 0, 1, 100}},     // never narrower than a pixel
                          Caso{0, 100, 400, 400, {}}, Caso{100, 100, 0, 400, {}}}) {
        SCOPED_TRACE(::testing::Message() << c.ancho << "x" << c.alto << " in " << c.cajaAncho << "x" << c.cajaAlto);
        EXPECT_EQ(AjustarPlano(c.ancho, c.alto, c.cajaAncho, c.cajaAlto), c.area);
    }
}

TEST_F(Paginas, AChosenDrawingReplacesTheProjectsDrawingsAndIsFoundNextTime)
{
    const fs::path prj = dir_ / "Pieza.prj";
    // The project gets sibling files, and a drawing is placed in a subfolder with an upper-case
    // JPEG extension. Piezas.png shares only a name prefix with the project.
    for (const char* ext : {".prj", ".nc", ".wmf", ".bmp", ".txt"}) writeFileAtomically(withExtension(prj, ext), ext);
    fs::create_directories(dir_ / "otros");
    writeFileAtomically(dir_ / "otros" / "Dibujo.JPEG", "jpeg");
    writeFileAtomically(dir_ / "Piezas.png", "another project's drawing");

    // The chosen drawing is copied under the project's name with the extension jpg. The project's
    // other drawings (wmf, bmp) are deleted, while its other files, the source and the look-alike
    // Piezas.png stay.
    EXPECT_EQ(SustituirPlano(prj, dir_ / "otros" / "Dibujo.JPEG"), dir_ / "Pieza.jpg");
    EXPECT_EQ(readFile(dir_ / "Pieza.jpg"), "jpeg");
    EXPECT_FALSE(fs::exists(dir_ / "Pieza.wmf"));
    EXPECT_FALSE(fs::exists(dir_ / "Pieza.bmp"));
    for (const char* queda : {"Pieza.prj", "Pieza.nc", "Pieza.txt", "Piezas.png", "otros/Dibujo.JPEG"})
        EXPECT_TRUE(fs::exists(dir_ / queda)) << queda;
    TPRJ leido;
    leido.Cargar(prj);
    // Reloading the project finds the new drawing through the project's name.
    EXPECT_EQ(leido.Plano.Fichero, (dir_ / "Pieza.jpg").string());

    // The project's own drawing chosen again stays where it is.
    EXPECT_EQ(SustituirPlano(prj, dir_ / "Pieza.jpg"), dir_ / "Pieza.jpg");
    // Choosing the project's own drawing again keeps both its path and its content.
    EXPECT_EQ(readFile(dir_ / "Pieza.jpg"), "jpeg");
    // A missing source throws FileError and the existing drawing is left in place.
    EXPECT_THROW(SustituirPlano(prj, dir_ / "falta.png"), FileError);
    EXPECT_TRUE(fs::exists(dir_ / "Pieza.jpg")) << "a failed choice keeps the drawing";
}

TEST_F(Paginas, DrawingsMadeHereAreFoundAfterTheOlderKindsAndInAnyCase)
{
    const fs::path prj = dir_ / "p.prj";
    writeFileAtomically(prj, "");
    writeFileAtomically(dir_ / "p.SVG", "svg");
    TPRJ svg;
    svg.Cargar(prj);
    EXPECT_EQ(svg.Plano.Fichero, (dir_ / "p.SVG").string());
    writeFileAtomically(dir_ / "p.gif", "gif");
    TPRJ gif;
    gif.Cargar(prj);
    // Once both exist, the gif is found rather than the SVG. The upper-case SVG was found while it
    // was alone.
    EXPECT_EQ(gif.Plano.Fichero, (dir_ / "p.gif").string());
}

TEST_F(Paginas, TheProcessSheetsTextReadInItsEncodingAndRewrittenLineByLine)
{
    writeFileAtomically(dir_ / "utf8.txt", "Fase 10\r\nOperación\r\n");
    // CRLF line ends become LF and the final line end is dropped.
    EXPECT_EQ(LeerHojaProceso(dir_ / "utf8.txt"), "Fase 10\nOperación");
    writeFileAtomically(dir_ / "latin1.txt", "Operaci\xF3n \xBA\nFin\n");
    // Bytes that are not valid UTF-8 are read as Latin-1, as the expected text shows.
    EXPECT_EQ(LeerHojaProceso(dir_ / "latin1.txt"), "Operación º\nFin");
    EXPECT_THROW(LeerHojaProceso(dir_ / "none.txt"), FileError);

    EscribirHojaProceso(dir_ / "latin1.txt", "Operación º\n\nFin");
    // Every line, the last and empty ones included, is written with a CRLF end, and empty text
    // leaves an empty file.
    EXPECT_EQ(readFile(dir_ / "latin1.txt"), "Operación º\r\n\r\nFin\r\n");
    EscribirHojaProceso(dir_ / "latin1.txt", "");
    EXPECT_EQ(readFile(dir_ / "latin1.txt"), "");

    // The pdf check ignores case.
    EXPECT_TRUE(EsHojaPdf("P.PDF"));
    EXPECT_FALSE(EsHojaPdf("P.txt"));
}

TEST(MaquinasGestor, OneMachinePerLineWithKeysInAnyCaseAndOnlyTheFirstDefault)
{
    const std::vector<TMaqCfg> m = LeerMaquinasGestor(
        "Host:PC-TALLER;Maquina:Torno 1;Control:FANUC16IT;Pred:1;IndexPuerto:*****;Puerto:*****;Baudios:*****;"
        "Stop:*****;Datos:*****;Paridad:*****;DNC:1;\r\n"
        "\r\n"
        "// a comment\r\n"
        "/Maquina:commented out;\r\n"
        "host:;MAQUINA:Fresa 2;control:8050M;pred:1;indexpuerto:0;puerto:/dev/ttyS0;baudios:19200;stop:1,5;"
        "datos:7;paridad:1;dnc:0;Extra:ignored;sin dos puntos;\n"
        "Maquina:Con:dos puntos;Pred:0");
    // Three records remain. The blank line, the // comment and the line starting with / are
    // skipped. Keys match in any case, while unknown keys and items without a colon are ignored.
    // The second Pred:1 is cleared to "0", each value starts after the first colon, missing items
    // keep the record's default such as COM1, and empty text gives no machines.
    ASSERT_EQ(m.size(), 3u);
    EXPECT_EQ(m[0].Host, "PC-TALLER");
    EXPECT_EQ(m[0].Maquina, "Torno 1");
    EXPECT_EQ(m[0].Pred, "1");
    EXPECT_EQ(m[0].Paridad, "*****");
    EXPECT_EQ(m[1].Host, "");
    EXPECT_EQ(m[1].Maquina, "Fresa 2");
    EXPECT_EQ(m[1].Control, "8050M");
    EXPECT_EQ(m[1].Pred, "0") << "only the first default keeps the mark";
    EXPECT_EQ(m[1].IndexPuerto, "0");
    EXPECT_EQ(m[1].Puerto, "/dev/ttyS0");
    EXPECT_EQ(m[1].Baudios, "19200");
    EXPECT_EQ(m[1].Stop, "1,5");
    EXPECT_EQ(m[1].Datos, "7");
    EXPECT_EQ(m[1].Paridad, "1");
    EXPECT_EQ(m[1].DNC, "0");
    EXPECT_EQ(m[2].Maquina, "Con:dos puntos") << "split at the first colon";
    EXPECT_EQ(m[2].Puerto, "COM1") << "a missing item keeps the new record's value";
    EXPECT_TRUE(LeerMaquinasGestor("").empty());
}

} // namespace
