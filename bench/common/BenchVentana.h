#pragma once

// What every window benchmark does around its cases: the program folder and a scratch user
// configuration named in the environment, the application and the Spanish texts loaded, the registered
// benchmarks run and the scratch folder removed.
#include <filesystem>

namespace talvora::bench {

int EjecutarBenchVentana(int argc, char** argv, const std::filesystem::path& carpetaPrograma,
                         const std::filesystem::path& carpetaTrabajo);

} // namespace talvora::bench
