#include "TextFields.h"

#include "EngineError.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>

namespace talvora::engine {

namespace {
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
} // namespace

std::string_view trim(std::string_view text)
{
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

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
        if (i > start) fields.push_back(text.substr(start, i - start));
    }
}

std::optional<double> parseNumber(std::string_view text)
{
    text = trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<long long> parseInteger(std::string_view text)
{
    text = trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    long long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<std::string_view> valueAfterEquals(std::string_view line)
{
    size_t eq = line.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    return trim(line.substr(eq + 1));
}

bool equalsIgnoreCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

bool startsWithIgnoreCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && equalsIgnoreCase(text.substr(0, prefix.size()), prefix);
}

std::vector<double> bracketNumbers(std::string_view text, char separator)
{
    size_t open = text.find('[');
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
    if (std::filesystem::is_regular_file(path, ec)) return path;
    std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    std::string wanted = path.filename().string();
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.is_regular_file(ec) && equalsIgnoreCase(entry.path().filename().string(), wanted))
            return entry.path();
    }
    return std::nullopt;
}

std::vector<std::string> readTextLines(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) throw EngineInputError("cannot open " + path.string());
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
    }
    if (in.bad()) throw EngineInputError("cannot read " + path.string());
    return lines;
}

} // namespace talvora::engine
