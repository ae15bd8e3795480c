/*
 * Turns program text into Program lines. loadFanucProgram splits the text at line feeds, drops a
 * trailing CR, skips "%" and ":" lines and runs each other line through cleanFanucLine.
 * cleanFanucLine strips comments, blanks and skipped text, rejects a misplaced semicolon and
 * lower-case addresses, and puts X or Z before free U and W. The first error stops the load and
 * reports the line it belongs to. loadInternalProgram only removes blanks and appends its lines
 * untranslated.
 */
#include "ProgramLoader.h"

#include "CalcError.h"

#include <cctype>

namespace talvora::fanuc {

namespace {

bool isLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0 || c == '_'; }

// The head of a block: blanks and an optional N number. A "/" there skips the block; a "/" further
// on is a division.
bool isBlockSkip(std::string_view text, size_t slash)
{
    size_t i = 0;
    while (i < slash && (text[i] == ' ' || text[i] == '\t')) ++i;
    if (i < slash && text[i] == 'N') {
        ++i;
        while (i < slash && (std::isdigit(static_cast<unsigned char>(text[i])) || text[i] == ' ' || text[i] == '\t'))
            ++i;
    }
    return i == slash;
}

bool holdsLowerCaseWord(std::string_view text)
{
    static constexpr std::string_view Letters = "xzupwqrfstmndikog";
    for (char c : text)
        if (c >= 'a' && c <= 'z' && Letters.find(c) != std::string_view::npos) return true;
    return false; // "goto", "then" and "if" all hold one of the letters above
}

// U and W are addresses only where no letter stands before or after them (not in SUB, FUP...).
std::string incrementalWords(const std::string& text)
{
    // A line holding G72 to G75 keeps its U and W as they are.
    for (size_t at = text.find("G7"); at != std::string::npos; at = text.find("G7", at + 2))
        if (at + 2 < text.size() && text[at + 2] >= '2' && text[at + 2] <= '5') return text;
    std::string out;
    out.reserve(text.size() + 4);
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == 'U' || c == 'W') {
            const bool letterBefore = i > 0 && isLetter(text[i - 1]);
            const bool letterAfter = i + 1 < text.size() && isLetter(text[i + 1]);
            // The address gets an X or Z in front: "U5" becomes "XU5", while the U in "SUB" stays
            // alone.
            if (!letterBefore && !letterAfter) out += c == 'U' ? 'X' : 'Z';
        }
        out += c;
    }
    return out;
}

} // namespace

int cleanFanucLine(std::string_view raw, std::string& cleaned)
{
    const size_t semicolon = raw.find(';');
    // A ";" is accepted only as the last character: "G0X1;" passes, "G0;X1" fails.
    if (semicolon != std::string_view::npos && semicolon + 1 != raw.size()) return err::MisplacedSemicolon;

    std::string text;
    text.reserve(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        if (c == '(') { // a comment runs to the first ")"
            const size_t close = raw.find(')', i);
            // An unclosed "(" drops the rest of the line.
            if (close == std::string_view::npos) break;
            i = close;
            continue;
        }
        if (c == ';' || c == '$') break;
        // The text gathered so far stays, so a skipped "N20/X5" keeps "N20".
        if (c == '/' && isBlockSkip(raw, i)) break;
        if (c == ' ' || c == '\t') continue;
        text += c;
    }
    // This runs after comments are removed, so lower case inside a comment is allowed.
    if (holdsLowerCaseWord(text)) return err::LowerCase;
    cleaned = text.empty() ? std::string(1, ';') : incrementalWords(text);
    return 0;
}

LoadError loadFanucProgram(std::string_view text, Program& program)
{
    int counted = 0;
    bool first = true;
    std::string cleaned;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view raw = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        if (!raw.empty() && (raw[0] == '%' || raw[0] == ':')) continue;
        if (raw.empty()) {
            if (!first) return {err::EmptyLine, counted + 1};
            // Only an empty line seen before any appended line gets here.
            raw = ";";
        }
        first = false;
        if (const int code = cleanFanucLine(raw, cleaned)) return {code, counted + 1};
        program.append(++counted, cleaned);
    }
    return {};
}

void loadInternalProgram(std::string_view text, Program& program, int firstLineCount)
{
    int count = firstLineCount;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view raw = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        std::string cleaned;
        for (char c : raw)
            if (c != ' ' && c != '\t' && c != '\r') cleaned += c;
        // An empty line still takes a number, as ";", so the numbering stays consecutive.
        program.append(count++, cleaned.empty() ? std::string(1, ';') : std::move(cleaned), false);
    }
}

} // namespace talvora::fanuc
