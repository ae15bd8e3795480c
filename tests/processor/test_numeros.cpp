// Coordinates of the work file: the exact form the calculators write, and nothing else.
#include <gtest/gtest.h>

#include "numeros.h"

namespace talvora::proc {
namespace {

TEST(Numeros, CoordinatesAreCutAfterFourDecimalsThroughSinglePrecision)
{
    struct {
        const char* texto;
        bool valido;
        int32_t unidades;
    } casos[] = {
        {"   12.3456", true, 123456},
        {"-0.0001", true, -1},
        {"0.0001", true, 1},
        {"1.23456789", true, 12345}, // cut, not rounded
        {"-7.99999", true, -79999},
        {"2.0001", true, 20000}, // single precision loses the last unit here
        {"150000.0000", true, 1500000000},
        {"-199999.9999", false, 0}, // beyond 200 m: out of range
        {"10", false, 0},           // no decimal point
        {"10.000", false, 0},       // fewer than four decimals
        {"1.0000x", false, 0},
        {"1e5", false, 0},
        {"", false, 0},
        {"-", false, 0},
        {"9999999999.0000", false, 0}, // out of range
        {"214748.3647", false, 0},
    };
    for (const auto& c : casos) {
        std::string_view resto = c.texto;
        int32_t unidades = 0;
        EXPECT_EQ(leer_cota(resto, unidades), c.valido) << c.texto;
        if (c.valido) {
            EXPECT_EQ(unidades, c.unidades) << c.texto;
        }
    }
}

TEST(Numeros, ALineHoldsSeveralCoordinates)
{
    std::string_view linea = "    1.0000     -2.5000        0.0000";
    int32_t v[3] = {};
    for (auto& x : v) ASSERT_TRUE(leer_cota(linea, x));
    EXPECT_EQ(v[0], 10000);
    EXPECT_EQ(v[1], -25000);
    EXPECT_EQ(v[2], 0);
    int32_t otro = 0;
    EXPECT_FALSE(leer_cota(linea, otro)); // nothing left
}

TEST(Numeros, FieldValuesReadLikeTheCalculatorsWriteThem)
{
    EXPECT_EQ(entero_de("1000.000"), 1000);
    EXPECT_EQ(entero_de(" -12abc"), -12);
    EXPECT_EQ(entero_de("x"), 0);
    EXPECT_EQ(entero_de("99999999999999"), 2147483647);
    EXPECT_DOUBLE_EQ(real_de("0.1500"), 0.15);
    EXPECT_DOUBLE_EQ(real_de(" +2.5,"), 2.5);
    EXPECT_DOUBLE_EQ(real_de("abc"), 0.0);
    bool valido = true;
    EXPECT_DOUBLE_EQ(real_de("1e999", &valido), 0.0);
    EXPECT_FALSE(valido);
}

} // namespace
} // namespace talvora::proc
