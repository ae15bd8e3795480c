#pragma once

#include <filesystem>

namespace talvora {

// The calculators' error files. With a collecting file "ferrores.$$$" beside the work file every
// error is appended to it and the calculation goes on; without it the first error is written to a
// new "ERRORES.$$$" and the calculation stops. At the end a collecting file with errors becomes
// "ERRORES.$$$" and an empty one is removed. Both names are found whatever their case, so that an
// older file spelt otherwise is replaced rather than left beside the new one.
class ErrorFile {
public:
    explicit ErrorFile(const std::filesystem::path& folder);

    bool collecting() const { return collecting_; }
    bool anyReported() const { return reported_; }
    // Writes "line,code"; returns true when the calculation may go on with the next line. A line that
    // cannot be written is announced on the standard error; the calculation still counts as failed.
    bool report(long line, int code);
    // Ends the run's use of the files; returns 1 when an error was reported, else 0.
    int finish();

private:
    std::filesystem::path folder_;
    std::filesystem::path collectingFile_;
    bool collecting_ = false;
    bool reported_ = false;
};

} // namespace talvora
