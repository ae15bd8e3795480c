// The whole simulation chain and the job load on a long lathe program, against the calculator alone.
#include "pipeline/Analysis.h"
#include "pipeline/ControladorSesion.h"
#include "pipeline/ConversionEnCurso.h"
#include "pipeline/DescripcionControl.h"
#include "pipeline/EsperaLimitada.h"
#include "pipeline/PeticionesRunner.h"
#include "pipeline/PluginCalls.h"
#include "pipeline/PluginHost.h"
#include "pipeline/ProgramFilter.h"
#include "pipeline/TNSEE_PDR.h"
#include "project/JobFile.h"
#include "project/TPRJ.h"

#include "common/TextHelpers.h"

#include "common/Paths.h"
#include "common/Texts.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <dlfcn.h>
#include <fstream>
#include <iostream>
#include <map>
#include <sys/resource.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace talvora;

namespace {

constexpr int kLines = 100000;

// Processor time of this process and of the children it has waited for, in milliseconds: the chain's
// cost without the waits for a core that a loaded machine adds to the wall-clock figures.
double processorMilliseconds()
{
    double total = 0;
    for (int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
        rusage usage{};
        ::getrusage(who, &usage);
        for (const timeval& t : {usage.ru_utime, usage.ru_stime})
            total += double(t.tv_sec) * 1000.0 + double(t.tv_usec) / 1000.0;
    }
    return total;
}

void reportRates(benchmark::State& state, double processorStart)
{
    const double runs = double(state.iterations());
    state.counters["blocks_per_second"] = benchmark::Counter(double(kLines) * runs, benchmark::Counter::kIsRate);
    state.counters["processor_ms"] = (processorMilliseconds() - processorStart) / runs;
}

// The whole chain's reports, counted and otherwise dropped.
class Silent : public ObservadorSesion {
public:
    void ErroresPrograma(const std::string&, const std::vector<std::string>& lines) override { shown += lines.size(); }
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
    Silent errors;
    ControladorSesion session(engine, errors, {std::chrono::minutes(10)});
    const double processorStart = processorMilliseconds();
    for (auto _ : state) {
        if (!session.Abrir(project.prj).hecho()) {
            state.SkipWithError("the chain failed");
            break;
        }
        session.Cerrar();
    }
    reportRates(state, processorStart);
}

// One calculation: the FANUC calculator loaded anew, as the host does. Returns its result, or -1
// when the library or its export is missing.
int calculateOnce(const Project& project)
{
    const fs::path library = programFolder() / "CONTROLS" / "FANUC16IT" / "Fanuc16iTCalc.so";
    void* handle = ::dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    auto calculo = handle ? reinterpret_cast<FnCalculo>(::dlsym(handle, "Calculo")) : nullptr;
    if (!calculo) {
        if (handle) ::dlclose(handle);
        return -1;
    }
    TablaOrigenes origins = LeerTablaOrigenes(project.prj);
    std::ofstream(project.folder / "ferrores.$$$", std::ios::trunc);
    const fs::path work = withExtension(project.prj, ".$$$");
    const int result = calculo(project.program.c_str(), work.c_str(), 2, origins.valores.data(), &origins.cuenta);
    ::dlclose(handle);
    return result;
}

// Times `calculate` run by run in the project's folder; it says whether the calculation went well.
template <typename Calculate>
void timeCalculations(benchmark::State& state, const Project& project, Calculate calculate)
{
    const fs::path previous = fs::current_path();
    fs::current_path(project.folder);
    const double processorStart = processorMilliseconds();
    for (auto _ : state) {
        if (!calculate()) {
            state.SkipWithError("the calculation failed");
            break;
        }
    }
    fs::current_path(previous);
    reportRates(state, processorStart);
}

// The calculator run after run in this process: its memory is warm after the first run.
void BM_CalculatorAlone(benchmark::State& state)
{
    Project project;
    timeCalculations(state, project, [&] { return calculateOnce(project) == 0; });
}

// The calculator in the plug-in runner for each run, as the chain runs it: every run starts a process
// with cold memory.
void BM_CalculatorAloneInItsOwnProcess(benchmark::State& state)
{
    Project project;
    EsperaLimitada wait(std::chrono::minutes(10));
    const fs::path library = programFolder() / "CONTROLS" / "FANUC16IT" / "Fanuc16iTCalc.so";
    const TablaOrigenes origins = LeerTablaOrigenes(project.prj);
    const PeticionAislada calculation =
        PeticionCalculo(project.folder, library, project.program, withExtension(project.prj, ".$$$"), 2, origins);
    timeCalculations(state, project, [&] {
        std::ofstream(project.folder / "ferrores.$$$", std::ios::trunc);
        return LlamarAislado(wait, calculation, library) == 0;
    });
}

// Where the chain's processor time goes, step by step, in milliseconds per run.
void BM_ChainSteps(benchmark::State& state)
{
    Project project;
    TNSEE_PDR engine(programFolder());
    EsperaLimitada wait(std::chrono::minutes(10));
    const DescripcionControl control =
        LeerDescripcionControl(programFolder(), "FANUC16IT", ReferenciaPlugins::Analizador);
    const fs::path filtered = withExtension(project.prj, ".$nc");
    // Per step: processor time of this process and its children, and wall time.
    std::map<std::string, double> spent, waited;
    auto timed = [&spent, &waited](const char* step, auto&& work) {
        const double start = processorMilliseconds();
        const auto wallStart = std::chrono::steady_clock::now();
        work();
        spent[step] += processorMilliseconds() - start;
        waited[step] += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart).count();
    };
    for (auto _ : state) {
        TPRJ prj;
        prj.Cargar(project.prj);
        prj.EscribirSetup(project.prj);
        timed("filter",
              [&] { writeFileAtomically(filtered, FiltrarPrograma(readFile(project.program), 1, control.porciento)); });
        timed("analysis", [&] { Analizar(wait, control.analizador, filtered, project.folder / "errores.$$$"); });
        timed("calc_proc", [&] {
            CalcularTrayectorias(project.prj, 2, filtered, "FANUC16IT", wait,
                                 [&engine](const RegistroInserto& r) { return engine.DescribirInserto(r); });
        });
        timed("conversion", [&] { ConvertirTrayectorias(wait, project.prj); });
        timed("job_load", [&] {
            EscribirTrabajo(project.prj.string());
            engine.CargarTrabajo(withExtension(project.prj, ".job"));
        });
        engine.DescargarTrabajo();
        fs::remove(filtered);
    }
    for (const auto& [step, ms] : spent) state.counters[step + "_ms"] = ms / double(state.iterations());
    for (const auto& [step, ms] : waited) state.counters[step + "_wall_ms"] = ms / double(state.iterations());
}

BENCHMARK(BM_CalculatorAlone)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_CalculatorAloneInItsOwnProcess)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_WholeChain)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_ChainSteps)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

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
