/*
 * Checks the internal program name kept in a program's header: how its format is read from a short
 * code, and how the name is read from and stored in the header for each header style. A format
 * code "N<d>" means digits only of length d, and "A<d>" allows other characters. Unreadable codes
 * fall back to length 5. Dialog entry pads or trims the typed name to the format, or refuses it.
 */
#include "editor/NombreInterno.h"

#include <gtest/gtest.h>

using namespace talvora::editor;

namespace {

TEST(InternalName, Format)
{
    const struct {
        const char* texto;
        bool soloDigitos;
        int longitud;
    } casos[] = {{"", true, 5},   {"N4", true, 4}, {"N6", true, 6}, {"A8", false, 8},
                 {"X", false, 5}, {"N0", true, 5}, {"Nx", true, 5}};
    for (const auto& caso : casos) {
        const FormatoNombre formato = LeerFormatoNombre(caso.texto);
        EXPECT_EQ(formato.soloDigitos, caso.soloDigitos) << caso.texto;
        EXPECT_EQ(formato.longitud, caso.longitud) << caso.texto;
    }
}

TEST(InternalName, ReadFromTheHeaderByPorciento)
{
    const FormatoNombre n5{true, 5};
    // In style 1 the name follows the % on the first header line, cut to the format's length but
    // not padded. An empty header reads as zeros. Style 0 returns the whole first line, and style
    // 2 takes the first word of the second line or an empty string.
    EXPECT_EQ(NombreActual({}, 1, n5), "00000");
    EXPECT_EQ(NombreActual({"%12345", "%"}, 1, n5), "12345");
    EXPECT_EQ(NombreActual({"%123"}, 1, n5), "123");
    EXPECT_EQ(NombreActual({"%1234567"}, 1, n5), "12345");
    EXPECT_EQ(NombreActual({"%ABC"}, 0, n5), "%ABC");
    EXPECT_EQ(NombreActual({"%", "O0001 TURNED"}, 2, n5), "O0001");
    EXPECT_EQ(NombreActual({"%"}, 2, n5), "");
}

TEST(InternalName, DialogEntry)
{
    // Digit names are padded with leading zeros, and longer ones keep their last digits: "1234567"
    // becomes "34567". Non-digits and empty input are refused. The free format keeps the last five
    // characters without padding.
    EXPECT_EQ(AjustarNombre("42", {true, 5}), "00042");
    EXPECT_EQ(AjustarNombre("1234567", {true, 5}), "34567");
    EXPECT_EQ(AjustarNombre("4a", {true, 5}), std::nullopt);
    EXPECT_EQ(AjustarNombre("", {true, 5}), std::nullopt);
    EXPECT_EQ(AjustarNombre("SHAFT-01", {false, 5}), "FT-01");
    EXPECT_EQ(AjustarNombre("AB", {false, 5}), "AB");
}

TEST(InternalName, StoredInTheHeaderByPorciento)
{
    const struct {
        std::vector<std::string> antes;
        int porciento;
        std::vector<std::string> despues;
    } casos[] = {
        {{}, 1, {"%00042"}},        {{"%12345", "%x"}, 1, {"%00042", "%x"}},  {{}, 2, {"%", "00042"}},
        {{"%"}, 2, {"%", "00042"}}, {{"%", "O1", ""}, 2, {"%", "00042", ""}}, {{"%ABC"}, 0, {"%ABC"}},
    };
    for (const auto& caso : casos) {
        std::vector<std::string> cabecera = caso.antes;
        GuardarNombre(cabecera, caso.porciento, "00042");
        EXPECT_EQ(cabecera, caso.despues);
        // Style 0 is skipped because its read returns the whole first line, not the stored name.
        if (caso.porciento != 0) {
            EXPECT_EQ(NombreActual(cabecera, caso.porciento, {true, 5}), "00042");
        }
    }
}

} // namespace
