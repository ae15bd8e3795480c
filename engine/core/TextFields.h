#pragma once
// Small, locale-independent text helpers for the engine's input files.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talvora::engine {

std::string_view trim(std::string_view text);
// Blank-separated fields; runs of blanks and tabs count as one separator.
std::vector<std::string_view> splitFields(std::string_view text);
// The same into `fields`, which keeps its room from line to line.
void splitFields(std::string_view text, std::vector<std::string_view>& fields);
// Whole-text conversions: the text must be a number and nothing else ("." as decimal separator).
std::optional<double> parseNumber(std::string_view text);
std::optional<long long> parseInteger(std::string_view text);
// "key = value" / "key=value": the value after the first "=", trimmed; empty optional without "=".
std::optional<std::string_view> valueAfterEquals(std::string_view line);
bool equalsIgnoreCase(std::string_view a, std::string_view b);
bool startsWithIgnoreCase(std::string_view text, std::string_view prefix);
// Numbers inside "[a,b,c]"; empty when the brackets or a number are missing.
std::vector<double> bracketNumbers(std::string_view text, char separator = ',');

// Paths handed to the engine carry "*" for every blank.
std::string starsToBlanks(std::string_view path);
// Finds an existing file whose name matches `path`'s last component without regard to case.
std::optional<std::filesystem::path> resolveIgnoringCase(const std::filesystem::path& path);
// Whole file as lines (LF or CR LF); throws EngineInputError when it cannot be read.
std::vector<std::string> readTextLines(const std::filesystem::path& path);

} // namespace talvora::engine
