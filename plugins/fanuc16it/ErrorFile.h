#pragma once

#include <filesystem>

namespace talvora::fanuc {

// The error protocol: with "FERRORES.$$$" in the work file's folder every error is appended to it
// and the calculation goes on; without it the first error creates "ERRORES.$$$" and stops the run.
// Names are found whatever their case, as the host may write them in lower case.
class ErrorFile {
public:
    explicit ErrorFile(const std::filesystem::path& folder);

    bool collecting() const { return collecting_; }
    bool anyReported() const { return reported_; }
    void report(int line, int code);
    // Ends the run's use of the files; returns 1 when an error was reported, else 0.
    int finish();

private:
    std::filesystem::path folder_;
    std::filesystem::path collectingFile_;
    bool collecting_ = false;
    bool reported_ = false;
};

} // namespace talvora::fanuc
