/*
 * Reads and rewrites "Key = value" lines of a settings text. A line matches when its trimmed text
 * before the first '=' equals the key without regard to case.
 */
#include "ConfigFile.h"

#include "common/TextHelpers.h"

namespace talvora::engine {

namespace {
bool hasKey(std::string_view line, std::string_view key)
{
    const size_t eq = line.find('=');
    return eq != std::string_view::npos && iequals(trimView(line.substr(0, eq)), key);
}
} // namespace

std::optional<std::string> configValue(const std::vector<std::string>& lines, std::string_view key)
{
    // The first matching line wins, and its value is the trimmed text after the first '=', so
    // "Speed = 40 " gives "40".
    for (const auto& line : lines)
        if (hasKey(line, key)) return trim(std::string_view(line).substr(line.find('=') + 1));
    return std::nullopt;
}

std::string withConfigValue(const std::string& text, std::string_view key, const std::string& value)
{
    const std::string newLine = std::string(key) + " = " + value;
    std::string out;
    bool written = false;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        const size_t next = end == std::string::npos ? text.size() : end + 1;
        std::string_view whole(text.data() + start, next - start);
        std::string_view line = whole.substr(0, whole.find_first_of("\r\n"));
        if (!hasKey(line, key)) {
            out += whole;
            // A last line without a line break gets CR LF, so a line added after it starts on its
            // own line.
            if (end == std::string::npos) out += "\r\n";
        } else if (!written) {
            // The line is written with the key as passed, so the key's case in the file may
            // change.
            out += newLine + "\r\n";
            written = true;
        }
        start = next;
    }
    if (!written) out += newLine + "\r\n";
    return out;
}

void writeConfigValue(const std::filesystem::path& file, std::string_view key, const std::string& value)
{
    std::error_code error;
    // A missing file starts from empty text, so the result holds just the new line.
    const std::string text = std::filesystem::exists(file, error) ? readFile(file) : std::string();
    writeFileAtomically(file, withConfigValue(text, key, value));
}

} // namespace talvora::engine
