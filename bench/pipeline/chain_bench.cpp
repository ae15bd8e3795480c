// The whole simulation chain and the job load on a long lathe program, against the calculator alone.
#include "pipeline/CalculationWindow.h"
#include "pipeline/EngineHost.h"
#include "pipeline/PluginCalls.h"
#include "pipeline/PluginHost.h"
#include "pipeline/SimulationSession.h"
#include "project/TPRJ.h"

#include "common/Paths.h"
#include "common/Texts.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <dlfcn.h>
#include <fstream>
#include <iostream>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace talvora;

namespace {

constexpr int kLines = 100000;

class Silent : public VentanaErrores {
public:
    void Mostrar(const std::string&, const std::vector<std::string>& lines) override { shown += lines.size(); }
    size_t shown = 0;
};

// A turning program of kLines lines: roughing passes along Z, stepping down in X.
std::string longLatheProgram()
{
    std::string text = "%\r\nO1001 (LARGO)\r\nN1 G21 G40 G99\r\nN2 T0101\r\nN3 G50 S2500\r\nN4 G96 S180 M03\r\n"
                       "N5 G00 X54. Z2. M08\r\n";
    int line = 5;
    for (int pass = 0; line < kLines - 2; ++pass) {
        const double x = 50.0 - (pass % 40) * 0.5;
        const char* moves[] = {"G00 X%.1f Z2.", "G01 Z-%.1f F0.2", "X%.1f", "G00 Z2."};
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, moves[0], x);
        text += std::string(buffer) + "\r\n";
        std::snprintf(buffer, sizeof buffer, moves[1], 20.0 + (pass % 7));
        text += std::string(buffer) + "\r\n";
        std::snprintf(buffer, sizeof buffer, moves[2], x + 1.0);
        text += std::string(buffer) + "\r\n";
        text += std::string(moves[3]) + "\r\n";
        line += 4;
    }
    return text + "G00 X100. Z100.\r\nM30\r\n";
}

struct Project {
    Project()
    {
        folder = fs::temp_directory_path() / ("talvora-bench-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        const fs::path example = fs::path(TALVORA_PROGRAM_DIR) / "Plantillas" / "Torno" / "EjeTorno.prj";
        prj = folder / "Largo.prj";
        fs::copy_file(example, prj, fs::copy_options::overwrite_existing);
        program = withExtension(prj, ".nc");
        std::ofstream(program, std::ios::binary | std::ios::trunc) << longLatheProgram();
    }
    ~Project() { fs::remove_all(folder); }
    fs::path folder, prj, program;
};

void BM_WholeChain(benchmark::State& state)
{
    Project project;
    TNSEE_PDR engine(programFolder());
    EsperaSinVentana wait(std::chrono::minutes(10));
    Silent errors;
    for (auto _ : state) {
        TPRJ prj;
        prj.Cargar(project.prj);
        SesionSimulacion session(engine, wait, errors);
        if (!session.AbrirSimulacion(project.prj, prj)) {
            state.SkipWithError("the chain failed");
            break;
        }
    }
    state.counters["blocks_per_second"] = benchmark::Counter(double(kLines) * state.iterations(), benchmark::Counter::kIsRate);
}

void BM_CalculatorAlone(benchmark::State& state)
{
    Project project;
    const fs::path library = programFolder() / "CONTROLS" / "FANUC16IT" / "Fanuc16iTCalc.so";
    const fs::path work = withExtension(project.prj, ".$$$");
    const fs::path previous = fs::current_path();
    fs::current_path(project.folder);
    for (auto _ : state) {
        // Loaded anew for every run, as the host does.
        void* handle = ::dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
        auto calculo = handle ? reinterpret_cast<FnCalculo>(::dlsym(handle, "Calculo")) : nullptr;
        if (!calculo) {
            state.SkipWithError("no FANUC calculator");
            if (handle) ::dlclose(handle);
            break;
        }
        TablaOrigenes origins = LeerTablaOrigenes(project.prj);
        std::ofstream(project.folder / "ferrores.$$$", std::ios::trunc);
        const int result = calculo(project.program.c_str(), work.c_str(), 2, origins.valores.data(), &origins.cuenta);
        ::dlclose(handle);
        if (result > 0) {
            state.SkipWithError("the calculation failed");
            break;
        }
    }
    fs::current_path(previous);
    state.counters["blocks_per_second"] = benchmark::Counter(double(kLines) * state.iterations(), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_CalculatorAlone)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_WholeChain)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    ::setenv("TALVORA_PROGRAM_FOLDER", TALVORA_PROGRAM_DIR, 0);
    CargarIdioma(programFolder() / "Language.sib", 2);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
