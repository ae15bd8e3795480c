// Any bytes as a command stream: loading either fails with EngineInputError or gives a job that
// plays to its end on a small grid without crashing.
#include "core/EngineError.h"
#include "core/Machining.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    using namespace talvora::engine;
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("engine-fuzz-" + std::to_string(getpid()) + ".rvp")).string();
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    } else {
        return 0;
    }
    try {
        CommandStream stream = readCommandStream(path);
        if (stream.instructions.size() > 2000) return 0;
        SetupFile setup;
        MachiningSettings settings;
        settings.millColumnBudget = 4096;
        Machining machining(stream, setup, settings);
        for (const auto& in : stream.instructions) machining.execute(in);
        machining.flush();
    } catch (const EngineInputError&) {
    }
    return 0;
}
