#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace talvora::engine {

enum class MachineKind { Unknown, Mill, Lathe };

using ToolTokens = std::map<std::string, std::string>;

// What the engine takes from a set-up file; the stream's header has the last word on the
// tool-change position, delay and rapid feed.
struct SetupFile {
    MachineKind machine = MachineKind::Unknown;
    double toolChangeDelay = 0;    // seconds
    double rapidFeed = 0;          // mm/min, first value of Actual_RFeedXYZAxis
    double maxProgrammedFeed = 0;  // mm/min
    std::vector<ToolTokens> tools; // [TOOLS] lines in order
};

// Throws EngineInputError for a missing file, a file without [MACHINE], or a bad number.
SetupFile readSetupFile(const std::filesystem::path& path);
// "key=value " tokens of one tool line.
ToolTokens parseToolTokens(const std::string& line);

} // namespace talvora::engine
