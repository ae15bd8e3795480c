// Blocks per second of one processor pass over a large work file (CPU time:
// the machine this runs on is usually shared).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "procesador.h"
#include "variante.h"

namespace {

namespace fs = std::filesystem;
// Blocks in each generated work file: one opening block plus BLOQUES - 1 more from each
// generator's loop, which is also the count the rate counter uses.
constexpr int BLOQUES = 200000;

// A fresh temporary folder for one benchmark, removed with everything in it when the object goes.
struct Carpeta {
    Carpeta()
    {
        // mkdtemp replaces the X's in place, so the template has to be a writable array.
        char plantilla[] = "/tmp/talvora-bench-XXXXXX";
        dir = mkdtemp(plantilla);
    }
    ~Carpeta()
    {
        std::error_code ec;
        // The error_code overload keeps the destructor from throwing.
        fs::remove_all(dir, ec);
    }
    std::string ruta(const char* nombre) const { return (dir / nombre).string(); }
    void escribir(const char* nombre, const std::string& texto) const { std::ofstream(ruta(nombre)) << texto; }
    fs::path dir;
};

std::string numero(double v)
{
    char t[32];
    // A ten-wide field with four decimals: 60.0 becomes "   60.0000", -2 becomes "   -2.0000".
    std::snprintf(t, sizeof t, "%10.4f", v);
    return t;
}

// A zig-zag pocket contour under compensation: every block a corner, arcs among the lines.
std::string trabajo_fresa()
{
    // Each block is a header line and two coordinate lines.
    std::string t = "N1,l1,G0,A1,R0,L1,T1.1,M3,S1000,\n   0.0000   0.0000   5.0000\n   0.0000   0.0000   0.0000\n";
    for (int i = 1; i < BLOQUES; ++i) {
        // X alternates between 60 and 0 and Y climbs 0.5 per block; every tenth block is G2, its
        // second line holding x/2 and y-20 (i=10: 0, 5, then 0, -15), while the others hold zeros.
        const double x = (i % 2) ? 60.0 : 0.0, y = i * 0.5;
        const bool arco = i % 10 == 0;
        t += "N1,l" + std::to_string(i + 1) + (arco ? ",G2," : ",G1,") + (i == 1 ? "R1,F500.0000," : "") + "\n" +
             numero(x) + "     " + numero(y) + "     " + numero(-2) + "\n" + numero(arco ? x / 2 : 0) + "     " +
             numero(arco ? y - 20 : 0) + "     " + numero(-2) + "\n";
    }
    return t;
}

std::string trabajo_torno()
{
    std::string t = "N1,l1,G0,R0,T1.1,S800.000,M3,\n   40.0000   10.0000\n    0.0000    0.0000\n";
    for (int i = 1; i < BLOQUES; ++i) {
        // X runs 20, 20, 22, 22 in cycles of four and Z falls 0.25 per block, so i=3 gives X 22, Z
        // -0.75.
        const double x = 20.0 + (i % 4 < 2 ? 0.0 : 2.0), z = -0.25 * i;
        t += "N1,l" + std::to_string(i + 1) + ",G1," + (i == 1 ? "R2,F120.0000," : "") + "\n" + numero(x) + "     " +
             numero(z) + "\n    0.0000     0.0000\n";
    }
    return t;
}

void pasada(benchmark::State& state, const talvora::proc::Variante& v, const std::string& trabajo,
            const std::string& prj, const std::string& tol)
{
    Carpeta c;
    c.escribir("p.$$$", trabajo);
    c.escribir("p.prj", prj);
    c.escribir("p.tol", tol);
    c.escribir("p.stp", "ToolChange_position = [0,0,100]\nToolChange_delay = 1\n[STOCK]\nSTK_file = <NONE>\n");
    const std::string in = c.ruta("p.$$$"), t = c.ruta("p.tol"), out = c.ruta("p.rvp"), stp = c.ruta("p.stp");
    // The run uses the temporary folder as its working directory; it is moved back to "/" before
    // the folder is removed.
    fs::current_path(c.dir);
    for (auto _ : state) {
        // A nonzero result or an error file in either case counts as a failed pass.
        if (talvora::proc::ejecutar_procesador(v, in.c_str(), t.c_str(), out.c_str(), stp.c_str(), 1) != 0 ||
            fs::exists(c.dir / "ERRORES.$$$") || fs::exists(c.dir / "errores.$$$"))
            state.SkipWithError("processing failed");
    }
    // The counter multiplies BLOQUES by the iterations and divides by the time, giving blocks per
    // second.
    state.counters["bloques/s"] = benchmark::Counter(BLOQUES, benchmark::Counter::kIsIterationInvariantRate);
    fs::current_path("/");
}

void BM_FresaCompensada(benchmark::State& state)
{
    // Static, so the 200000-block text is built once for every run of this benchmark.
    static const std::string trabajo = trabajo_fresa();
    pasada(state, talvora::proc::variante_8050M, trabajo,
           "AvanceG00 = 5000\nTool=T1.1 _NumHta=1 _Corrector=1 _D=6.00000 _H=50.00000\n",
           "*T1.1\n20000 T1.1 1 6 0 0 0 67.5 0 50 0 0 0 0 0 0 0\n");
}

void BM_TornoCompensado(benchmark::State& state)
{
    static const std::string trabajo = trabajo_torno();
    pasada(state, talvora::proc::variante_8050T, trabajo,
           "PosTorreta = 1\nAvanceG00 = 8000\nTool=T1.1 _NumHta=1 _Corrector=1 r=0.80000 _CodForma=3\n",
           "*T1.1\n22999\n22001 1 2 3\n");
}

BENCHMARK(BM_FresaCompensada)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TornoCompensado)->Unit(benchmark::kMillisecond);

} // namespace
