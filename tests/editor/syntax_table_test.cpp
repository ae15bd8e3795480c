/*
 * Checks Colorear with TablaSintaxisDe for several controls. Each coloured span of a line is
 * rewritten as "[letter:text]" and the whole marked line is compared. Uncoloured text is copied
 * unchanged between spans, so the expected strings also fix where every span starts and ends.
 */
#include "editor/TablaSintaxis.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace talvora::editor;

namespace {

// The line with each coloured piece written as "[letter:text]" (N block, G function, C coordinate,
// P parameter, ; comment).
std::string Marcado(const std::string& linea, const std::string& control)
{
    // Indexed by the category's integer value, so this order must follow the category numbering
    // for the letters to come out right.
    static const char letras[] = {'N', 'G', 'C', 'P', ';'};
    std::string salida;
    std::size_t hecho = 0;
    // Spans are taken to come in ascending, non-overlapping order; hecho holds the end of the last
    // span written.
    for (const Tramo& t : Colorear(linea, TablaSintaxisDe(control))) {
        salida += linea.substr(hecho, t.inicio - hecho);
        salida +=
            std::string("[") + letras[static_cast<int>(t.categoria)] + ":" + linea.substr(t.inicio, t.longitud) + "]";
        hecho = t.inicio + t.longitud;
    }
    // Whatever follows the last span is copied unchanged.
    return salida + linea.substr(hecho);
}

} // namespace

// In the FANUC dialect, an N after a function is coloured as a coordinate, an unclosed parenthesis
// runs to the end of the line, and IF brackets stay plain. In the 8050 dialects, P words are
// parameters and both ';' and parentheses start comments.
TEST(SyntaxTable, ColoursEachPartOfABlockInTheControlsDialect)
{
    struct Caso {
        std::string control, linea, esperado;
    };
    const std::vector<Caso> casos = {
        {"FANUC16IT", "N10 G01 X-12.5 Z3 F.2 (ROUGH X1)", "[N:N10] [G:G01] [C:X-12.5] [C:Z3] [C:F.2] [;:(ROUGH X1)]"},
        {"FANUC16IT", "#101=#100+1 M3", "[P:#101]=[P:#100]+1 [G:M3]"},
        {"FANUC16IT", "G00 N5 X1", "[G:G00] [C:N5] [C:X1]"},
        {"FANUC16IT", "(open comment X1", "[;:(open comment X1]"},
        {"FANUC16IT", "IF [#1 GT 2] GOTO 10", "IF [[P:#1] GT 2] GOTO 10"},
        {"8050M", "N20 G90 P100=3 ; FACE X1", "[N:N20] [G:G90] [P:P100]=3 [;:; FACE X1]"},
        {"8025T", "  n30 m30", "  [N:n30] [G:m30]"},
        {"8050T", "G1 X2 (COMMENT) Z1", "[G:G1] [C:X2] [;:(COMMENT)] [C:Z1]"},
    };
    for (const Caso& c : casos) EXPECT_EQ(Marcado(c.linea, c.control), c.esperado) << c.control << ": " << c.linea;
}
