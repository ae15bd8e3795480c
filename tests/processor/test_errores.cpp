// Error protocol: codes, error-file name and folder per variant, results.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "proyecto_prueba.h"

namespace talvora::proc::prueba {
namespace {

namespace fs = std::filesystem;

// Runs the processor over a throw-away test project and checks its exit result, the exact text of
// its error file and whether a stream (.rvp) was written. Each parameterised case starts from the
// milling files and a valid work file; its preparar step then deletes or rewrites one file before
// the run. When a stream is expected, it must hold the start record and end with the 13002 record.
// Standalone tests check where each machine's error file lands, that deep paths work, and how a
// write to a full device is reported.
struct Caso {
    const char* nombre;
    const Variante* variante;
    std::function<void(const ProyectoPrueba&)> preparar;
    int resultado;
    std::string error; // the error file's text
    bool hay_salida;
};

class ErroresDelProcesador : public ::testing::TestWithParam<Caso> {};

// One rapid that loads tool T1.1 and one feed move; the long-path and full-disk tests reuse it as
// their work file.
const std::string trabajo_valido = bloque("l1,G0,L1,T1.1,", 0, 0, 10) + bloque("l2,G1,F100.0000,", 5, 0, 10);

TEST_P(ErroresDelProcesador, SeInformanComoSeEspera)
{
    const Caso& c = GetParam();
    ProyectoPrueba p;
    p.ficheros_fresa();
    p.escribir(".$$$", trabajo_valido);
    // preparar runs after the valid files exist, so each case differs from Valid only in the one
    // file it removes or overwrites.
    c.preparar(p);
    EXPECT_EQ(p.ejecutar(*c.variante, 1), c.resultado);
    EXPECT_EQ(p.error_fresa(), c.error);
    // In these cases an error alone does not stop the stream: every case with result 0 expects the
    // .rvp, and every case with result 1 expects none.
    EXPECT_EQ(fs::exists(p.ruta(".rvp")), c.hay_salida);
    if (c.hay_salida) {
        const auto r = p.registros();
        ASSERT_FALSE(r.empty());
        EXPECT_NE(std::find(r.begin(), r.end(), "1 32601 Start"), r.end());
        EXPECT_NE(r.back().find(" 13002"), std::string::npos); // the end record is always written
    }
}

void quitar(const ProyectoPrueba& p, const char* extension) { fs::remove(p.ruta(extension)); }

// Result 1 comes only from a missing project or set-up file and from a missing key (164); the
// other codes go to the error file while the run still returns 0. Both KeysOutOfOrder cases give
// the same set-up text, with the delay before the position; 8025M rejects it with 164, and 8050M
// accepts it.
INSTANTIATE_TEST_SUITE_P(
    Fresa, ErroresDelProcesador,
    ::testing::Values(
        Caso{"Valid", &variante_8050M, [](auto&) {}, 0, "", true},
        Caso{"NoProjectFile", &variante_8050M, [](auto& p) { quitar(p, ".prj"); }, 1, "0,109\n", false},
        Caso{"NoSetupFile", &variante_8050M, [](auto& p) { quitar(p, ".stp"); }, 1, "0,107\n", false},
        Caso{"NoWorkFile", &variante_8050M, [](auto& p) { quitar(p, ".$$$"); }, 0, "0,108\n", true},
        Caso{"NoToolFile", &variante_8050M, [](auto& p) { quitar(p, ".tol"); }, 0, "0,106\n", true},
        Caso{"UnknownTool", &variante_8050M,
             [](auto& p) { p.escribir(".$$$", bloque("l1,G0,T9.9,", 0, 0, 0) + bloque("l2,G0,", 1, 0, 0)); }, 0,
             "0,112\n", true},
        Caso{"ToolNotInToolFile", &variante_8050M, [](auto& p) { p.escribir(".tol", "*T2.3\r\n20001 T2.3 2 6\r\n"); },
             0, "0,112\n", true},
        Caso{"LineTooLong", &variante_8050M,
             [](auto& p) { p.escribir(".$$$", bloque("l1,G0," + std::string(260, 'X') + ",", 0, 0, 0)); }, 0, "0,160\n",
             true},
        Caso{"NumberWithoutDecimals", &variante_8050M,
             [](auto& p) { p.escribir(".$$$", "N1,l1,G0,\n10 0 0\n0.0000 0.0000 0.0000\n"); }, 0, "0,161\n", true},
        Caso{"NumberWithThreeDecimals", &variante_8050M,
             [](auto& p) { p.escribir(".$$$", "N1,l1,G0,\n10.000 0.0000 0.0000\n0.0000 0.0000 0.0000\n"); }, 0,
             "0,161\n", true},
        Caso{"TruncatedBlock", &variante_8050M,
             [](auto& p) { p.escribir(".$$$", trabajo_valido + "N1,l3,G0,\n  1.0000 2.0000 3.0000\n"); }, 0, "0,161\n",
             true},
        Caso{"TwentyMFunctions", &variante_8050M,
             [](auto& p) {
                 // Twenty M fields in one block, M50 to M69, must raise 162.
                 std::string campos = "l1,";
                 for (int i = 0; i < 20; ++i) campos += "M" + std::to_string(50 + i) + ",";
                 p.escribir(".$$$", bloque(campos, 0, 0, 0));
             },
             0, "0,162\n", true},
        Caso{"NoRapidFeedKey", &variante_8050M,
             [](auto& p) { p.escribir(".prj", "[MAQUINA]\r\nTiempoCambio = 2.5\r\n"); }, 1, "0,164\n", false},
        Caso{"KeysOutOfOrderInOnePass", &variante_8025M,
             [](auto& p) { p.escribir(".stp", "ToolChange_delay = 1\r\nToolChange_position = [0,0,100]\r\n"); }, 1,
             "0,164\n", false},
        Caso{"KeysOutOfOrderReopening", &variante_8050M,
             [](auto& p) { p.escribir(".stp", "ToolChange_delay = 1\r\nToolChange_position = [0,0,100]\r\n"); }, 0, "",
             true},
        Caso{"EmptyWorkFile", &variante_8050M, [](auto& p) { p.escribir(".$$$", ""); }, 0, "", true},
        Caso{"BinaryWorkFile", &variante_8050M,
             [](auto& p) { p.escribir(".$$$", std::string("\0\xff\x01,G\0,\n\n\x80\x80", 12)); }, 0, "0,161\n", true}),
    [](const auto& info) { return std::string(info.param.nombre); });

// The unknown tool T7.7 is reported as 112 through error_torno, and neither spelling of the error
// file may appear in otro's folder. The next test expects the milling error file in that folder.
TEST(ErroresDelProcesador, TurningWritesItsErrorFileBesideTheToolFile)
{
    ProyectoPrueba p;
    p.ficheros_torno();
    p.escribir(".$$$", bloque_torno("l1,G0,T7.7,", 0, 0));
    ProyectoPrueba otro; // another working folder
    EXPECT_EQ(p.ejecutar(variante_8025T, 1), 0);
    EXPECT_EQ(p.error_torno(), "0,112\n");
    EXPECT_FALSE(fs::exists(otro.carpeta() / "errores.$$$"));
    EXPECT_FALSE(fs::exists(otro.carpeta() / "ERRORES.$$$"));
}

TEST(ErroresDelProcesador, MillingWritesItsErrorFileInTheWorkingFolder)
{
    ProyectoPrueba p;
    p.ficheros_fresa();
    fs::remove(p.ruta(".prj"));
    ProyectoPrueba otro;
    // With no project file, the run fails with 109, and the error file is expected in otro's
    // folder, not in p's.
    EXPECT_EQ(p.ejecutar(variante_8050M, 1), 1);
    EXPECT_EQ(leer_fichero(otro.carpeta() / "ERRORES.$$$"), "0,109\n");
    EXPECT_FALSE(fs::exists(p.carpeta() / "ERRORES.$$$"));
}

TEST(ErroresDelProcesador, LongPathsAreNotCut)
{
    ProyectoPrueba base;
    const fs::path hondo = base.carpeta() / std::string(120, 'a') / std::string(120, 'b');
    fs::create_directories(hondo);
    ProyectoPrueba p;
    p.ficheros_fresa();
    p.escribir(".$$$", trabajo_valido);
    for (const char* ext : {".prj", ".stp", ".tol", ".$$$"})
        fs::copy_file(p.ruta(ext), hondo / (std::string("pieza") + ext));
    const auto en = [&](const char* ext) { return (hondo / (std::string("pieza") + ext)).string(); };
    // The processor is given the long paths directly. Its stream must equal the one p.ejecutar
    // then writes from the same files at their short paths.
    EXPECT_EQ(ejecutar_procesador(variante_8050M, en(".$$$").c_str(), en(".tol").c_str(), en(".rvp").c_str(),
                                  en(".stp").c_str(), 1),
              0);
    EXPECT_EQ(leer_fichero(p.carpeta() / "ERRORES.$$$"), "");
    EXPECT_EQ(leer_fichero(en(".rvp")), [&] {
        p.ejecutar(variante_8050M, 1);
        return p.leer(".rvp");
    }());
}

// A full disk (a file that is a link to /dev/full): the call fails, says which file could not be
// written and why on its standard error, and an error that could not reach the error file is no
// success either.
TEST(ErroresDelProcesador, AFullDiskIsAFailureThatNamesTheFile)
{
    struct Caso {
        const char* nombre;
        bool fresa;
        const char* lleno; // the file that is a link to /dev/full
        std::string trabajo;
        std::string error; // the error file's text
    };
    const Caso casos[] = {
        {"Stream", true, "pieza.rvp", trabajo_valido, "0,166\n"},
        {"ErrorFile", false, "errores.$$$", bloque_torno("l1,G0,T7.7,", 0, 0), ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ProyectoPrueba p;
        c.fresa ? p.ficheros_fresa() : p.ficheros_torno();
        p.escribir(".$$$", c.trabajo);
        const fs::path lleno = p.carpeta() / c.lleno;
        // create_symlink fails if the name already exists, so the link is made before the run
        // creates that file; every write through it then fails with ENOSPC.
        fs::create_symlink("/dev/full", lleno);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(p.ejecutar(c.fresa ? variante_8050M : variante_8050T, 1), 1);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(),
                  "Cannot write " + lleno.string() + ": No space left on device\n");
        // Only the milling case has an error file to compare, holding 166. In the turning case the
        // failing write is the error file itself, so the 112 report is lost, and the result 1 is
        // all that shows it.
        if (c.fresa) {
            EXPECT_EQ(p.error_fresa(), c.error);
        }
    }
}

} // namespace
} // namespace talvora::proc::prueba
