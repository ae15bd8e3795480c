/*
 * Formats doubles from their shortest round-trip decimal digits, taken from std::to_chars. The
 * digits are rounded as text and then rendered with fixed, bounded or general decimals, so "." is
 * the separator whatever the C locale. Parsing uses std::from_chars on the trimmed text, which
 * must be consumed whole.
 */
#include "NumberFormat.h"

#include "Errors.h"
#include "TextHelpers.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <system_error>

namespace talvora {

namespace {

// The value as decimal digits d1 d2 ... dn with the point after `pointPosition` digits
// (which may be negative or beyond the digits), rounded half away from zero to `decimals` decimals.
struct Decimal {
    bool negative = false;
    std::string digits; // no leading zeros unless the value is zero
    // For example, 123.45 has digits "12345" with pointPosition 3, and 0.0012 has digits "12" with
    // pointPosition -2.
    int pointPosition = 0;
};

Decimal shortestDecimal(double value)
{
    Decimal result;
    // signbit also marks -0.0 as negative; render drops the minus whenever the shown value is
    // zero.
    result.negative = std::signbit(value);
    char buffer[64];
    // With no precision given, scientific to_chars gives the shortest text that reads back as the
    // same double. For 0.125 that is "1.25e-01", which gives digits "125" and pointPosition 0.
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
    (void)error;
    const std::string text(buffer, end); // d.ddde+XX
    const size_t e = text.find('e');
    for (size_t i = 0; i < e; ++i)
        if (text[i] != '.') result.digits += text[i];
    result.pointPosition = std::stoi(text.substr(e + 1)) + 1;
    return result;
}

Decimal roundTo(Decimal number, int decimals)
{
    // keep counts the digits from the first one up to the last decimal kept.
    const int keep = number.pointPosition + decimals; // digits kept
    // A negative keep means the first digit lies at least two places past the last decimal kept,
    // so the value rounds to zero.
    if (keep < 0) {
        number.digits = "0";
        number.pointPosition = 1;
        return number;
    }
    if (static_cast<size_t>(keep) >= number.digits.size()) return number;
    // The digits are of the magnitude, so rounding up at 5 rounds halves away from zero. For 2.675
    // to 2 decimals, keep is 3, the next digit is '5', and "267" becomes "268".
    const bool roundUp = number.digits[static_cast<size_t>(keep)] >= '5';
    number.digits.resize(static_cast<size_t>(keep));
    if (roundUp) {
        int i = keep - 1;
        for (; i >= 0; --i) {
            if (number.digits[static_cast<size_t>(i)] == '9') {
                number.digits[static_cast<size_t>(i)] = '0';
            } else {
                ++number.digits[static_cast<size_t>(i)];
                break;
            }
        }
        // Here the carry ran past the first digit. For 9.96 to one decimal, "99" turns into "00",
        // then into "100" with pointPosition 2, which renders as "10.0".
        if (i < 0) {
            number.digits.insert(number.digits.begin(), '1');
            ++number.pointPosition;
        }
    }
    // A keep of 0 with no rounding up leaves no digits, so 0.4 to 0 decimals becomes zero. With
    // rounding up, the carry branch above turns 0.5 into "1".
    if (number.digits.empty()) {
        number.digits = "0";
        number.pointPosition = 1;
    }
    return number;
}

std::string render(const Decimal& number, int minDecimals, int maxDecimals)
{
    auto digitAt = [&](int index) {
        return (index >= 0 && index < static_cast<int>(number.digits.size()))
                   ? number.digits[static_cast<size_t>(index)]
                   : '0';
    };
    std::string integerPart = "0";
    // The integer part starts with "0" so a point at or before the first digit still shows "0".
    // Leading zeros are stripped below.
    for (int i = 0; i < number.pointPosition; ++i) integerPart += digitAt(i);
    std::string fraction;
    for (int i = 0; i < maxDecimals; ++i) {
        // Positions before the first digit or past the last read as '0'. Digits "12" at
        // pointPosition -2 with five decimals give "00120".
        fraction += digitAt(number.pointPosition + i);
    }
    // Trailing zeros are removed only down to minDecimals, so formatFixed keeps all of them and
    // formatUpTo keeps none.
    while (static_cast<int>(fraction.size()) > minDecimals && !fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    const size_t firstNonZero = integerPart.find_first_not_of('0');
    integerPart = firstNonZero == std::string::npos ? "0" : integerPart.substr(firstNonZero);
    const bool isZero = integerPart == "0" && fraction.find_first_not_of('0') == std::string::npos;
    std::string text = (number.negative && !isZero) ? "-" : "";
    text += integerPart;
    if (!fraction.empty()) text += "." + fraction;
    return text;
}

} // namespace

std::string formatFixed(double value, int decimals)
{
    if (!std::isfinite(value)) return std::isnan(value) ? "NAN" : (value > 0 ? "INF" : "-INF");
    return render(roundTo(shortestDecimal(value), decimals), decimals, decimals);
}

std::string formatUpTo(double value, int maxDecimals)
{
    if (!std::isfinite(value)) return formatFixed(value, 0);
    return render(roundTo(shortestDecimal(value), maxDecimals), 0, maxDecimals);
}

std::string formatGeneral(double value)
{
    if (!std::isfinite(value)) return formatFixed(value, 0);
    // This branch also takes -0.0, since it compares equal to 0.
    if (value == 0) return "0";
    Decimal number = shortestDecimal(value);
    // Keep at most 15 significant digits.
    number = roundTo(number, 15 - number.pointPosition);
    while (number.digits.size() > 1 && number.digits.back() == '0') number.digits.pop_back();
    // The 15-digit rounding can carry into a new first digit and raise pointPosition, so the
    // exponent is taken after that rounding.
    const int exponent = number.pointPosition - 1;
    // Outside this range the digits are written as mantissa and exponent: 1e20 gives "1E20" and
    // 0.00000015 gives "1.5E-7".
    if (exponent < -5 || exponent >= 15) {
        std::string text = number.negative ? "-" : "";
        text += number.digits.substr(0, 1);
        if (number.digits.size() > 1) text += "." + number.digits.substr(1);
        return text + "E" + std::to_string(exponent);
    }
    // The number of decimals is exactly the number of digits past the point. 0.0001234 has digits
    // "1234" at pointPosition -3, so it renders with 7 decimals as "0.0001234".
    return render(number, 0, std::max(0, static_cast<int>(number.digits.size()) - number.pointPosition));
}

namespace {

// The whole text (blanks around it and a leading "+" allowed) as a number of type T.
template <typename T>
std::optional<T> parseWhole(std::string_view text)
{
    std::string_view trimmed = trimView(text);
    // from_chars does not accept a leading "+", so it is removed first.
    if (!trimmed.empty() && trimmed.front() == '+') trimmed.remove_prefix(1);
    if (trimmed.empty()) return std::nullopt;
    T value{};
    const char* end = trimmed.data() + trimmed.size();
    const auto [stop, error] = std::from_chars(trimmed.data(), end, value);
    // Leftover text (for example "3.5" read as an int, or "12abc") gives no value, and so does a
    // value out of T's range.
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

} // namespace

std::optional<double> parseNumber(std::string_view text)
{
    const auto value = parseWhole<double>(text);
    // from_chars for double also reads "inf" and "nan"; those are refused here.
    if (value && !std::isfinite(*value)) return std::nullopt;
    return value;
}

std::optional<int> parseInteger(std::string_view text) { return parseWhole<int>(text); }

std::optional<bool> parseBoolean(std::string_view text)
{
    // Whole numbers are tried first, so "2" and "-1" are true. "1.0" is neither a whole number nor
    // one of the words, so it gives no value.
    if (const auto number = parseInteger(text)) return *number != 0;
    const std::string word = trim(text);
    if (iequals(word, "true") || iequals(word, "yes")) return true;
    if (iequals(word, "false") || iequals(word, "no")) return false;
    return std::nullopt;
}

double requireNumber(std::string_view key, std::string_view text)
{
    if (auto value = parseNumber(text)) return *value;
    throw ConversionError(std::string(key), std::string(text));
}

} // namespace talvora
