// Loading and cleaning of part-program lines, and their translation into the internal dialect.
#include "CalcError.h"
#include "FanucTranslation.h"
#include "ProgramLoader.h"

#include <gtest/gtest.h>

namespace talvora::fanuc {
namespace {

// Each case pairs a raw line with the text cleanFanucLine must leave, and the call must return 0
// for every case. Blanks, parenthesised comments and anything after "$" drop out. After G0 or G1,
// U becomes XU and W becomes ZW, but not after G72 or inside a word such as FUP_U. A line opening
// with "/" cleans to ";", as a comment-only line does, and a "/" after the block number cuts the
// rest.
TEST(CleanLine, RemovesWhatIsNotPartOfTheBlock)
{
    const struct {
        const char* raw;
        const char* cleaned;
    } cases[] = {
        {"N10 G1 X20 (a comment) Z5", "N10G1X20Z5"},
        {"N30 G0 U-2 W1", "N30G0XU-2ZW1"},
        {"G72 W2 R1", "G72W2R1"},  // the facing cycle keeps W as its depth
        {"SUB FUP_U", "SUBFUP_U"}, // U inside a word is no address
        {"/N10 G0 X5", ";"},
        {"N10 / G0 X5", "N10"},
        {"#1=10/2", "#1=10/2"}, // a "/" inside the block divides
        {"G1 X5 $ note", "G1X5"},
        {"G1 X5;", "G1X5"},
        {"(only a comment)", ";"},
    };
    for (const auto& c : cases) {
        std::string cleaned;
        // Streaming the raw line names the failing case in the report, since all cases share one
        // test.
        EXPECT_EQ(cleanFanucLine(c.raw, cleaned), 0) << c.raw;
        EXPECT_EQ(cleaned, c.cleaned) << c.raw;
    }
    std::string cleaned;
    // A semicolon with text after it is an error, while a final one is simply dropped. Lower-case
    // letters fail, but those inside a comment are accepted.
    EXPECT_EQ(cleanFanucLine("G1 X5; Z2", cleaned), err::MisplacedSemicolon);
    EXPECT_EQ(cleanFanucLine("g1 x5", cleaned), err::LowerCase);
    EXPECT_EQ(cleanFanucLine("G1 X5 (tool two)", cleaned), 0);
}

TEST(LoadProgram, CountsLinesAndStopsAtLoadErrors)
{
    Program program;
    // Line counts start after the leading "%": the empty line is 1, O100 is 2 and N5 is 3, as in
    // the failure cases below. An empty first line loads as ";", while an empty line after a block
    // fails.
    EXPECT_EQ(loadFanucProgram("%\r\n\r\nO100\r\nN5 G0 X1\r\n:2\r\nG1 Z2\r\n%\r\n", program).code, 0);
    ASSERT_EQ(program.size(), 4u);
    const ProgramLine* line = program.first();
    EXPECT_EQ(line->text, ";"); // the empty first line
    line = line->next->next;
    EXPECT_EQ(line->lineCount, 3);
    EXPECT_EQ(line->blockNumber, 5);
    // The line after N5 is counted 4 and, having no N word, carries block number -1.
    EXPECT_EQ(line->next->lineCount, 4);
    EXPECT_EQ(line->next->blockNumber, -1);
    // findBlock looks a line up by its N number and findProgramNumber by its O number, and both
    // return the loaded line itself.
    EXPECT_EQ(program.findBlock(5), line);
    EXPECT_EQ(program.findProgramNumber(100), program.first()->next);

    const struct {
        const char* text;
        int code, line;
    } failures[] = {{"G0 X1\n\nG0 X2\n", err::EmptyLine, 2},
                    {"%\nG0 X1\nG1 X2;Z1\n", err::MisplacedSemicolon, 2},
                    {"G0 X1\ng1 x5\n", err::LowerCase, 2}};
    for (const auto& f : failures) {
        Program faulty;
        const LoadError error = loadFanucProgram(f.text, faulty);
        EXPECT_EQ(error.code, f.code) << f.text;
        EXPECT_EQ(error.line, f.line) << f.text;
    }
}

// Each cleaned line must translate without error. Leading zeros go (G01 to G1) and several G codes
// are renumbered (G98 to G94, G50 to G92, G20 to G70). G32's F lead becomes K under G33, and GOTO
// and M98 become G25 and G20 with an N target. #n becomes Pn with brackets turned into
// parentheses, ",C" and ",R" become G39 and G36 with R, and G61 is dropped.
TEST(Translate, FanucConstructsBecomeInternal)
{
    const struct {
        const char* cleaned;
        const char* internal;
    } cases[] = {
        {"N10G01X1", "N10G1X1"},
        {"G98G1F100", "G94G1F100"},
        {"G99", "G95"},
        {"G50S2000", "G92S2000"},
        {"G20", "G70"},
        {"G21", "G71"},
        {"G28XU0ZW0", "G74XU0ZW0"},
        {"G32Z-20F1.5", "G33Z-20K1.5"},
        {"GOTO10", "G25N10"},
        {"M98P100", "G20N100"},
        {"M99", "G24"},
        {"P1=(P2+1)", "P1=(P2+1)"},
        {"#1=[#2+1]", "P1=(P2+1)"},
        {"G1X10,C2", "G1X10G39R2"},
        {"G1X10,R2", "G1X10G36R2"},
        {"G1X10,A30", "G1X10A30"},
        {"G61G1X1", "G1X1"},
        {"G39I1K2X3G1", "G1"},
        {"G70P10Q20", "G72P10Q20"},
        {"G71XU1R1", "G68XU1R1"},
        {"G72W1R1", "G69W1R1"},
        {"G73XU1ZW1R3", "G66XU1ZW1R3"},
        {"G74R1", "G83R1"},
        {"G75R1", "G88R1"},
        {"G76P1", "G86P1"},
        {"G84Z-10", "G830Z-10"},
        {"IF(P1LT5)GOTO10", "IF(P1LT5)G25N10"},
    };
    for (const auto& c : cases) {
        const Translation t = translateFanuc(c.cleaned);
        EXPECT_EQ(t.text, c.internal) << c.cleaned;
        EXPECT_EQ(t.error, 0) << c.cleaned;
    }
    // The single-pass cycles G90, G92 and G94 are reported through singlePassCycle as 20, 21 and
    // 24.
    EXPECT_EQ(translateFanuc("G90X20Z-30F0.2").singlePassCycle, 20);
    EXPECT_EQ(translateFanuc("G92X20Z-30F1").singlePassCycle, 21);
    EXPECT_EQ(translateFanuc("G94X20Z-30").singlePassCycle, 24);

    // These are rejected: an O number followed by an axis, a doubled sign, an A angle without its
    // comma or joined to incremental XU, and G33 with no F lead.
    const struct {
        const char* cleaned;
        int code;
    } errors[] = {{"O100X5", err::Syntax},
                  {"G1X--5", err::Syntax},
                  {"G1X20A45", err::AngleMisused},
                  {"G1XU2,A45", err::AngleMisused},
                  {"G33Z-20", err::G33WithoutF}};
    for (const auto& e : errors) EXPECT_EQ(translateFanuc(e.cleaned).error, e.code) << e.cleaned;
    // An O number followed by GOTO is accepted, unlike O100X5 above.
    EXPECT_EQ(translateFanuc("O100GOTO5").error, 0);
}

} // namespace
} // namespace talvora::fanuc
