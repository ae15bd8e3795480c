/*
 * Evaluates a part-program expression by reading each bracket level into a flat list of number and
 * operator tokens, recursing at every "(" so inner brackets are reduced first. A function is
 * applied to the single value that follows it as soon as that value is read. The binary operators
 * and NOT left in a bracket are then reduced in passes that follow the order of Op, each left to
 * right. Each function and binary result is rounded to the 0.0001 step, and every failure throws
 * CalcError.
 */
#include "Expression.h"

#include "CalcError.h"

#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace talvora::fanuc {

namespace {

// Trigonometric functions take and return degrees, so SIN30 divides 30 by this to get radians, and
// ASIN multiplies its radian result by it.
constexpr double DegreesPerRadian = 180.0 / std::numbers::pi;

// Operators in the order of their reduction passes.
enum class Op : std::uint8_t {
    Fup,
    Exp,
    Asin,
    Acos,
    Atan,
    Sin,
    Cos,
    Tan,
    Abs,
    Sqrt,
    Round,
    Fix,
    Mul,
    Div,
    Sub,
    Add,
    Eq,
    Ne,
    Gt,
    Ge,
    Lt,
    Le,
    Not,
    And,
    Or,
    Xor,
    Count
};

struct Name {
    std::string_view text;
    Op op;
};

// Longer names first where one begins another (ASIN before SIN is not needed: the scan starts at
// the letter, so SIN can never be found inside ASIN).
constexpr std::array<Name, 22> Names{{
    {"FUP", Op::Fup}, {"EXP", Op::Exp}, {"ASIN", Op::Asin}, {"ACOS", Op::Acos}, {"ATAN", Op::Atan},   {"SIN", Op::Sin},
    {"COS", Op::Cos}, {"TAN", Op::Tan}, {"ABS", Op::Abs},   {"SQRT", Op::Sqrt}, {"ROUND", Op::Round}, {"FIX", Op::Fix},
    {"EQ", Op::Eq},   {"NE", Op::Ne},   {"GT", Op::Gt},     {"GE", Op::Ge},     {"LT", Op::Lt},       {"LE", Op::Le},
    {"NOT", Op::Not}, {"AND", Op::And}, {"OR", Op::Or},     {"XOR", Op::Xor},
}};

// The names up to FIX are unary functions except EXP, a binary power operator written between its
// operands as in 2EXP3; NOT is the only unary operator kept as a token until reduction.
bool isUnary(Op op) { return (op <= Op::Fix && op != Op::Exp) || op == Op::Not; }

struct Token {
    bool isNumber;
    Op op;
    double value;
};

[[noreturn]] void syntaxError() { throw CalcError{err::Syntax}; }

double applyUnary(Op op, double v)
{
    switch (op) {
    // FUP truncates and adds one, so 2.3 gives 3, 2 gives 3 and -1.5 gives 0.
    case Op::Fup: return std::trunc(v) + 1;
    case Op::Asin:
    case Op::Acos:
        if (v < -1 || v > 1) throw CalcError{err::Unexpected};
        return (op == Op::Asin ? std::asin(v) : std::acos(v)) * DegreesPerRadian;
    case Op::Atan: return std::atan(v) * DegreesPerRadian;
    case Op::Sin: return std::sin(v / DegreesPerRadian);
    case Op::Cos: return std::cos(v / DegreesPerRadian);
    case Op::Tan: return std::tan(v / DegreesPerRadian);
    case Op::Abs: return std::fabs(v);
    case Op::Sqrt:
        if (v < 0) throw CalcError{err::NegativeRoot};
        return std::sqrt(v);
    case Op::Round: return std::round(v);
    case Op::Fix: return std::trunc(v);
    case Op::Not: return v == 0 ? 1 : 0;
    default: syntaxError();
    }
}

std::int64_t asInteger(double v)
{
    // The negated comparison also throws on NaN, and the bound keeps the value inside the int64_t
    // range before the cast.
    if (!(std::fabs(v) < 9.0e18)) throw CalcError{err::Unexpected};
    return static_cast<std::int64_t>(std::trunc(v));
}

double applyBinary(Op op, double a, double b)
{
    switch (op) {
    case Op::Exp: {
        // The exponent is truncated and must lie in 0..1000; the power is repeated multiplication,
        // so 2EXP3 gives 8 and 2EXP0.9 gives 1.
        const std::int64_t times = asInteger(b);
        if (times < 0 || times > 1000) throw CalcError{err::Unexpected};
        double result = 1;
        for (std::int64_t i = 0; i < times; ++i) result *= a;
        return result;
    }
    case Op::Mul: return a * b;
    case Op::Div:
        if (b == 0) throw CalcError{err::Unexpected};
        return a / b;
    case Op::Sub: return a - b;
    case Op::Add: return a + b;
    case Op::Eq: return a == b;
    case Op::Ne: return a != b;
    case Op::Gt: return a > b;
    case Op::Ge: return a >= b;
    case Op::Lt: return a < b;
    case Op::Le: return a <= b;
    // Logic operators work bitwise on the truncated integers, so 6AND3 gives 2, while comparisons
    // give only 1 or 0.
    case Op::And: return static_cast<double>(asInteger(a) & asInteger(b));
    case Op::Or: return static_cast<double>(asInteger(a) | asInteger(b));
    case Op::Xor: return static_cast<double>(asInteger(a) ^ asInteger(b));
    default: syntaxError();
    }
}

class Evaluator {
public:
    Evaluator(std::string_view text, const ExpressionContext& context) : text_(text), context_(context) {}

    double run()
    {
        const double value = bracket(false);
        if (pos_ != text_.size()) syntaxError();
        return value;
    }

private:
    bool atEnd() const { return pos_ >= text_.size(); }
    char peek() const { return atEnd() ? '\0' : text_[pos_]; }

    // Reads up to the closing bracket (or the end of the text at the outer level) and reduces it.
    double bracket(bool closed)
    {
        std::vector<Token> tokens;
        while (true) {
            if (atEnd()) {
                // A bracket opened by "(" must be closed before the text ends, and a ")" at the
                // outer level has no partner; both are syntax errors.
                if (closed) syntaxError();
                break;
            }
            if (peek() == ')') {
                if (!closed) syntaxError();
                ++pos_;
                break;
            }
            // Tokens alternate: after a number an operator is read, otherwise a value or NOT, so
            // "3*-2" reads 3, "*", then -2 as one signed value.
            const bool valueExpected = tokens.empty() || !tokens.back().isNumber;
            if (!valueExpected)
                tokens.push_back({false, binaryOperator(), 0});
            else if (peek() == 'N' && text_.substr(pos_).starts_with("NOT")) {
                // NOT is reduced after the comparisons, so it stays a token until its pass.
                pos_ += 3;
                tokens.push_back({false, Op::Not, 0});
            } else
                tokens.push_back({true, Op::Count, value()});
        }
        return reduce(tokens);
    }

    // A value: a signed number, a parameter, R/X/Z, a bracket, or a unary function applied to one.
    double value()
    {
        if (atEnd()) syntaxError();
        char c = peek();
        // A sign binds only to the value right after it, before any binary operator, so -2*3 is
        // (-2)*3.
        if (c == '+' || c == '-') {
            ++pos_;
            const double v = value();
            return c == '-' ? -v : v;
        }
        if (c == '(') {
            ++pos_;
            return bracket(true);
        }
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '.') return number();
        if (c == '=') throw CalcError{err::MisplacedEquals};
        if (std::isupper(static_cast<unsigned char>(c))) {
            // A function takes only the next value, so SIN30+1 is SIN(30) plus 1, and its result
            // is rounded at once.
            if (const Name* name = matchName(); name && isUnary(name->op) && name->op != Op::Not) {
                pos_ += name->text.size();
                return roundToStep(applyUnary(name->op, value()));
            }
            // The letter is consumed before the switch, so parameter() and number() start at the
            // digits after P or K.
            ++pos_;
            switch (c) {
            case 'P': return parameter();
            case 'K': return number();
            case 'R': return context_.xDivisor;
            case 'X': return context_.currentX;
            case 'Z': return context_.currentZ;
            default: break;
            }
        }
        syntaxError();
    }

    Op binaryOperator()
    {
        const char c = peek();
        ++pos_;
        switch (c) {
        case '*': return Op::Mul;
        case '/': return Op::Div;
        case '-': return Op::Sub;
        case '+': return Op::Add;
        case '=': throw CalcError{err::MisplacedEquals};
        default: break;
        }
        --pos_;
        const Name* name = matchName();
        // A name in operator position must be a binary operator such as EQ or AND; a function name
        // or an unknown letter is a syntax error.
        if (!name || isUnary(name->op)) syntaxError();
        pos_ += name->text.size();
        return name->op;
    }

    const Name* matchName() const
    {
        const std::string_view rest = text_.substr(pos_);
        if (rest.empty()) return nullptr;
        for (const Name& name : Names)
            if (name.text[0] == rest[0] && rest.starts_with(name.text)) return &name;
        return nullptr;
    }

    double number()
    {
        const size_t start = pos_;
        double value = 0;
        bool digits = false;
        while (std::isdigit(static_cast<unsigned char>(peek()))) {
            value = value * 10 + (peek() - '0');
            ++pos_;
            digits = true;
        }
        if (peek() == '.') {
            ++pos_;
            double scale = 0.1;
            while (std::isdigit(static_cast<unsigned char>(peek()))) {
                value += (peek() - '0') * scale;
                scale /= 10;
                ++pos_;
                digits = true;
            }
        }
        // A lone "." has no digits and is rejected, while "5." and ".5" are accepted.
        if (!digits || pos_ == start) syntaxError();
        return value;
    }

    double parameter()
    {
        int index = 0;
        bool digits = false;
        while (std::isdigit(static_cast<unsigned char>(peek()))) {
            index = index * 10 + (peek() - '0');
            // The index is checked as each digit is added, so an out-of-range index fails before
            // its digits can overflow the int.
            if (index >= ParameterCount) syntaxError();
            ++pos_;
            digits = true;
        }
        if (!digits) syntaxError();
        if (peek() == '=') throw CalcError{err::MisplacedEquals};
        return context_.parameters.get(index);
    }

    double reduce(std::vector<Token>& tokens)
    {
        // An empty bracket, or one ending in an operator as in "(1+)", is a syntax error.
        if (tokens.empty() || !tokens.back().isNumber) syntaxError();
        const auto at = [&](size_t i) { return tokens.begin() + static_cast<std::ptrdiff_t>(i); };
        // Passes start at EXP because functions were already applied while reading values; within
        // a bracket every * is reduced before any /, so 8/2*2 gives 8/4 = 2.
        for (int pass = static_cast<int>(Op::Exp); pass < static_cast<int>(Op::Count); ++pass) {
            const Op op = static_cast<Op>(pass);
            if (op != Op::Not && isUnary(op)) continue;
            for (size_t i = 0; i + 1 < tokens.size();) {
                const bool match = !tokens[i].isNumber && tokens[i].op == op && tokens[i + 1].isNumber;
                // NOT reduces only where no number stands before it, replacing itself and its
                // operand with 1 or 0.
                if (match && op == Op::Not && (i == 0 || !tokens[i - 1].isNumber)) {
                    tokens[i] = {true, Op::Count, applyUnary(op, tokens[i + 1].value)};
                    tokens.erase(at(i + 1));
                    // Scanning restarts at the first token after each reduction, so a pass runs
                    // until nothing matches and 10-2-3 reduces as (10-2)-3 = 5.
                    i = 0;
                } else if (match && op != Op::Not && i > 0 && tokens[i - 1].isNumber) {
                    tokens[i - 1].value = roundToStep(applyBinary(op, tokens[i - 1].value, tokens[i + 1].value));
                    tokens.erase(at(i), at(i + 2));
                    i = 0;
                } else {
                    ++i;
                }
            }
        }
        // Anything other than a single number left over, such as an operator without a left
        // operand, is a syntax error.
        if (tokens.size() != 1) syntaxError();
        return tokens.front().value;
    }

    std::string_view text_;
    const ExpressionContext& context_;
    size_t pos_ = 0;
};

} // namespace

double roundToStep(double value)
{
    // For example 1.23456 becomes round(12345.6) = 12346, divided by 10000, that is 1.2346.
    const double scaled = std::round(value * 10000.0);
    return scaled / 10000.0;
}

double evaluateExpression(std::string_view text, const ExpressionContext& context)
{
    // An empty expression is a syntax error, not zero.
    if (text.empty()) throw CalcError{err::Syntax};
    return Evaluator(text, context).run();
}

} // namespace talvora::fanuc
