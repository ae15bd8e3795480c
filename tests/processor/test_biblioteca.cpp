// The four libraries loaded as the host loads them, against golden command streams.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>

#include "GoldenFile.h"
#include "proyecto_prueba.h"

namespace talvora::proc::prueba {
namespace {

namespace fs = std::filesystem;
using FuncionProcesador = int (*)(const char*, const char*, const char*, const char*, int, int32_t*);

// Loads a variant's processor library the way the host does and looks up its Procesador entry;
// RTLD_NOW makes an unresolved symbol fail the load, and either pointer stays null on failure.
struct Biblioteca {
    explicit Biblioteca(const std::string& variante)
    {
        const fs::path ruta = fs::path(TALVORA_PROGRAM_DIR) / "CONTROLS" / variante / ("Proc" + variante + ".so");
        manejador = dlopen(ruta.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (manejador) procesador = reinterpret_cast<FuncionProcesador>(dlsym(manejador, "Procesador"));
    }
    ~Biblioteca()
    {
        // Only a library that actually loaded is closed.
        if (manejador) dlclose(manejador);
    }
    void* manejador = nullptr;
    FuncionProcesador procesador = nullptr;
};

struct Caso {
    const char* variante;
    const char* carpeta;
};

class BibliotecaCargada : public ::testing::TestWithParam<Caso> {};

TEST_P(BibliotecaCargada, WritesTheGoldenStreamsAndTheSameOnEveryCall)
{
    const Caso& c = GetParam();
    Biblioteca b(c.variante);
    ASSERT_NE(b.manejador, nullptr) << dlerror();
    ASSERT_NE(b.procesador, nullptr);

    ProyectoPrueba p;
    const fs::path origen = fs::path(TALVORA_TEST_DATA) / "golden" / c.carpeta;
    // The golden inputs are copied under the project's pieza names, since each test gets a fresh
    // project folder.
    for (const char* ext : {".prj", ".stp", ".tol", ".$$$"})
        fs::copy_file(origen / (std::string("pieza") + ext), p.ruta(ext));

    // A sentinel the calls must leave unchanged, checked after all four calls.
    int32_t origenes = 7;
    const std::string in = p.ruta(".$$$"), tol = p.ruta(".tol"), stp = p.ruta(".stp");
    // Real then theoretical path, twice over, as the host calls them.
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        // Compensation 1 writes the real stream .rvr and 0 writes the theoretical .rvt; running
        // both twice shows that a repeated call still reproduces the golden text.
        for (auto [compensado, ext] : {std::pair{1, ".rvr"}, std::pair{0, ".rvt"}}) {
            SCOPED_TRACE(std::string(ext) + " call " + std::to_string(vuelta + 1));
            const std::string out = p.ruta(ext);
            ASSERT_EQ(b.procesador(in.c_str(), tol.c_str(), out.c_str(), stp.c_str(), compensado, &origenes), 0);
            EXPECT_TRUE(
                talvora::test::GoldenFile(origen / ("Proc" + std::string(c.variante) + ext)).matches(p.leer(ext)));
        }
    }
    EXPECT_EQ(origenes, 7);
    // Neither the milling nor the turning error file may exist or hold text.
    EXPECT_EQ(p.error_fresa() + p.error_torno(), "");
}

INSTANTIATE_TEST_SUITE_P(Variantes, BibliotecaCargada,
                         ::testing::Values(Caso{"8050M", "fresa"}, Caso{"8025M", "fresa"}, Caso{"8050T", "torno"},
                                           Caso{"8025T", "torno"}),
                         [](const auto& info) { return std::string("Proc") + info.param.variante; });

TEST(BibliotecaCargada, NothingCarriesOverFromOneCallToTheNext)
{
    // A call that ends with spindle speed 1000, feed 100 and a feed move written last.
    Biblioteca b("8050M");
    ASSERT_NE(b.procesador, nullptr);
    ProyectoPrueba p;
    p.ficheros_fresa();
    p.escribir(".$$$", bloque("l1,G1,L1,f0.1000,", 1, 0, 0) + bloque("l2,G1,S1000,F100.0000,", 2, 0, 0));
    const std::string in = p.ruta(".$$$"), tol = p.ruta(".tol"), stp = p.ruta(".stp"), out = p.ruta(".rvp");
    // Only the body after the start record is compared, so header records play no part.
    const std::vector<std::string> esperado = {"1 6000 1.0000", "1 7001 1.0000 0.0000 0.0000", "2 6000 100.0000",
                                               "2 7001 2.0000 0.0000 0.0000", "2 13002"};
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        // The last argument is nullptr here, unlike in the golden test; both calls must give the
        // same body.
        ASSERT_EQ(b.procesador(in.c_str(), tol.c_str(), out.c_str(), stp.c_str(), 1, nullptr), 0);
        EXPECT_EQ(cuerpo(p.registros()), esperado) << "call " << vuelta + 1;
    }
}

TEST(BibliotecaCargada, ExportsOnlyTheEntryPoint)
{
    Biblioteca b("8050M");
    ASSERT_NE(b.manejador, nullptr);
    // The C++ symbol of the in-process ejecutar_procesador must not be reachable from the loaded
    // library.
    EXPECT_EQ(dlsym(b.manejador, "_ZN7talvora4proc19ejecutar_procesadorERKNS0_8VarianteEPKcS5_S5_S5_i"), nullptr);
}

} // namespace
} // namespace talvora::proc::prueba
