// The editor's work on a 100,000-line program: loading it, renumbering it with its jump references,
// saving it, formatting every line.
#include "editor/FicheroPrograma.h"
#include "editor/FormatoLinea.h"
#include "editor/Renumeracion.h"

#include "common/TextHelpers.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace talvora;
using namespace talvora::editor;

namespace {

// kLines is both the program's length and the multiplier in the lines-per-second counter.
constexpr int kLines = 100000;

// Blocks numbered 1, 2, 3...; every tenth block jumps back to the one ten before it, every fiftieth
// refers to a profile, and some carry comments.
std::vector<std::string> programa()
{
    std::vector<std::string> lineas;
    lineas.reserve(kLines);
    for (int i = 1; i <= kLines; ++i) {
        const std::string n = "N" + std::to_string(i);
        // The tenth-block test comes first. For example, i=20 gives "N20 G25 N11.19.2", and a
        // multiple of 7 that is also a multiple of 10 becomes a G25 line.
        if (i % 10 == 0)
            lineas.push_back(n + " G25 N" + std::to_string(i - 9) + "." + std::to_string(i - 1) + ".2");
        else if (i % 50 == 1 && i > 50)
            lineas.push_back(n + " G66 P0=K1 P13=K" + std::to_string(i - 40) + " P14=K" + std::to_string(i - 30));
        else if (i % 7 == 0)
            lineas.push_back(n + " G01 X" + std::to_string(i % 300) + ".5 Z-" + std::to_string(i % 90) +
                             " F120 ; pass");
        else
            lineas.push_back(n + " G01 X" + std::to_string(i % 300) + ".5 Z-" + std::to_string(i % 90));
    }
    return lineas;
}

fs::path ficheroPrograma(const std::vector<std::string>& lineas)
{
    // The process id keeps parallel runs apart, and the caller removes this folder through the
    // returned path's parent.
    const fs::path carpeta = fs::temp_directory_path() / ("editor_bench_" + std::to_string(::getpid()));
    fs::create_directories(carpeta);
    FicheroPrograma fichero(carpeta / "P.nc", 1);
    fichero.Guardar({CabeceraNueva(1), lineas}, true);
    return carpeta / "P.nc";
}

void lineasPorSegundo(benchmark::State& state)
{
    // kIsRate divides lines times iterations by the elapsed time.
    state.counters["lines_per_second"] =
        benchmark::Counter(double(kLines) * double(state.iterations()), benchmark::Counter::kIsRate);
}

void Renumber100k(benchmark::State& state)
{
    // The lines are generated outside the timed loop, so only the renumbering is measured.
    const auto lineas = programa();
    for (auto _ : state) {
        // The predicate returns true for every line, so no line is held back. Any state other than
        // Hecho marks the run as failed.
        ResultadoRenumeracion resultado = Renumerar(lineas, 10, 10, [](int) { return true; });
        if (resultado.estado != ResultadoRenumeracion::Estado::Hecho) state.SkipWithError("renumbering failed");
        // DoNotOptimize keeps the result's lines alive, so the work cannot be dropped as unused.
        benchmark::DoNotOptimize(resultado.lineas.data());
    }
    lineasPorSegundo(state);
}
BENCHMARK(Renumber100k)->Unit(benchmark::kMillisecond);

void Load100k(benchmark::State& state)
{
    const fs::path ruta = ficheroPrograma(programa());
    for (auto _ : state) {
        // A new FicheroPrograma is built on each iteration, so its construction is timed together
        // with the load.
        FicheroPrograma fichero(ruta, 1);
        ProgramaEditor cargado = fichero.Cargar();
        benchmark::DoNotOptimize(cargado.lineas.data());
    }
    lineasPorSegundo(state);
    // Removes the scratch folder only after timing, once the counter is set.
    fs::remove_all(ruta.parent_path());
}
BENCHMARK(Load100k)->Unit(benchmark::kMillisecond);

void Save100k(benchmark::State& state)
{
    const fs::path ruta = ficheroPrograma(programa());
    FicheroPrograma fichero(ruta, 1);
    // The program is loaded once, untimed, so each iteration measures only the save of the same
    // content.
    const ProgramaEditor cargado = fichero.Cargar();
    for (auto _ : state) fichero.Guardar(cargado);
    lineasPorSegundo(state);
    fs::remove_all(ruta.parent_path());
}
BENCHMARK(Save100k)->Unit(benchmark::kMillisecond);

void FormatEveryLine100k(benchmark::State& state)
{
    const auto lineas = programa();
    for (auto _ : state)
        for (const std::string& linea : lineas) benchmark::DoNotOptimize(FormatearLinea(linea, EstiloFormato::Iso));
    lineasPorSegundo(state);
}
BENCHMARK(FormatEveryLine100k)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
