/*
 * Tests number formatting and parsing that ignore the locale. formatFixed gives a set number of
 * decimals, and formatUpTo drops trailing zeros. formatGeneral uses at most 15 significant digits
 * and an "E" exponent. parseNumber, parseInteger and requireNumber accept only a whole number
 * text.
 */
#include "common/Errors.h"
#include "common/NumberFormat.h"

#include <gtest/gtest.h>

#include <clocale>

using namespace talvora;

struct FormatCase {
    double value;
    std::string fixed3, fixed5, upTo5, general;
};

TEST(NumberFormat, FormatsTheFourFormsIndependentlyOfTheLocale)
{
    // A locale with a decimal comma must not change anything.
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    // A value that rounds to zero loses its sign: -0.0000004 gives "0.000" and "0", while
    // formatGeneral keeps "-4E-7".
    const FormatCase cases[] = {
        {70, "70.000", "70.00000", "70", "70"},
        {-120.5, "-120.500", "-120.50000", "-120.5", "-120.5"},
        {10.05, "10.050", "10.05000", "10.05", "10.05"},
        {0.1 + 0.2, "0.300", "0.30000", "0.3", "0.3"},
        {0.125, "0.125", "0.12500", "0.125", "0.125"},
        {0.0005, "0.001", "0.00050", "0.0005", "0.0005"},
        {-0.0000004, "0.000", "0.00000", "0", "-4E-7"},
        {2.000004, "2.000", "2.00000", "2", "2.000004"},
        {99.9999999, "100.000", "100.00000", "100", "99.9999999"},
        {1234567.123456789, "1234567.123", "1234567.12346", "1234567.12346", "1234567.12345679"},
        {1e20, "100000000000000000000.000", "100000000000000000000.00000", "100000000000000000000", "1E20"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(formatFixed(c.value, 3), c.fixed3);
        EXPECT_EQ(formatFixed(c.value, 5), c.fixed5);
        EXPECT_EQ(formatUpTo(c.value, 5), c.upTo5);
        EXPECT_EQ(formatGeneral(c.value), c.general);
    }
    EXPECT_EQ(formatFixed(0.125, 2), "0.13"); // halves round away from zero
    EXPECT_EQ(formatFixed(-0.125, 2), "-0.13");
    // The C locale is set back so later tests in the same process do not run under the comma
    // locale.
    std::setlocale(LC_ALL, "C");
}

TEST(NumberFormat, ParsesOnlyWholeNumbers)
{
    EXPECT_EQ(parseNumber(" 12.5 "), 12.5);
    EXPECT_EQ(parseNumber("+3"), 3.0);
    EXPECT_EQ(parseNumber("-1e3"), -1000.0);
    // Blanks around the number are allowed. Any other character, an empty text, nan and inf give
    // no value.
    for (const char* bad : {"", " ", "1,5", "12a", "abc", "1.2.3", "nan", "inf"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(parseNumber(bad), std::nullopt);
    }
    EXPECT_EQ(parseInteger("-7"), -7);
    EXPECT_EQ(parseInteger("7.0"), std::nullopt);
    // A whole number beyond the int range is refused rather than cut down.
    EXPECT_EQ(parseInteger("99999999999"), std::nullopt);
}

TEST(NumberFormat, RequireNumberNamesKeyAndValue)
{
    try {
        requireNumber("LimiteMaquina", "12x");
        FAIL() << "no error";
    } catch (const ConversionError& error) {
        EXPECT_EQ(error.key(), "LimiteMaquina");
        EXPECT_EQ(error.value(), "12x");
        EXPECT_NE(std::string(error.what()).find("LimiteMaquina"), std::string::npos);
    }
}
