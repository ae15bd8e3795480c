/*
 * Writes error lines "line,code\r\n", either appended to the collecting file or replacing the
 * stopping file, with every write step checked. The constructor fixes the mode once, from whether
 * the collecting file exists. report records that an error was seen. finish turns a non-empty
 * collecting file into the stopping file and then returns the exit code.
 */
#include "ErrorFile.h"

#include "WriteFailure.h"

#include "common/Paths.h"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <string>
#include <system_error>

namespace talvora {

namespace fs = std::filesystem;

namespace {

const char* const CollectingName = "ferrores.$$$";
const char* const StoppingName = "ERRORES.$$$";

// Appends or writes `text` and closes the file, every step checked.
bool writeChecked(const fs::path& file, const std::string& text, const char* mode)
{
    // errno is cleared so that a failure which leaves it untouched is shown as EIO.
    errno = 0;
    std::FILE* out = std::fopen(file.c_str(), mode);
    if (!out) {
        reportWriteFailure(file.string(), errno);
        return false;
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size() && std::fflush(out) == 0;
    // errno is saved before fclose can change it. If only the close failed, the close's errno is
    // reported instead.
    const int error = errno;
    if (std::fclose(out) != 0 || !written) {
        reportWriteFailure(file.string(), written ? errno : error);
        return false;
    }
    return true;
}

} // namespace

// An empty folder, which parent_path gives for a bare file name, means the current directory.
ErrorFile::ErrorFile(const fs::path& folder) : folder_(folder.empty() ? fs::path(".") : folder)
{
    collectingFile_ = resolveCaseInsensitive(folder_ / CollectingName);
    std::error_code error;
    collecting_ = fs::is_regular_file(collectingFile_, error);
}

bool ErrorFile::report(long line, int code)
{
    reported_ = true;
    const std::string text = std::to_string(line) + "," + std::to_string(code) + "\r\n";
    if (collecting_) {
        writeChecked(collectingFile_, text, "ab");
        return true;
    }
    writeChecked(resolveCaseInsensitive(folder_ / StoppingName), text, "wb");
    return false;
}

int ErrorFile::finish()
{
    if (collecting_) {
        std::string firstLine;
        {
            std::ifstream in(collectingFile_, std::ios::binary);
            std::getline(in, firstLine);
        }
        // Only the first line is read. A file holding just "\r\n" counts as empty and is removed.
        if (!firstLine.empty() && firstLine.back() == '\r') firstLine.pop_back();
        std::error_code error;
        if (firstLine.empty()) {
            fs::remove(collectingFile_, error);
        } else {
            const fs::path stopping = resolveCaseInsensitive(folder_ / StoppingName);
            fs::rename(collectingFile_, stopping, error);
            if (error) reportWriteFailure(stopping.string(), error.value());
            // Errors found in the collecting file count as reported even when report was never
            // called on this object.
            reported_ = true;
        }
        collecting_ = false;
    }
    return reported_ ? 1 : 0;
}

} // namespace talvora
