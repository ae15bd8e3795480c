// Any bytes as a command stream: loading either fails with EngineInputError or gives a job that
// plays to its end on a small grid without crashing.
#include "core/EngineError.h"
#include "core/Machining.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace {
// The input goes to a file in memory that the reader opens by name like any stream: no disk
// write, no truncation flushed to disk, per input.
struct MemoryFile {
    int fd = memfd_create("engine-fuzz.rvp", 0);
    std::string path = "/proc/self/fd/" + std::to_string(fd);

    bool hold(const std::uint8_t* data, size_t size) const
    {
        if (fd < 0 || ftruncate(fd, 0) != 0) return false;
        for (size_t done = 0; done < size;) {
            const ssize_t wrote = pwrite(fd, data + done, size - done, static_cast<off_t>(done));
            if (wrote <= 0) return false;
            done += static_cast<size_t>(wrote);
        }
        return true;
    }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    using namespace talvora::engine;
    static const MemoryFile file;
    if (!file.hold(data, size)) std::abort();
    try {
        CommandStream stream = readCommandStream(file.path);
        if (stream.instructions.size() > 2000) return 0;
        SetupFile setup;
        MachiningSettings settings;
        settings.millColumnBudget = 1024;
        settings.chordTolerance = 0.01;
        Machining machining(stream, setup, settings);
        for (const auto& in : stream.instructions) machining.execute(in);
        machining.flush();
    } catch (const EngineInputError&) {
    }
    return 0;
}
