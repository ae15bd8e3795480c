/*
 * Keeps the INI text as its list of lines and answers every read by scanning those lines again,
 * with sectionName and keyOf sorting each line into a header, a key line or neither. find locates
 * the first section of a name and the first matching key inside it. value, the typed reads and
 * write all go through find, so they agree on which occurrence counts. write edits only the list
 * of lines, and text joins them again with the line end style and final line end the constructor
 * noted, so lines that were not written come back as they were read.
 */
#include "IniFile.h"

#include "NumberFormat.h"
#include "TextHelpers.h"

#include <charconv>

namespace talvora {

namespace {

// The name is the trimmed text between "[" and the first "]". Anything after that "]" is ignored,
// and "[]" gives an empty name.
std::optional<std::string> sectionName(const std::string& line)
{
    const std::string trimmed = trim(line);
    if (trimmed.size() < 2 || trimmed.front() != '[') return std::nullopt;
    const size_t close = trimmed.find(']');
    if (close == std::string::npos) return std::nullopt;
    return trim(std::string_view(trimmed).substr(1, close - 1));
}

// Lines starting with ";" are comments. The key is the trimmed text before the first "=", so a key
// can never hold "=", and value reads everything after that same "=".
bool keyOf(const std::string& line, std::string& key)
{
    const std::string trimmed = trim(line);
    if (trimmed.empty() || trimmed.front() == ';') return false;
    const size_t equals = trimmed.find('=');
    if (equals == std::string::npos) return false;
    key = trim(std::string_view(trimmed).substr(0, equals));
    return true;
}

} // namespace

IniFile::IniFile(std::string_view text)
{
    // lines_ alone does not record whether the text ended with a line end; text() adds one after
    // the last line only when this flag is set.
    endsWithLineEnd_ = text.empty() || text.back() == '\n';
    const size_t firstNewline = text.find('\n');
    // The first line end sets the style for the whole file. A text with no line end at all keeps
    // CR LF.
    lineEnd_ = (firstNewline == std::string_view::npos || (firstNewline > 0 && text[firstNewline - 1] == '\r')) ? "\r\n"
                                                                                                                : "\n";
    lines_ = splitLines(text);
}

IniFile IniFile::load(const std::filesystem::path& file)
{
    // A missing file gives the default object, so a later save writes CR LF line ends.
    if (!std::filesystem::exists(file)) return IniFile();
    return IniFile(readFile(file));
}

std::optional<IniFile::Location> IniFile::find(std::string_view section, std::string_view key) const
{
    std::optional<Location> found;
    bool inside = false;
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (auto name = sectionName(lines_[i])) {
            if (found) return found; // only the first section of that name is searched
            inside = iequals(*name, section);
            // keyLine stays npos until the key turns up; that npos is what lets write add the key
            // to this section.
            if (inside) found = Location{i, std::string::npos};
            continue;
        }
        std::string lineKey;
        // Only the first matching key line counts, and lines before the section never match
        // because inside is still false.
        if (inside && keyOf(lines_[i], lineKey) && iequals(lineKey, key)) {
            found->keyLine = i;
            return found;
        }
    }
    return found;
}

bool IniFile::hasSection(std::string_view section) const
{
    for (const auto& line : lines_)
        if (auto name = sectionName(line); name && iequals(*name, section)) return true;
    return false;
}

std::optional<std::string> IniFile::value(std::string_view section, std::string_view key) const
{
    const auto location = find(section, key);
    if (!location || location->keyLine == std::string::npos) return std::nullopt;
    const std::string& line = lines_[location->keyLine];
    // Only the first "=" splits the line, so "Name = a=b" gives "a=b".
    return trim(std::string_view(line).substr(line.find('=') + 1));
}

std::vector<std::string> IniFile::keys(std::string_view section) const
{
    std::vector<std::string> result;
    bool inside = false;
    for (const auto& line : lines_) {
        if (auto name = sectionName(line)) {
            // The next header after the wanted section ends the list. Keys come in file order,
            // duplicates included, and only from the section's first occurrence.
            if (inside) break;
            inside = iequals(*name, section);
            continue;
        }
        std::string key;
        if (inside && keyOf(line, key)) result.push_back(key);
    }
    return result;
}

std::string IniFile::readString(std::string_view section, std::string_view key, std::string_view fallback) const
{
    auto found = value(section, key);
    return found ? *found : std::string(fallback);
}

int IniFile::readInt(std::string_view section, std::string_view key, int fallback) const
{
    const auto found = value(section, key);
    if (!found) return fallback;
    // A text that is not a whole int, such as "3.5", also gives the fallback.
    return parseInteger(*found).value_or(fallback);
}

double IniFile::readDouble(std::string_view section, std::string_view key, double fallback) const
{
    const auto found = value(section, key);
    if (!found) return fallback;
    return parseNumber(*found).value_or(fallback);
}

bool IniFile::readBool(std::string_view section, std::string_view key, bool fallback) const
{
    const auto found = value(section, key);
    if (!found) return fallback;
    return parseBoolean(*found).value_or(fallback);
}

void IniFile::write(std::string_view section, std::string_view key, std::string_view value)
{
    // The line uses the caller's spelling of the key, so an existing key whose case differs is
    // rewritten in that spelling.
    std::string line = std::string(key) + "=" + std::string(value);
    const auto location = find(section, key);
    if (!location) {
        // A blank line separates the new section from a non-blank last line.
        if (!lines_.empty() && !trim(lines_.back()).empty()) lines_.emplace_back();
        lines_.push_back("[" + std::string(section) + "]");
        lines_.push_back(std::move(line));
        // The appended section always ends the file with a line end, whatever the text had before.
        endsWithLineEnd_ = true;
        return;
    }
    if (location->keyLine != std::string::npos) {
        lines_[location->keyLine] = std::move(line);
        return;
    }
    // A new key goes after the section's last non-empty line.
    size_t insertAt = location->sectionLine + 1;
    // Blank lines before the next header are passed over. With "[A]", "x=1", "", "[B]" the key
    // goes in at index 2, and the blank line still comes before "[B]". Comment lines count as
    // non-empty.
    for (size_t i = location->sectionLine + 1; i < lines_.size() && !sectionName(lines_[i]); ++i)
        if (!trim(lines_[i]).empty()) insertAt = i + 1;
    // When the key goes in after the last line, the flag is set so the file ends with a line end,
    // as it does for an appended section.
    if (insertAt == lines_.size()) endsWithLineEnd_ = true;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insertAt), std::move(line));
}

std::string IniFile::text() const
{
    std::string result;
    for (size_t i = 0; i < lines_.size(); ++i) {
        result += lines_[i];
        // Every line except the last is followed by lineEnd_; the last is followed by it only when
        // endsWithLineEnd_ is set.
        if (i + 1 < lines_.size() || endsWithLineEnd_) result += lineEnd_;
    }
    return result;
}

void IniFile::save(const std::filesystem::path& file) const { writeFileAtomically(file, text()); }

} // namespace talvora
