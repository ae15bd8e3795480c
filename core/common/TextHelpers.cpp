/*
 * Provides ASCII-only text helpers (trimming, case-insensitive comparison, splitting on separators
 * and lines) and file helpers that throw FileError with the system reason. The file helpers read a
 * whole file, append a section with CRLF endings, and replace a file through a temporary in the
 * same folder.
 */
#include "TextHelpers.h"

#include "Errors.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <system_error>
#include <unistd.h>

namespace talvora {

namespace {
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }
// Only a to z change; bytes outside ASCII, such as UTF-8 letters, stay as they are, so iequals and
// upper ignore case only for ASCII.
char toUpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
// `what` and the reason of the file operation that just failed: "Cannot write file (No space left on device)".
std::string withReason(const char* what) { return std::string(what) + " (" + std::strerror(errno ? errno : EIO) + ")"; }
} // namespace

std::string trim(std::string_view text) { return std::string(trimView(text)); }

std::string_view trimView(std::string_view text)
{
    // Blanks are trimmed from both ends; the result views the input, which must outlive it, and an
    // all-blank text gives an empty view.
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && isBlank(text[begin])) ++begin;
    while (end > begin && isBlank(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

std::string upper(std::string_view text)
{
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), toUpperAscii);
    return result;
}

bool iequals(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return toUpperAscii(x) == toUpperAscii(y); });
}

bool istartsWith(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && iequals(text.substr(0, prefix.size()), prefix);
}

std::string replaceAll(std::string text, std::string_view from, std::string_view to)
{
    if (from.empty()) return text;
    // Searching resumes after the inserted text, so a replacement that contains the search text
    // never loops: replaceAll("aa", "a", "ba") gives "baba".
    for (size_t pos = text.find(from); pos != std::string::npos; pos = text.find(from, pos + to.size()))
        text.replace(pos, from.size(), to);
    return text;
}

std::string PartirEn(std::string& text, char separator) { return PartirEnTexto(text, std::string_view(&separator, 1)); }

std::string PartirEnTexto(std::string& text, std::string_view separator)
{
    // The text is consumed: the piece before the first separator is returned, and that piece and
    // the separator are erased from the input; with no separator the whole text is returned and
    // the input is left empty.
    const size_t pos = text.find(separator);
    if (pos == std::string::npos) {
        std::string whole = std::move(text);
        text.clear();
        return whole;
    }
    std::string before = text.substr(0, pos);
    text.erase(0, pos + separator.size());
    return before;
}

std::vector<std::string> Trocear(std::string text, char separator)
{
    std::vector<std::string> pieces;
    for (;;) {
        std::string piece = PartirEn(text, separator);
        // An empty piece ends the list, so "a,,b" gives only a, and a leading separator gives
        // nothing.
        if (piece.empty()) break;
        pieces.push_back(std::move(piece));
    }
    return pieces;
}

void AnadirSeccion(const std::filesystem::path& file, const std::string& header, const std::vector<std::string>& lines)
{
    // The section is only appended to an existing file; a missing file is an error and is not
    // created.
    if (!std::filesystem::exists(file)) throw FileError(file, "File not found");
    // errno is cleared so that withReason reports this operation's cause, or EIO when the stream
    // set none.
    errno = 0;
    std::ofstream out(file, std::ios::binary | std::ios::app);
    if (!out) throw FileError(file, withReason("Cannot open file for writing"));
    out << header << "\r\n";
    for (const auto& line : lines) out << line << "\r\n";
    out.close(); // flushes: both checked
    if (!out) throw FileError(file, withReason("Cannot write file"));
}

std::string readFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) throw FileError(file, "Cannot open file");
    std::ostringstream buffer;
    buffer << in.rdbuf();
    // Only an unrecoverable stream error counts as a read failure.
    if (in.bad()) throw FileError(file, "Cannot read file");
    return buffer.str();
}

std::vector<std::string> splitLines(std::string_view text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    // A final line without a newline is kept, a trailing newline adds no empty line, and inner
    // empty lines are kept: a, CR LF, LF, b gives a, an empty line and b.
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        size_t lineEnd = end;
        // A carriage return is cut only just before a newline or at the end of the text.
        if (lineEnd > start && text[lineEnd - 1] == '\r') --lineEnd;
        lines.emplace_back(text.substr(start, lineEnd - start));
        start = end + 1;
    }
    return lines;
}

std::vector<std::string> readLines(const std::filesystem::path& file) { return splitLines(readFile(file)); }

void writeFileAtomically(const std::filesystem::path& file, const std::string& content)
{
    // The temporary lives beside the target so that the final rename stays within one filesystem
    // and replaces the file in one step.
    const auto folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    std::random_device random;
    // A leading dot hides the temporary, and a random number keeps concurrent writers from sharing
    // one name.
    const auto temporary = folder / ("." + file.filename().string() + "." + std::to_string(random()) + ".tmp");
    {
        errno = 0;
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) throw FileError(file, withReason("Cannot create file"));
        out << content;
        out.close(); // flushes: both checked
        if (!out) {
            const std::string what = withReason("Cannot write file");
            std::error_code ignored;
            // The reason is captured before the partial temporary is removed, since the removal
            // could change errno.
            std::filesystem::remove(temporary, ignored);
            throw FileError(file, what);
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    // When the rename fails the target keeps its old content and the temporary is removed.
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        throw FileError(file, "Cannot replace file (" + error.message() + ")");
    }
}

} // namespace talvora
