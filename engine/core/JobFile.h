#pragma once
#include <filesystem>

namespace talvora::engine {

// The three files that make up a job: program, set-up and command stream.
struct JobFile {
    std::filesystem::path program;
    std::filesystem::path setup;
    std::filesystem::path stream;
};

// Reads a job file; names carry "*" for blanks, the stream is named relative to the job's folder
// and its case is not significant. Throws EngineInputError for a missing or malformed job.
JobFile readJobFile(const std::filesystem::path& jobPath);

} // namespace talvora::engine
