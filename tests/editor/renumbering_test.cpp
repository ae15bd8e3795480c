/*
 * Checks Renumerar, which gives every non-blank line a new four-digit block number, starting at
 * inicio and growing by paso. It also rewrites the block numbers that jump words (G25 to G28) and
 * G66 profile words (P13, P14) refer to, so that they follow their blocks. A result is Hecho with
 * the new lines, ReferenciaInexistente naming the unknown reference and its line, or Cancelado
 * when the progress callback returns false; the last two carry no lines. The callback receives
 * percentages across two passes over the lines. A zero step or a negative start throws
 * std::invalid_argument.
 */
#include "editor/Renumeracion.h"
#include "editor/TextosEditor.h"

#include "GoldenFile.h"
#include "common/TextHelpers.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;
using namespace talvora;
using namespace talvora::editor;
using Estado = ResultadoRenumeracion::Estado;

namespace {

// Golden inputs and expected outputs live under the data folder that TALVORA_TEST_DATA names at
// build time.
const fs::path kGolden = fs::path(TALVORA_TEST_DATA) / "golden";

// Appends a newline after every line, the last one included: {"A","B"} gives "A\nB\n", the shape
// the golden file is compared against.
std::string unir(const std::vector<std::string>& lineas)
{
    std::string texto;
    for (const auto& linea : lineas) texto += linea + "\n";
    return texto;
}

TEST(Renumbering, JumpAndProfileReferencesFollowTheirBlocks)
{
    const auto lineas = readLines(kGolden / "renumber_input.nc");
    const ResultadoRenumeracion resultado = Renumerar(lineas, 100, 5);
    ASSERT_EQ(resultado.estado, Estado::Hecho);
    EXPECT_TRUE(test::GoldenFile(kGolden / "renumber_100_5.nc").matches(unir(resultado.lineas)));
}

// One table row: que labels the row in failure output, and inicio and paso go straight to
// Renumerar.
struct Caso {
    const char* que;
    std::vector<std::string> lineas;
    int inicio, paso;
    std::vector<std::string> esperado;
};

TEST(Renumbering, Cases)
{
    // Among the rows, point form N10.20 names a first and a last block and gains an explicit
    // repetition of 1. A lowercase leading n0007 stays in the text but still counts as block 7.
    // With two lines numbered N5, a reference goes to the first. A start of 9990 with step 10
    // gives 9990 and then 10000, which is written N0000.
    const Caso casos[] = {
        {"blank lines dropped, a jump translated",
         {"N5 G01", "", "G25 N5", "M30"},
         10,
         10,
         {"N0010 G01", "N0020 G25 N0010", "N0030 M30"}},
        {"a line of only its block number", {"N10"}, 10, 10, {"N0010"}},
        {"blanks-only lines are blank", {"G0", "   ", "G1"}, 1, 1, {"N0001 G0", "N0002 G1"}},
        {"point form: both blocks and a repetition of 1",
         {"N10 X1", "N20 X2", "G25 N10.20"},
         100,
         100,
         {"N0100 X1", "N0200 X2", "N0300 G25 N0100.0200.1"}},
        {"point form keeps the repetition; the word is replaced everywhere",
         {"N10", "N20", "G26N10.20.3 ;N10.20.3"},
         10,
         10,
         {"N0010", "N0020", "N0030 G26N0010.0020.3 ;N0010.0020.3"}},
        {"matching ignores case and blanks; padded numbers are the same block",
         {"n0007 G0", "g 2 7 n7"},
         5,
         5,
         {"N0005 n0007 G0", "N0010 G27 N0005"}},
        {"the first line with the number wins",
         {"N5 X1", "N5 X2", "G28 N5"},
         10,
         10,
         {"N0010 X1", "N0020 X2", "N0030 G28 N0010"}},
        {"profile cycle: P13 and P14, a closing parenthesis kept",
         {"N1 G1", "N2 G1", "G66 P13=K1 P14=K2)"},
         10,
         10,
         {"N0010 G1", "N0020 G1", "N0030 G66 P13=K0010 P14=K0020)"}},
        {"jumps before cycles: only the jump is translated",
         {"N1", "G68 P13=K1 G25N1"},
         10,
         10,
         {"N0010", "N0020 G68 P13=K1 G25 N0010"}},
        {"an N without digits is no block number", {"NOTA", "N G01"}, 10, 10, {"N0010 NOTA", "N0020 N G01"}},
        {"numbers of 10000 and more keep their last four digits", {"G0", "G1"}, 9990, 10, {"N9990 G0", "N0000 G1"}},
    };
    // Each row is checked for both Hecho and the full line list, tagged with its que, so one
    // failing row does not hide the others.
    for (const Caso& caso : casos) {
        const ResultadoRenumeracion resultado = Renumerar(caso.lineas, caso.inicio, caso.paso);
        EXPECT_EQ(resultado.estado, Estado::Hecho) << caso.que;
        EXPECT_EQ(resultado.lineas, caso.esperado) << caso.que;
    }
}

// Start 0 with step 10 gives the line at index 1000 the number 10000, shown as N0000. The
// reference to its old N77 must read N0000 as well, and the next line, 10010, shows N0010.
TEST(Renumbering, TheBlockPast10000AndAReferenceToItAgree)
{
    std::vector<std::string> lineas(1001, "G01 X1");
    lineas[1000] = "N77 G01 X1";
    lineas.push_back("G25 N77");
    const ResultadoRenumeracion resultado = Renumerar(lineas, 0, 10);
    ASSERT_EQ(resultado.estado, Estado::Hecho);
    EXPECT_EQ(resultado.lineas[0], "N0000 G01 X1");
    EXPECT_EQ(resultado.lineas[1000], "N0000 G01 X1");
    EXPECT_EQ(resultado.lineas[1001], "N0010 G25 N0000");
}

TEST(Renumbering, AMissingReferenceNamesTheBlockAndTheLine)
{
    const struct {
        std::vector<std::string> lineas;
        std::string referencia;
        int linea;
    } casos[] = {
        {{"N10 G0", "", "G25 N99"}, "N99", 3},
        {{"N10", "G25 N10.30"}, "N30", 2},
        {{"N10", "G66 P13=K10 P14=K11"}, "N11", 2},
        {{"N10", "G25 NX"}, "NX", 2},
    };
    for (const auto& caso : casos) {
        const ResultadoRenumeracion resultado = Renumerar(caso.lineas, 10, 10);
        EXPECT_EQ(resultado.estado, Estado::ReferenciaInexistente) << caso.referencia;
        EXPECT_TRUE(resultado.lineas.empty());
        EXPECT_EQ(resultado.referencia, caso.referencia);
        EXPECT_EQ(resultado.linea, caso.linea);
        // aviso() turns the result into a numbered message whose arguments are the reference and
        // then the line number as text.
        const NumberedError aviso = resultado.aviso();
        EXPECT_EQ(aviso.number(), texto::ReferenciaInexistente);
        EXPECT_EQ(aviso.arguments(), (std::vector<std::string>{caso.referencia, std::to_string(caso.linea)}));
    }
}

TEST(Renumbering, ProgressRunsInTenthsToTheEndAndCancelStopsAtOnce)
{
    const std::vector<std::string> lineas(50, "G01 X1");
    std::vector<int> vistos;
    Renumerar(lineas, 10, 10, [&](int porcentaje) {
        vistos.push_back(porcentaje);
        return true;
    });
    // Fifty lines read twice give 100 callbacks. Percentages move in tenths, so only multiples of
    // 10 appear, never decreasing, and the last one is 100.
    ASSERT_EQ(vistos.size(), 100u); // every line of both passes
    EXPECT_TRUE(std::is_sorted(vistos.begin(), vistos.end()));
    EXPECT_EQ(vistos.back(), 100);
    for (int v : vistos) EXPECT_EQ(v % 10, 0);

    int llamadas = 0;
    // The callback returns true, true and then false: the third call ends the run with no further
    // calls and no lines.
    const ResultadoRenumeracion cancelado = Renumerar(lineas, 10, 10, [&](int) { return ++llamadas < 3; });
    EXPECT_EQ(cancelado.estado, Estado::Cancelado);
    EXPECT_EQ(llamadas, 3);
    EXPECT_TRUE(cancelado.lineas.empty());
}

TEST(Renumbering, RefusesAStepThatIsNotPositive)
{
    EXPECT_THROW(Renumerar({"G0"}, 10, 0), std::invalid_argument);
    EXPECT_THROW(Renumerar({"G0"}, -1, 10), std::invalid_argument);
}

} // namespace
