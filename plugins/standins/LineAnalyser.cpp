/*
 * Checks one program line against a control's dialect and keeps the code and column of the first
 * fault. The Scanner walks the line once: step looks at each character and hands letters to word
 * and digits to number, which consume a whole address and its value. Open brackets are kept on a
 * stack, and address words are kept with their G or M number. After the walk, an unclosed bracket
 * is reported, and then the per-letter rules are checked unless the line is parametric. fail
 * records only the first fault and returns the line's length, which ends the walk.
 */
#include "LineAnalyser.h"

#include <algorithm>
#include <string>
#include <vector>

namespace talvora::standins {

namespace {

bool isUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool isLower(char c) { return c >= 'a' && c <= 'z'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

class Scanner {
public:
    Scanner(const Dialecto& dialect, std::string_view line) : d_(dialect), line_(line) {}

    bool run(ErrorLinea& error)
    {
        // Header lines are accepted whole, with no further checks.
        if (!line_.empty() && (line_[0] == '%' || (d_.macrosFanuc && line_[0] == ':'))) return true; // headers
        // Only a '/' in column 0 skips the block; anywhere else step reads '/' as division.
        size_t i = !line_.empty() && line_[0] == '/' ? 1 : 0;                                        // block skip
        while (i < line_.size() && !failed_) i = step(i);
        // Reported at the column of the innermost bracket still open.
        if (!failed_ && !open_.empty()) fail(err::UnbalancedBrackets, open_.back().second);
        // Parametric lines are exempt from the address rules.
        if (!failed_ && !statement_) checkAddresses();
        error = error_;
        return !failed_;
    }

private:
    size_t step(size_t i)
    {
        char c = line_[i];
        if (isBlank(c)) return i + 1;
        if (c == ';') return semicolon(i);
        if (c == '(' && d_.parentesisComentario) return comment(i);
        if (isLower(c)) return fail(err::LowerCase, i);
        if (isUpper(c)) return word(i);
        if (isDigit(c) || c == '.') return number(i, 1, false);
        switch (c) {
        case '(':
        case '[':
            if (c == '[' && !d_.macrosFanuc) return fail(err::CharacterNotAllowed, i);
            open_.emplace_back(c, i);
            return i + 1;
        case ')':
        case ']':
            if (c == ']' && !d_.macrosFanuc) return fail(err::CharacterNotAllowed, i);
            // A closer must match the latest opener: "[1)" fails at ')'.
            if (open_.empty() || open_.back().first != (c == ')' ? '(' : '[')) return fail(err::UnbalancedBrackets, i);
            open_.pop_back();
            return i + 1;
        case '#':
            if (!d_.macrosFanuc) return fail(err::CharacterNotAllowed, i);
            // "#1" and "#[" are variables; "#A" or a trailing '#' fails.
            if (i + 1 >= line_.size() || !(isDigit(line_[i + 1]) || line_[i + 1] == '['))
                return fail(err::MalformedNumber, i);
            return i + 1;
        case ',': return d_.macrosFanuc ? i + 1 : fail(err::CharacterNotAllowed, i);
        case '+':
        case '-':
            // Doubled signs such as "X--1" fail; a single sign is passed on to the number after
            // it.
            if (i + 1 < line_.size() && (line_[i + 1] == '+' || line_[i + 1] == '-'))
                return fail(err::MalformedNumber, i);
            return i + 1;
        case '=': statement_ = true; return i + 1;
        case '*':
        case '/': return i + 1;
        default: return fail(err::CharacterNotAllowed, i);
        }
    }

    size_t semicolon(size_t i)
    {
        if (d_.puntoYComaFinal) {
            // When ';' ends the block, only blanks may follow it; otherwise everything after it is
            // a comment.
            size_t rest = line_.find_first_not_of(" \t\r\n", i + 1);
            if (rest != std::string_view::npos) return fail(err::MisplacedSemicolon, i);
        }
        return line_.size(); // the rest is a comment, or nothing
    }

    size_t comment(size_t i)
    {
        // The first ')' closes the comment, so "(A(B)C)" leaves "C)", and that ')' then fails as
        // unbalanced.
        size_t close = line_.find(')', i);
        if (close == std::string_view::npos) return fail(err::UnbalancedBrackets, i);
        return close + 1;
    }

    size_t word(size_t i)
    {
        size_t end = i;
        while (end < line_.size() && isUpper(line_[end])) ++end;
        std::string_view run = line_.substr(i, end - i);
        // A run of two or more letters found in the dialect's word list, such as "GOTO", makes the
        // line parametric. Scanning resumes after the run, so its operands are scanned as usual.
        if (run.size() >= 2 && std::find(d_.palabras.begin(), d_.palabras.end(), run) != d_.palabras.end()) {
            statement_ = true;
            return end;
        }
        char address = run[0];
        if (d_.direcciones.find(address) == std::string_view::npos) return fail(err::AddressNotAllowed, i);
        // Letters inside brackets and parameters standing for a value are operands, not addresses.
        const bool operand = !open_.empty() || i == parameterAt_;
        if (!operand) words_.push_back({address, i, -1});
        if (run.size() >= 2) {
            // XP1: the value of X is parameter 1.
            if (d_.parametroComoValor && run[1] == 'P' && address != 'P') {
                // Resumes at the P, which is scanned again as a word of its own, now as an
                // operand, and whose number is then checked.
                parameterAt_ = i + 1;
                return i + 1;
            }
            return fail(err::AddressWithoutValue, i);
        }
        size_t k = i + 1;
        while (k < line_.size() && (line_[k] == ' ' || line_[k] == '\t')) ++k;
        if (k >= line_.size()) return fail(err::AddressWithoutValue, i);
        char next = line_[k];
        if (isDigit(next) || next == '.' || next == '+' || next == '-') {
            // Allowed points: 2 for label addresses, 0 for integer ones, 1 otherwise. "N10.20.3"
            // passes in the 8050 dialects, while "G1.5" fails there because G is an integer
            // address.
            int points = d_.direccionesEtiqueta.find(address) != std::string_view::npos  ? 2
                         : d_.direccionesEnteras.find(address) != std::string_view::npos ? 0
                                                                                         : 1;
            const size_t end = number(k, points, true);
            // Only address words get a code, and code gives -1 for a signed value such as "G-1".
            if (!operand && (address == 'G' || address == 'M')) words_.back().code = code(line_.substr(k, end - k));
            return end;
        }
        // Returns at the '#' or '[' so that step checks it next.
        if (next == '#' || next == '[') return k; // a variable or an expression where the dialect has them
        // Where parentheses group expressions, "X(...)" is an expression value.
        if (!d_.parentesisComentario && next == '(') return k;
        return fail(err::AddressWithoutValue, i);
    }

    // A number: one optional sign (when `signed_`), digits with at most `maxPoints` points.
    size_t number(size_t i, int maxPoints, bool signed_)
    {
        size_t k = i;
        if (signed_ && (line_[k] == '+' || line_[k] == '-')) ++k;
        if (k < line_.size() && (line_[k] == '+' || line_[k] == '-')) return fail(err::MalformedNumber, i);
        if (signed_ && k < line_.size() && (line_[k] == '#' || line_[k] == '[') && d_.macrosFanuc) return k;  // X-#1
        // Returns the column of P and records it, so word treats that P as an operand.
        if (signed_ && k < line_.size() && d_.parametroComoValor && line_[k] == 'P') return parameterAt_ = k; // X-P1
        int digits = 0;
        int integerDigits = 0;
        int points = 0;
        for (; k < line_.size() && (isDigit(line_[k]) || line_[k] == '.'); ++k) {
            if (line_[k] == '.') {
                ++points;
            } else {
                ++digits;
                if (points == 0) ++integerDigits;
            }
        }
        // "X1.2.3" fails on points and "X1234567890" on more than nine integer digits; a lone "."
        // fails for lack of digits.
        if (digits == 0 || points > maxPoints || integerDigits > 9) return fail(err::MalformedNumber, i);
        return k;
    }

    // The whole number a G or an M word names; -1 for any other value.
    static int code(std::string_view digits)
    {
        // Values of more than four digits give -1 and so match no function in the rules.
        if (digits.empty() || digits.size() > 4) return -1;
        int value = 0;
        for (char c : digits) {
            if (!isDigit(c)) return -1;
            value = value * 10 + (c - '0');
        }
        return value;
    }

    bool holdsFunction(std::string_view functions) const
    {
        for (const Word& word : words_) {
            if (word.code < 0) continue;
            const std::string name = word.letter + std::to_string(word.code);
            for (size_t at = functions.find(name); at != std::string_view::npos; at = functions.find(name, at + 1)) {
                const size_t end = at + name.size();
                // A match must be a whole space-separated token, so "G7" is not found inside
                // "G71".
                if ((at == 0 || functions[at - 1] == ' ') && (end == functions.size() || functions[end] == ' '))
                    return true;
            }
        }
        return false;
    }

    bool holdsAnyOf(std::string_view letters) const
    {
        return std::any_of(words_.begin(), words_.end(),
                           [&](const Word& word) { return letters.find(word.letter) != std::string_view::npos; });
    }

    // Each letter bound to some blocks must stand in one of them.
    void checkAddresses()
    {
        for (const Word& word : words_) {
            for (const ReglaDireccion& rule : d_.reglas) {
                if (rule.letra != word.letter || holdsFunction(rule.funciones)) continue;
                if (!rule.ejesExcluidos.empty() && !holdsAnyOf(rule.ejesExcluidos) &&
                    (rule.companeras.empty() || holdsAnyOf(rule.companeras)))
                    continue;
                fail(err::AddressNotInBlock, word.column);
                return;
            }
        }
    }

    size_t fail(int code, size_t column)
    {
        // Later faults keep failed_ set but never replace the first code and column.
        if (!failed_) error_ = {code, static_cast<int>(column)};
        failed_ = true;
        return line_.size();
    }

    const Dialecto& d_;
    std::string_view line_;
    struct Word {
        char letter;
        size_t column;
        int code; // the number of a G or an M word
    };

    // Each open bracket with its column, innermost last.
    std::vector<std::pair<char, size_t>> open_;
    std::vector<Word> words_;
    size_t parameterAt_ = std::string_view::npos; // a "P" that is the value of the address before it
    bool statement_ = false;                      // a parametric line: "=" or a word of the language
    ErrorLinea error_;
    bool failed_ = false;
};

} // namespace

// A fresh Scanner for each line, so no state carries over between lines. error is assigned on
// every call; it describes a fault only when the result is false.
bool AnalizarLinea(const Dialecto& dialecto, std::string_view linea, ErrorLinea& error)
{
    return Scanner(dialecto, linea).run(error);
}

} // namespace talvora::standins
