/*
 * Rewrites one cleaned FANUC block into the internal dialect and reports any error found in it. G
 * codes are renumbered or removed first, which may drop the block's axis words and set the
 * single-pass cycle. One scan of that text then sets flags that choose the later rewrites: macro
 * characters, comma words, GOTO, M98P and M99, and the F of a bare G33. Errors are stored in
 * result.error rather than thrown; a later check overwrites an earlier code, except the G33 check,
 * which keeps one already set.
 */
#include "FanucTranslation.h"

#include "CalcError.h"
#include "Program.h"

#include <cctype>

namespace talvora::fanuc {

namespace {

bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool isLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

// Internal code of a FANUC G code: -1 removes it, -2 removes it with its X, Y, Z, I, J and K words.
int translateCode(int code, int& singlePassCycle)
{
    // Codes 60 to 69 not listed are removed and any other unlisted code is kept, so G50 becomes
    // G92, G65 disappears and G1 stays G1; G90, G92 and G94 also record their cycle in
    // singlePassCycle.
    switch (code) {
    case 11:
    case 22:
    case 23:
    case 25:
    case 26:
    case 27:
    case 29:
    case 30:
    case 31:
    case 37: return -1;
    case 39: return -2;
    case 20: return 70;
    case 21: return 71;
    case 28: return 74;
    case 32: return 33;
    case 50: return 92;
    case 70: return 72; // finishing: becomes a block range
    case 71: return 68; // stock removal in turning
    case 72: return 69; // stock removal in facing
    case 73: return 66; // pattern repeating
    case 74: return 83; // face peck drilling
    case 75: return 88; // grooving
    case 76: return 86; // multiple threading
    case 83:
    case 84:
    case 86: return 830; // drilling family
    case 90: singlePassCycle = 20; return 20;
    case 92: singlePassCycle = 21; return 21;
    case 94: singlePassCycle = 24; return 24;
    case 98: return 94;
    case 99: return 95;
    default: return code >= 60 && code <= 69 ? -1 : code;
    }
}

// The G codes of the block, rewritten.
std::string translateGCodes(std::string_view text, int& singlePassCycle, bool& dropAxisWords)
{
    std::string out;
    out.reserve(text.size() + 8);
    for (size_t i = 0; i < text.size();) {
        // Only a "G" directly followed by a digit starts a code; every other character is copied
        // unchanged.
        const bool address = text[i] == 'G' && i + 1 < text.size() && isDigit(text[i + 1]);
        if (!address) {
            out += text[i++];
            continue;
        }
        size_t end = i + 1;
        int code = 0;
        while (end < text.size() && isDigit(text[end]) && code < 100000) code = code * 10 + (text[end++] - '0');
        if (end < text.size() && text[end] == '.') { // G10.1 and the like: kept as written
            out.append(text.substr(i, end - i));
            i = end;
            continue;
        }
        const int internal = translateCode(code, singlePassCycle);
        // For example "G39X1.0I2" yields no G word here, and the caller then drops X1.0 and I2 as
        // well.
        if (internal == -2) dropAxisWords = true;
        if (internal >= 0) {
            out += 'G';
            out += std::to_string(internal);
        }
        i = end;
    }
    return out;
}

// Removes the words of the given letters (and their values).
std::string dropWords(const std::string& text, std::string_view letters)
{
    std::string out;
    for (size_t i = 0; i < text.size();) {
        // A listed letter right after another letter belongs to a longer word and is kept.
        if (letters.find(text[i]) == std::string_view::npos || (i > 0 && isLetter(text[i - 1]))) {
            out += text[i++];
            continue;
        }
        size_t end = i + 1;
        // An incremental U or W written right after the letter, as in "XU1.5", goes with it, and
        // '#' counts as a value character so macro variables are removed too.
        if (end < text.size() && (text[end] == 'U' || text[end] == 'W')) ++end;
        while (end < text.size() &&
               (isDigit(text[end]) || text[end] == '.' || text[end] == '-' || text[end] == '+' || text[end] == '#'))
            ++end;
        i = end;
    }
    return out;
}

bool containsOtherAddress(std::string_view text)
{
    static constexpr std::string_view Addresses = "XYZIJKFSTMGRDPC";
    for (char c : text)
        if (Addresses.find(c) != std::string_view::npos) return true;
    return false;
}

void replaceAll(std::string& text, std::string_view from, std::string_view to)
{
    // The search resumes after the inserted text, so a replacement that contains the searched text
    // is not scanned again.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

} // namespace

Translation translateFanuc(std::string_view cleaned)
{
    Translation result;
    bool dropAxisWords = false;
    std::string text = translateGCodes(cleaned, result.singlePassCycle, dropAxisWords);
    if (dropAxisWords) text = dropWords(text, "XYZIJK");

    // One look at the characters decides which of the rewrites below can apply.
    bool comma = false, letterO = false, letterM = false, letterA = false, macro = false, doubledSign = false;
    for (size_t i = 0; i < text.size(); ++i) {
        switch (text[i]) {
        case ',': comma = true; break;
        case 'O': letterO = true; break;
        case 'M': letterM = true; break;
        case 'A': letterA = true; break;
        case '#':
        case '[':
        case ']': macro = true; break;
        case '+':
        case '-': doubledSign = doubledSign || (i > 0 && text[i - 1] == text[i]); break;
        default: break;
        }
    }
    if (doubledSign) result.error = err::Syntax;
    if (letterO) {
        const std::string_view body = afterBlockNumber(text);
        const bool jumpLine = text.find("GOTO") != std::string::npos || text.find("DO") != std::string::npos;
        // A block whose body starts with a program number such as "O100" may hold no other
        // address, so "O100G1" is a syntax error unless the block also contains GOTO or DO.
        if (!jumpLine && body.size() > 1 && body[0] == 'O' && isDigit(body[1]) && containsOtherAddress(body.substr(1)))
            result.error = err::Syntax;
    }
    if (macro)
        for (char& c : text) {
            if (c == '#')
                c = 'P';
            else if (c == '[')
                c = '(';
            else if (c == ']')
                c = ')';
        }

    if (letterA) {
        // ",A" is the angle of the block: meaningless together with an incremental word.
        const bool incremental = text.find("XU") != std::string::npos || text.find("ZW") != std::string::npos;
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] != 'A' || (i > 0 && isLetter(text[i - 1]))) continue;
            const bool word =
                i + 1 < text.size() && (isDigit(text[i + 1]) || text[i + 1] == '.' || text[i + 1] == '-' ||
                                        text[i + 1] == '+' || text[i + 1] == 'P' || text[i + 1] == '(');
            if (!word) continue;
            // So "X10,A30" is accepted, while "A30" without the comma, or ",A30" in a block with
            // XU or ZW, sets the angle error.
            if (i == 0 || text[i - 1] != ',' || incremental) result.error = err::AngleMisused;
        }
    }
    if (comma) {
        // These run after the G codes were translated, so the G39 and G36 inserted here are kept
        // as written rather than removed by translateCode.
        replaceAll(text, ",C", "G39R");
        replaceAll(text, ",R", "G36R");
        replaceAll(text, ",A", "A");
    }
    // translateCode removes G25 and turns G20 into G70, so here G25 and G20 stand only for GOTO
    // and M98.
    if (letterO) replaceAll(text, "GOTO", "G25N");
    if (letterM) {
        replaceAll(text, "M98P", "G20N");
        replaceAll(text, "M99", "G24");
    }

    const size_t thread = text.find("G33");
    // G33, which a FANUC G32 has also become, counts only when no digit follows it, so G330 of the
    // drilling family does not match.
    if (thread != std::string::npos && (thread + 3 >= text.size() || !isDigit(text[thread + 3]))) {
        size_t feed = std::string::npos;
        for (size_t i = 0; i < text.size(); ++i)
            if (text[i] == 'F' && (i == 0 || !isLetter(text[i - 1])) && i + 1 < text.size() && !isLetter(text[i + 1]))
                feed = i;
        if (feed == std::string::npos)
            result.error = result.error ? result.error : err::G33WithoutF;
        else
            text[feed] = 'K';
    }
    result.text = std::move(text);
    return result;
}

} // namespace talvora::fanuc
