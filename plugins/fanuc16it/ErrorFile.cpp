/*
 * Writes each calculation error as a "line,code" line ending in CR LF, either appended to a
 * collecting file that already existed in the folder at construction, or written to the stopping
 * file, replacing its content. The constructor decides the mode once, and finish removes an empty
 * collecting file or renames a non-empty one to the stopping name, returning 1 when anything was
 * reported.
 */
#include "ErrorFile.h"

#include "common/Paths.h"

#include <fstream>
#include <string>
#include <system_error>

namespace talvora::fanuc {

namespace fs = std::filesystem;

namespace {

const char* const CollectingName = "FERRORES.$$$";
const char* const StoppingName = "ERRORES.$$$";

} // namespace

ErrorFile::ErrorFile(const fs::path& folder) : folder_(folder.empty() ? fs::path(".") : folder)
{
    collectingFile_ = resolveCaseInsensitive(folder_ / CollectingName);
    std::error_code error;
    collecting_ = fs::is_regular_file(collectingFile_, error);
}

void ErrorFile::report(int line, int code)
{
    reported_ = true;
    const std::string text = std::to_string(line) + "," + std::to_string(code) + "\r\n";
    if (collecting_) {
        std::ofstream(collectingFile_, std::ios::binary | std::ios::app) << text;
        return;
    }
    std::ofstream(resolveCaseInsensitive(folder_ / StoppingName), std::ios::binary | std::ios::trunc) << text;
}

int ErrorFile::finish()
{
    if (collecting_) {
        std::string firstLine;
        {
            std::ifstream in(collectingFile_, std::ios::binary);
            std::getline(in, firstLine);
        }
        // The trailing CR is stripped so that a first line holding only "\r\n" counts as empty and
        // the file is removed.
        if (!firstLine.empty() && firstLine.back() == '\r') firstLine.pop_back();
        std::error_code error;
        if (firstLine.empty()) {
            fs::remove(collectingFile_, error);
        } else {
            fs::rename(collectingFile_, resolveCaseInsensitive(folder_ / StoppingName), error);
            reported_ = true;
        }
    }
    return reported_ ? 1 : 0;
}

} // namespace talvora::fanuc
