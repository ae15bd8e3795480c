/*
 * Splits a block's text into Words for the calculator. parseBlock scans from left to right and
 * takes either an assignment Pn=value or an address letter with its value. An assignment's value
 * runs to the next assignment or ELSE outside brackets. An address value is a signed number, a
 * parameter, a bracketed expression, a label or a parameter range. Each helper returns the end of
 * what it recognises, or npos. The words are string_views into the scanned text, so that text must
 * outlive the Block. Block::find returns the first unused word of a letter.
 */
#include "Block.h"

#include "CalcError.h"

#include <cctype>

namespace talvora::fanuc {

namespace {

bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool isUpper(char c) { return c >= 'A' && c <= 'Z'; }

// End of "P<digits>=" starting at `at`, or npos.
size_t assignmentAt(std::string_view text, size_t at)
{
    if (at >= text.size() || text[at] != 'P') return std::string_view::npos;
    size_t i = at + 1;
    while (i < text.size() && isDigit(text[i])) ++i;
    // At least one digit is needed, then '=' right after them: "P12=" gives the index of '=',
    // while "P=" and "P12X" give npos.
    if (i == at + 1 || i >= text.size() || text[i] != '=') return std::string_view::npos;
    return i;
}

// The right-hand side of an assignment runs to the next assignment or ELSE outside brackets.
size_t assignmentValueEnd(std::string_view text, size_t from)
{
    int depth = 0;
    // The scan starts one past from, so the value may itself begin with Pn=. In "P1=P2+1P3=4" the
    // value of P1 is "P2+1". An assignment or ELSE inside brackets does not end the value.
    for (size_t i = from; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '(')
            ++depth;
        else if (c == ')')
            --depth;
        else if (depth == 0 && i > from &&
                 (assignmentAt(text, i) != std::string_view::npos || text.substr(i).starts_with("ELSE")))
            return i;
    }
    return text.size();
}

// A signed number, parameter or bracketed expression. Returns its end, or npos when none starts here.
size_t valueEnd(std::string_view text, size_t at)
{
    size_t i = at;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (i >= text.size()) return std::string_view::npos;
    // A bracketed value ends at its matching ')'. One that is never closed gives npos.
    if (text[i] == '(') {
        int depth = 0;
        for (; i < text.size(); ++i) {
            if (text[i] == '(')
                ++depth;
            else if (text[i] == ')' && --depth == 0)
                return i + 1;
        }
        return std::string_view::npos;
    }
    if (text[i] == 'P') {
        const size_t start = ++i;
        while (i < text.size() && isDigit(text[i])) ++i;
        return i == start ? std::string_view::npos : i;
    }
    const size_t start = i;
    while (i < text.size() && (isDigit(text[i]) || text[i] == '.')) ++i;
    return i == start ? std::string_view::npos : i;
}

// A jump target whose numbers are held in parameters: "P13.P14", parts separated by points, each
// a number or P and digits.
size_t rangeWithParametersEnd(std::string_view text, size_t at)
{
    size_t i = at;
    while (true) {
        // At "P13.P14X5" the loop takes P13, the point and P14, then stops at X and returns its
        // index. "10.12.3" is taken whole as well.
        if (i < text.size() && text[i] == 'P') ++i;
        const size_t digits = i;
        while (i < text.size() && isDigit(text[i])) ++i;
        if (i == digits || i >= text.size() || text[i] != '.') return i;
        ++i;
    }
}

} // namespace

Word* Block::find(char letter)
{
    // Used words are skipped, so once the first X is marked used, a second find('X') reaches the
    // next X.
    for (Word& word : *this)
        if (word.letter == letter && !word.used) return &word;
    return nullptr;
}

int parseBlock(std::string_view body, Block& block)
{
    block.count = 0;
    size_t i = 0;
    while (i < body.size()) {
        // A ';' is accepted only as the last character. Anywhere else it fails the upper-case test
        // and gives Syntax.
        if (body[i] == ';' && i + 1 == body.size()) break;
        // The count is checked before a slot is filled, so at most 48 words fit and a 49th gives
        // Syntax.
        if (block.count == Block::MaxWords) return err::Syntax;
        Word& word = block.words[block.count];
        word = Word{0, false, false, -1, {}};
        const char letter = body[i];
        // An '=' that does not follow Pn has a code of its own, MisplacedEquals.
        if (!isUpper(letter)) return body[i] == '=' ? err::MisplacedEquals : err::Syntax;
        if (const size_t equals = assignmentAt(body, i); equals != std::string_view::npos) {
            int destination = 0;
            for (size_t d = i + 1; d < equals; ++d) {
                // The destination must stay within 999: "P1000=" gives Syntax. Leading zeros are
                // allowed, so "P007=" assigns to 7.
                destination = destination * 10 + (body[d] - '0');
                if (destination > 999) return err::Syntax;
            }
            const size_t end = assignmentValueEnd(body, equals + 1);
            // Only "Pn=" with nothing after it can leave the value empty.
            if (end == equals + 1) return err::Syntax;
            word.letter = '=';
            word.parameter = destination;
            word.value = body.substr(equals + 1, end - equals - 1);
            ++block.count;
            i = end;
            continue;
        }
        word.letter = letter;
        size_t at = i + 1;
        // The U of XU and the W of ZW mark the word as incremental and are not part of its value.
        if ((letter == 'X' && at < body.size() && body[at] == 'U') ||
            (letter == 'Z' && at < body.size() && body[at] == 'W')) {
            word.incremental = true;
            ++at;
        }
        size_t end;
        // After N, a P followed by a digit starts a parameter range such as "P13.P14". An
        // upper-case letter or '_' starts a label such as "LOOP". Anything else must be an
        // ordinary value.
        if (letter == 'N' && at + 1 < body.size() && body[at] == 'P' && isDigit(body[at + 1])) {
            end = rangeWithParametersEnd(body, at);
        } else if (letter == 'N' && at < body.size() && (isUpper(body[at]) || body[at] == '_')) {
            end = at; // a label
            while (end < body.size() && (isUpper(body[end]) || body[end] == '_')) ++end;
        } else {
            end = valueEnd(body, at);
            // A letter with no value after it, such as a bare "G", is a syntax error.
            if (end == std::string_view::npos) return err::Syntax;
        }
        word.value = body.substr(at, end - at);
        ++block.count;
        i = end;
    }
    return 0;
}

} // namespace talvora::fanuc
