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

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const fs::path folder = [] {
        fs::path dir = fs::temp_directory_path() / ("mill_calc_fuzz_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        std::ofstream(dir / "P.prj") << "[TOOLS]\nTool=T1.1 _NumHta=1 _Corrector=1 _D=10 _H=50 color=0 \n";
        return dir;
    }();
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
