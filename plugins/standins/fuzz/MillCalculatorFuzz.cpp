// Any program text through the milling calculator, errors collected in a scratch folder.
#include "CalculadoraFresa.h"
#include "ErrorFile.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace fs = std::filesystem;
using namespace talvora;
using namespace talvora::standins;

namespace {
// The project and the error files live in memory: every input rewrites the error file, and on a disk
// each rewrite would be flushed. Removed at the end of the run.
struct ScratchFolder {
    fs::path path = fs::path("/dev/shm") / ("mill_calc_fuzz_" + std::to_string(::getpid()));
    ScratchFolder()
    {
        fs::create_directories(path);
        std::ofstream(path / "P.prj") << "[TOOLS]\nTool=T1.1 _NumHta=1 _Corrector=1 _D=10 _H=50 color=0 \n";
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const ScratchFolder scratch;
    const fs::path& folder = scratch.path;
    std::ofstream(folder / "FERRORES.$$$", std::ios::trunc).flush();
    std::istringstream program(std::string(reinterpret_cast<const char*>(data), size));
    std::ostringstream work;
    std::atomic<bool> cancel{false};
    ErrorFile errors(folder);
    ProyectoFresa project;
    project.herramienta = 1;
    project.corrector = 1;
    CalculadoraFresa({size % 2 == 0}, project, folder / "P.prj", {}, errors, work, cancel).Ejecutar(program);
    errors.finish();
    return 0;
}
