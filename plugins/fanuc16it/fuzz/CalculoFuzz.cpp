// Part programs from the fuzzer through the whole calculation, with a fixed project. A watchdog
// cancels runs that loop, as the host's time limit would; a short limit, since an input that loops
// or cuts a cycle in thousands of passes would otherwise take the time of a hundred others.
#include "Calculation.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::atomic<long long> deadline{0};

struct Setup {
    fs::path folder;
    talvora::fanuc::ProjectData project;

    Setup()
    {
        // In memory: every input rewrites the work file and removes the error file, and on a disk
        // each rewrite would be flushed.
        folder = fs::path("/dev/shm") / ("fanuc16it-fuzz-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        std::ofstream(folder / "P.prj", std::ios::binary)
            << "[MAQUINA]\r\nCotaX = 0\r\n[TOOLS]\r\n"
               "Tool=T1.1 _NumHta=1 _Corrector=1 r=0.4 color=7 \r\n"
               "[General]\r\nTHerramienta=01.01\r\nPosX=50000\r\nPosZ=10000\r\n";
        project = talvora::fanuc::readProjectData(folder / "P.prj");
        std::thread([] {
            while (true) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                const long long limit = deadline.load();
                if (limit != 0 && Clock::now().time_since_epoch().count() > limit)
                    talvora::fanuc::Calculator::requestCancel();
            }
        }).detach();
    }
    ~Setup()
    {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Setup setup;
    fs::remove(setup.folder / "ERRORES.$$$");
    talvora::fanuc::Calculator::clearCancel();
    deadline = (Clock::now() + std::chrono::milliseconds(10)).time_since_epoch().count();
    talvora::fanuc::OriginTable origins{};
    const std::string_view program(reinterpret_cast<const char*>(data), size);
    talvora::fanuc::calculate(program, talvora::fanuc::Dialect::Fanuc, setup.folder / "P.$$$", setup.project, origins);
    deadline = 0;
    return 0;
}
