/*
 * Checks how one program line is tidied for each formatting style: letters are uppercased, spaces
 * are inserted before addresses, and a signed count of added characters is reported. The first
 * test runs a shared input through styles 0 to 2 and compares each against a golden file. The
 * cases below pin single behaviours, including comment handling and leading spaces.
 */
#include "editor/FormatoLinea.h"

#include "GoldenFile.h"
#include "common/TextHelpers.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;
using namespace talvora;
using namespace talvora::editor;

namespace {

const fs::path kGolden = fs::path(TALVORA_TEST_DATA) / "golden";

TEST(LineFormat, EachStyleOnTheSameLines)
{
    const auto lineas = readLines(kGolden / "format_input.nc");
    // Each Formatear value is mapped to a style, and every line is recorded as its text, a tab and
    // its added count.
    for (int formatear : {0, 1, 2}) {
        std::string salida;
        for (const auto& linea : lineas) {
            const LineaFormateada f = FormatearLinea(linea, EstiloDeFormatear(formatear));
            salida += f.texto + "\t" + std::to_string(f.anadidos) + "\n";
        }
        EXPECT_TRUE(test::GoldenFile(kGolden / ("format_style" + std::to_string(formatear) + ".txt")).matches(salida))
            << "Formatear " << formatear;
    }
}

TEST(LineFormat, Cases)
{
    const struct {
        const char* linea;
        EstiloFormato estilo;
        const char* esperado;
        int anadidos;
    } casos[] = {
        {"g01x10 y 20 ;abc", EstiloFormato::Iso, "G01 X10 Y20 ;abc", 0},
        {"g1x10", EstiloFormato::Iso, "G1 X10", 1},
        {"x 10", EstiloFormato::Iso, "X 10", 0},                     // the first character is never examined
        {"(abc) def", EstiloFormato::IsoComentario, "(ABC) DEF", 0}, // only a comment: to its end
        {"(abc) def", EstiloFormato::Iso, "(abc) def", 0},
        {"g1 (abc) def", EstiloFormato::IsoComentario, "G1 (ABC) def", 0},
        {"(abc; def", EstiloFormato::IsoComentario, "(ABC; def", 0},
        {"ng01", EstiloFormato::Iso, "N G01", 1},
        {"gx", EstiloFormato::Iso, "G X", 1},
        {"x 10:Label", EstiloFormato::Libre, "X 10 :Label", 1},
        {"g1x10(a)", EstiloFormato::Libre, "G1 X10 (A)", 2},
        {"  g0 ;c", EstiloFormato::Iso, "G0 ;c", -2},
    };
    for (const auto& caso : casos) {
        const LineaFormateada f = FormatearLinea(caso.linea, caso.estilo);
        EXPECT_EQ(f.texto, caso.esperado) << caso.linea;
        EXPECT_EQ(f.anadidos, caso.anadidos) << caso.linea;
    }
}

// Bytes above 0x7F are copied untouched. In the second case the x after \xff is uppercased but
// gets no space before it.
TEST(LineFormat, BytesBeyondAsciiAreNeitherLettersNorChanged)
{
    const std::string linea = "g1 x1 ;\xc3\xa9t\xe9";
    EXPECT_EQ(FormatearLinea(linea, EstiloFormato::Iso).texto, "G1 X1 ;\xc3\xa9t\xe9");
    EXPECT_EQ(FormatearLinea("g1\xff"
                             "x1",
                             EstiloFormato::Iso)
                  .texto,
              "G1\xff"
              "X1");
}

} // namespace
