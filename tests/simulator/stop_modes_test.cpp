/*
 * Tests window-free parts of the simulator: ModosParada, which holds the rules of the six
 * stop-mode boxes and the orders each click sends to the engine; TextoPanelPrograma, which turns
 * the program text into panel rows and maps rows to program lines and back; and LineaDeError,
 * which reads the line number out of an error text. Each box case starts from a fresh ModosParada,
 * replays its setup clicks, then compares the orders returned by the click under test and the
 * boxes left checked.
 */
#include "simulator/ModosParada.h"
#include "simulator/TextoPanelPrograma.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace talvora;
using Orden = ModosParada::Orden;

namespace {

// One click: a box index and the checked state the box is clicked to.
struct Click {
    int box;
    bool checked;
};

// One row of the box-rules table; name labels any failure through SCOPED_TRACE.
struct StopModeCase {
    const char* name;
    std::vector<Click> before;     // clicks that set the boxes up
    Click click;                   // the click under test
    std::vector<Orden> orders;     // what the engine is told
    std::vector<int> checkedAfter; // the boxes checked afterwards
};

// Reads boxes 0 to 5 in order, so the result is sorted and compares directly with the tables'
// checkedAfter.
std::vector<int> checkedBoxes(const ModosParada& modes)
{
    std::vector<int> boxes;
    for (int box = 0; box < 6; ++box)
        if (modes.marcada(box)) boxes.push_back(box);
    return boxes;
}

} // namespace

TEST(StopModes, BoxRules)
{
    // Orders and boxes share their numbers: checking M00 leaves box 3 checked and sends {3, true},
    // while unchecking it again sends {3, false} then {0, true} and re-checks box 0, None.
    const std::vector<StopModeCase> cases = {
        {"checking M00 unchecks None", {}, {ModosParada::M00, true}, {{3, true}}, {3}},
        {"unchecking the last mode re-checks None and inverts the engine's none mode",
         {{ModosParada::M00, true}},
         {ModosParada::M00, false},
         {{3, false}, {0, true}},
         {0}},
        {"unchecking one of two modes leaves None unchecked",
         {{ModosParada::M00, true}, {ModosParada::Colision, true}},
         {ModosParada::M00, false},
         {{3, false}},
         {2}},
        {"None cannot be unchecked directly", {}, {ModosParada::Ninguno, false}, {}, {0}},
        {"checking None clears the modes, in the engine too",
         {{ModosParada::CambioHerramienta, true}, {ModosParada::PasoAPaso, true}},
         {ModosParada::Ninguno, true},
         {{1, false}, {5, false}, {0, true}},
         {0}},
        {"checking a mode already checked sends nothing",
         {{ModosParada::M01, true}},
         {ModosParada::M01, true},
         {},
         {4}},
    };
    for (const StopModeCase& c : cases) {
        SCOPED_TRACE(c.name);
        ModosParada modes;
        for (const Click& click : c.before) modes.Pulsar(click.box, click.checked);
        EXPECT_EQ(modes.Pulsar(c.click.box, c.click.checked), c.orders);
        EXPECT_EQ(checkedBoxes(modes), c.checkedAfter);
        // After every case, steps are allowed exactly when None is unchecked.
        EXPECT_EQ(modes.pasosHabilitados(), !modes.marcada(ModosParada::Ninguno));
    }
}

// Unlike the enabled modes in the table, a disabled M00 ignores its own click, sending no orders,
// and stays checked when None is checked.
TEST(StopModes, DisabledBoxesKeepTheirStateWhenNoneIsChecked)
{
    ModosParada modes;
    modes.Pulsar(ModosParada::M00, true);
    modes.Habilitar(ModosParada::M00, false);
    EXPECT_TRUE(modes.Pulsar(ModosParada::M00, false).empty());
    modes.Pulsar(ModosParada::Ninguno, true);
    EXPECT_TRUE(modes.marcada(ModosParada::M00));
}

TEST(ProgramPanel, DropsPercentLinesAndTheLinesBeforeTheFirstLine)
{
    const std::string program = "%\r\nO1001\r\nN10 G21\r\nN20 T0101\r\nN30 M30\r\n%\r\n";
    EXPECT_EQ(TextoPanelPrograma(program, 1, 1).filas(),
              (std::vector<std::string>{"O1001", "N10 G21", "N20 T0101", "N30 M30", "", "", "", ""}));
    EXPECT_EQ(TextoPanelPrograma(program, 1, 3).filas(),
              (std::vector<std::string>{"N20 T0101", "N30 M30", "", "", "", ""}));
    // With the "%" rule 2 the line after a leading "%" line belongs to it.
    EXPECT_EQ(TextoPanelPrograma(program, 2, 1).filas(),
              (std::vector<std::string>{"N10 G21", "N20 T0101", "N30 M30", "", "", "", ""}));
    // A first line beyond the program leaves only the empty lines.
    EXPECT_EQ(TextoPanelPrograma(program, 1, 50).filas(), (std::vector<std::string>{"", "", "", ""}));
    // The panel starts at the first line played, not one row early for a "%" line before it.
    EXPECT_EQ(TextoPanelPrograma("\r\n%\r\nA\r\nB\r\n", 1, 3).filas(), (std::vector<std::string>{"B", "", "", "", ""}));
}

TEST(ProgramPanel, EachPanelLineNamesTheProgramLineTheSimulationCounts)
{
    struct Caso {
        const char* programa;
        int porciento, primeraLinea;
        std::vector<int> lineas; // by panel line
    };
    // A "%" row takes the number of the line after it: the rows "", "%", "", "A", "%", "B", "%"
    // map to 1, 2, 2, 3, 4, 4, 5.
    const Caso casos[] = {
        // The "%" line after an empty first line stays in the panel but is no program line.
        {"\r\n%\r\n\r\nA\r\n%\r\nB\r\n%\r\n", 1, 1, {1, 2, 2, 3, 4, 4, 5}},
        {"%\r\nO1\r\nA\r\nB\r\n", 2, 1, {1, 2, 3}},
        {"%\nA\nB\nC\nD\n", 1, 3, {3, 4, 5}},
    };
    for (const Caso& caso : casos)
        for (size_t fila = 0; fila < caso.lineas.size(); ++fila)
            EXPECT_EQ(
                TextoPanelPrograma(caso.programa, caso.porciento, caso.primeraLinea).Linea(static_cast<int>(fila)),
                caso.lineas[fila])
                << caso.programa << " panel line " << fila;
}

TEST(ProgramPanel, EachProgramLineIsShownOnItsRow)
{
    struct Caso {
        const char* programa;
        int porciento, primeraLinea;
        std::vector<int> filas; // by program line from 1; -1 when not shown
    };
    const Caso casos[] = {
        {"\r\n%\r\n\r\nA\r\n%\r\nB\r\n%\r\n", 1, 1, {0, 2, 3, 5, -1}},
        {"\r\n%\r\nA\r\nB\r\n", 1, 3, {-1, -1, 0, -1}},
        // With the "%" rule 2 the line after a "%" line further in is a row but no program line either.
        {"%\r\nO1\r\nA\r\n%\r\nX\r\nB\r\n", 2, 1, {0, 3, -1}},
    };
    for (const Caso& caso : casos) {
        const TextoPanelPrograma panel(caso.programa, caso.porciento, caso.primeraLinea);
        // Program lines count from 1, so Fila(0) is -1; each line that is shown must map back to
        // itself through Linea.
        EXPECT_EQ(panel.Fila(0), -1) << caso.programa;
        for (size_t linea = 1; linea <= caso.filas.size(); ++linea) {
            const int fila = panel.Fila(static_cast<int>(linea));
            EXPECT_EQ(fila, caso.filas[linea - 1]) << caso.programa << " program line " << linea;
            if (fila >= 0) {
                EXPECT_EQ(panel.Linea(fila), static_cast<int>(linea)) << caso.programa;
            }
        }
    }
}

TEST(ProgramPanel, ErrorLinesNameTheirProgramLine)
{
    // The number between the parentheses is read whatever the language of the text; LineaDeError
    // gives 0 when there is no number, when the parentheses are empty, or when the number is too
    // large.
    EXPECT_EQ(LineaDeError("Line (12)- No feed"), 12);
    EXPECT_EQ(LineaDeError("Línea (5)- Sin avance (F)"), 5);
    EXPECT_EQ(LineaDeError("Line ()- text"), 0);
    EXPECT_EQ(LineaDeError("no line"), 0);
    EXPECT_EQ(LineaDeError("Line (99999999999999999999)- text"), 0);
}
