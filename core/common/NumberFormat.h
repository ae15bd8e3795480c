#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace talvora {

// Number texts with "." as the decimal separator whatever the user's locale. Halves round away from
// zero on the shortest decimal text of the value, so 0.125 gives "0.13" with two decimals.

// Fixed decimals: formatFixed(v, 3) is "%.3f", formatFixed(v, 5) is "0.00000".
std::string formatFixed(double value, int decimals);
// Up to `maxDecimals` decimals, trailing zeros and a bare point dropped: formatUpTo(v, 5) is "0.#####".
std::string formatUpTo(double value, int maxDecimals);
// The general form: shortest text with up to 15 significant digits, no trailing zeros.
std::string formatGeneral(double value);

// Blanks around the number are allowed; anything else that is not part of the number is not.
std::optional<double> parseNumber(std::string_view text);
std::optional<int> parseInteger(std::string_view text);
// Settings flags as the suite writes them ("0"/"1", "True"/"False") and as people type them ("yes"/"no"),
// without regard to case; any whole number other than 0 is true. Other texts give no value.
std::optional<bool> parseBoolean(std::string_view text);
// As parseNumber, but a text that is not a number throws ConversionError naming `key`.
double requireNumber(std::string_view key, std::string_view text);

} // namespace talvora
