/*
 * These tests check TTools working on its Lineas: ValorToken reads one key's value from a line,
 * BuscarHerramienta and LineaHerramienta find a tool's line by its tool and corrector numbers, and
 * PonerColor rewrites a tool's color token in place.
 */
#include "project/TTools.h"

#include <gtest/gtest.h>

using namespace talvora;

TEST(TTools, ValorTokenComparesKeysWithoutCaseAndStopsAtADoubleBlank)
{
    // The line has a double blank before color=, so the key is missing as far as ValorToken is
    // concerned.
    const std::string line = "Tool=T5.3:^Ranura _NumHta=5 Type=GROOVING  color=4 ";
    EXPECT_EQ(TTools::ValorToken(line, "tool"), "T5.3:^Ranura");
    EXPECT_EQ(TTools::ValorToken(line, "_NUMHTA"), "5");
    EXPECT_EQ(TTools::ValorToken(line, "color"), ""); // hidden behind the double blank
    EXPECT_EQ(TTools::ValorToken(line, "Missing"), "");
}

TEST(TTools, BuscarHerramientaUsesNumberTokensOrTheToolName)
{
    TTools tools;
    tools.Lineas = {
        "Tool=T1.1 _NumHta=1 _Corrector=1 ",
        "Tool=T5.3:^Acabado Type=DIAMOND ",  // no _NumHta: read from the name
        "Tool=T7.x _NumHta=7 _Corrector=x ", // not a number counts as -1
        "Tool=T2.2 _NumHta=2 _Corrector=2 ",
    };
    struct Case {
        int tool, corrector, index;
    };
    // When a line has no number tokens, the numbers come from the tool name, so "T5.3" gives tool
    // 5 and corrector 3. When no line matches, as for 5 and 1, the result is -1.
    for (const Case& c : {Case{1, 1, 0}, Case{5, 3, 1}, Case{7, -1, 2}, Case{2, 2, 3}, Case{5, 1, -1}}) {
        SCOPED_TRACE(c.tool);
        EXPECT_EQ(tools.BuscarHerramienta(c.tool, c.corrector), c.index);
    }
    EXPECT_EQ(tools.LineaHerramienta(5, 3), tools.Lineas[1]);
    EXPECT_EQ(tools.LineaHerramienta(9, 9), "");
}

TEST(TTools, PonerColorReplacesOrAppendsTheColourToken)
{
    TTools tools;
    tools.Lineas = {"Tool=T1.1 _NumHta=1 _Corrector=1 color=7 ",
                    "Tool=T2.1 _NumHta=2 _Corrector=1 color=3 Rot_mode=CW ", "Tool=T3.1 _NumHta=3 _Corrector=1 "};
    // A replaced color token keeps the blank before the next key, but when color= is last or
    // appended, it is left without a trailing blank.
    tools.PonerColor(1, 1, 12);
    tools.PonerColor(2, 1, 255);
    tools.PonerColor(3, 1, 8);
    tools.PonerColor(4, 1, 9); // not found: nothing changes
    EXPECT_EQ(tools.Lineas[0], "Tool=T1.1 _NumHta=1 _Corrector=1 color=12");
    EXPECT_EQ(tools.Lineas[1], "Tool=T2.1 _NumHta=2 _Corrector=1 color=255 Rot_mode=CW ");
    EXPECT_EQ(tools.Lineas[2], "Tool=T3.1 _NumHta=3 _Corrector=1 color=8");
}
