#pragma once
// Text helpers of the engine's own input files; trimming, case-insensitive comparison and numbers
// come from common/TextHelpers.h and common/NumberFormat.h.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talvora::engine {

// Blank-separated fields; runs of blanks and tabs count as one separator.
std::vector<std::string_view> splitFields(std::string_view text);
// The same into `fields`, which keeps its room from line to line.
void splitFields(std::string_view text, std::vector<std::string_view>& fields);
// Numbers inside "[a,b,c]"; empty when the brackets or a number are missing.
std::vector<double> bracketNumbers(std::string_view text, char separator = ',');

// Paths handed to the engine carry "*" for every blank.
std::string starsToBlanks(std::string_view path);
// Finds an existing file whose path matches `path` without regard to case.
std::optional<std::filesystem::path> resolveIgnoringCase(const std::filesystem::path& path);
// Whole file as lines (LF or CR LF); throws EngineInputError when it cannot be read.
std::vector<std::string> readTextLines(const std::filesystem::path& path);

} // namespace talvora::engine
