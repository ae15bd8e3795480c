/*
 * Parsing helpers for the engine's input files: splitting on blanks, numbers in brackets,
 * star-for-blank paths and case-insensitive file lookup. Reading lines rethrows file errors as
 * engine input errors.
 */
#include "TextFields.h"

#include "EngineError.h"

#include "common/Errors.h"
#include "common/NumberFormat.h"
#include "common/Paths.h"
#include "common/TextHelpers.h"

#include <algorithm>

namespace talvora::engine {

namespace {
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
} // namespace

std::vector<std::string_view> splitFields(std::string_view text)
{
    std::vector<std::string_view> fields;
    splitFields(text, fields);
    return fields;
}

void splitFields(std::string_view text, std::vector<std::string_view>& fields)
{
    fields.clear();
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && isBlank(text[i])) ++i;
        size_t start = i;
        while (i < text.size() && !isBlank(text[i])) ++i;
        // Fields are views into text, valid only while it lives. Leading or trailing blanks add no
        // empty field.
        if (i > start) fields.push_back(text.substr(start, i - start));
    }
}

std::vector<double> bracketNumbers(std::string_view text, char separator)
{
    size_t open = text.find('[');
    // The closing bracket is searched from the opening one, so a ']' before it is ignored. The
    // parts are parsed in order, and the first one that fails makes the whole result empty.
    size_t close = text.find(']', open == std::string_view::npos ? 0 : open);
    if (open == std::string_view::npos || close == std::string_view::npos) return {};
    std::string_view inner = text.substr(open + 1, close - open - 1);
    std::vector<double> numbers;
    while (true) {
        size_t sep = inner.find(separator);
        auto value = parseNumber(inner.substr(0, sep));
        if (!value) return {};
        numbers.push_back(*value);
        if (sep == std::string_view::npos) break;
        inner.remove_prefix(sep + 1);
    }
    return numbers;
}

std::string starsToBlanks(std::string_view path)
{
    std::string result(path);
    std::replace(result.begin(), result.end(), '*', ' ');
    return result;
}

std::optional<std::filesystem::path> resolveIgnoringCase(const std::filesystem::path& path)
{
    std::error_code ec;
    std::filesystem::path found = resolveCaseInsensitive(path);
    // The error_code overload keeps a failing check from throwing; it just yields no path.
    if (std::filesystem::is_regular_file(found, ec)) return found;
    return std::nullopt;
}

std::vector<std::string> readTextLines(const std::filesystem::path& path)
{
    try {
        return readLines(path);
    } catch (const FileError& e) {
        throw EngineInputError(e.what());
    }
}

} // namespace talvora::engine
