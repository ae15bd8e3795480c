/*
 * Points the environment at the program folder and a scratch config, runs the registered
 * benchmarks inside a block that owns the QApplication, then removes the work folder and returns
 * 0.
 */
#include "BenchVentana.h"

#include "common/Paths.h"
#include "common/Texts.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>

namespace talvora::bench {

int EjecutarBenchVentana(int argc, char** argv, const std::filesystem::path& carpetaPrograma,
                         const std::filesystem::path& carpetaTrabajo)
{
    ::setenv("TALVORA_PROGRAM_FOLDER", carpetaPrograma.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (carpetaTrabajo / "config").c_str(), 1);
    {
        // The inner block ends the application before the work folder holding the scratch config
        // is removed.
        QApplication application(argc, argv);
        CargarIdioma(programFolder() / "Language.sib", 2);
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    }
    std::filesystem::remove_all(carpetaTrabajo);
    return 0;
}

} // namespace talvora::bench
