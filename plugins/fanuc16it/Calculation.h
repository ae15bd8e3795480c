#pragma once

#include "Calculator.h"
#include "ProjectData.h"

#include <filesystem>
#include <string_view>

namespace talvora::fanuc {

enum class Dialect {
    Fanuc,    // a FANUC part program: loaded, cleaned and translated line by line
    Internal, // the calculator's own dialect (macro programs, the Fagor-style controls)
};

// One calculation: reads `programText`, writes the work file and the errors of the protocol into the
// work file's folder, and updates `origins` with what the program set. Returns 0, or 1 when an
// error was reported. Never throws.
int calculate(std::string_view programText, Dialect dialect, const std::filesystem::path& workFile,
              const ProjectData& project, OriginTable& origins);

// The same with the program read from a file (error 105 when it cannot be read) and the project
// read from the work file's ".PRJ".
int calculateFile(const std::filesystem::path& programFile, const std::filesystem::path& workFile, Dialect dialect,
                  OriginTable& origins);

} // namespace talvora::fanuc
