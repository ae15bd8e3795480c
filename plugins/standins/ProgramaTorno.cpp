/*
 * Rewrites a turning program, line by line, into the text given to the turning interpreter.
 * ProgramaInternoTorno splits the input on newlines, drops "%" lines, strips comments with
 * withoutComments and rewrites tool words with toolWithCorrector. A line with lower-case letters
 * is recorded by its count and emptied, so each output line still matches its counted program
 * line.
 */
#include "ProgramaTorno.h"

#include <algorithm>

namespace talvora::standins {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string withoutComments(std::string_view line, bool parentesisComentario)
{
    // Everything from the first ';' is dropped; with no ';' find gives npos and substr keeps the
    // whole line.
    std::string code(line.substr(0, line.find(';')));
    if (parentesisComentario) {
        for (size_t open; (open = code.find('(')) != std::string::npos;) {
            size_t close = code.find(')', open);
            // An unclosed bracket stops the loop, and the rest of the line stays as it is.
            if (close == std::string::npos) break; // left for the interpreter to refuse
            // Brackets are matched from the first '(' to the first ')' after it, so "(a(b)c)"
            // loses "(a(b)" and leaves "c)", which has no '(' left to remove.
            code.erase(open, close - open + 1);
        }
    }
    return code;
}

// T1.2 -> T1D2: the interpreter takes the corrector from a D word.
std::string toolWithCorrector(const std::string& code)
{
    std::string out;
    out.reserve(code.size());
    for (size_t i = 0; i < code.size(); ++i) {
        out += code[i];
        if (code[i] != 'T') continue;
        size_t digits = i + 1;
        while (digits < code.size() && isDigit(code[digits])) ++digits;
        // The rewrite needs at least one digit after T and a digit after the point: "T1.2" becomes
        // "T1D2", while "T.2", "T1." and "T1" are copied unchanged. Setting i to the point skips
        // it, and the corrector digits are then copied by the loop.
        if (digits > i + 1 && digits + 1 < code.size() && code[digits] == '.' && isDigit(code[digits + 1])) {
            out.append(code, i + 1, digits - i - 1);
            out += 'D';
            i = digits;
        }
    }
    return out;
}

} // namespace

ProgramaTorno ProgramaInternoTorno(std::string_view programa, bool parentesisComentario)
{
    ProgramaTorno result;
    long count = 0;
    while (!programa.empty()) {
        size_t end = programa.find('\n');
        std::string_view line = programa.substr(0, end);
        // A last line without '\n' takes the rest and empties the input, and a final '\n' ends the
        // loop without adding an empty line.
        programa = end == std::string_view::npos ? std::string_view{} : programa.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!line.empty() && line[0] == '%') continue;
        // Only non-"%" lines are counted, so the numbers in lineasMinusculas skip header lines.
        ++count;
        std::string code = withoutComments(line, parentesisComentario);
        if (std::any_of(code.begin(), code.end(), [](char c) { return c >= 'a' && c <= 'z'; })) {
            result.lineasMinusculas.push_back(count);
            code.clear();
        }
        result.texto += toolWithCorrector(code);
        result.texto += '\n';
    }
    return result;
}

} // namespace talvora::standins
