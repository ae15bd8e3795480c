/*
 * Tests reading and rewriting tool colours in a setup file's [TOOLS] section, the packing of
 * colour integers, and that the engine draws its scene tool in the setup colour or in the one set
 * later with setToolColours. kSetup mixes real tool lines with look-alikes: a Tool= inside another
 * key, a commented line, a Mycolor= key and Tool= lines in other sections.
 */
#include "core/ToolColours.h"
#include "EngineTestFiles.h"
#include "core/Engine.h"

#include "common/TextHelpers.h"

#include <gtest/gtest.h>

namespace talvora::engine {
namespace {

// A [TOOLS] section as the project writes it, with lines that look like tool lines elsewhere.
const std::string kSetup = ";*SETUP FILE\r\n[MACHINE]\r\nMachine_Type = MILL\r\nNote=Tool=T9 color=7 \r\n"
                           "[TOOLS]\r\nTool=T1.1 Type=FLAT D=10 color=0 \r\n; Tool=T5 color=3\r\n"
                           "Tool=T2.2 Type=BALL Mycolor=9 color=255 _D=6 \r\nTool=T3.3 Type=DRILL \r\n"
                           "Default_Tool = T1.1\r\n[STOCK]\r\nTool=T8 color=8 \r\n";

TEST(ToolColours, ReadAndRewriteOnlyTheColourTokensOfToolLines)
{
    auto tools = [] {
        test::JobFolder folder;
        auto file = folder.write("P.stp", kSetup);
        return readToolColours(file);
    }();
    // Only the three Tool= lines under [TOOLS] count; the commented T5 and the T9 and T8 lines
    // elsewhere are skipped.
    ASSERT_EQ(tools.size(), 3u);
    EXPECT_EQ(tools[0].name, "T1.1");
    // T2.2 takes its colour from color=255, not from Mycolor=9.
    EXPECT_EQ(tools[1].colour, 255);
    // T3.3 has no color token and reads as 0.
    EXPECT_EQ(tools[2].colour, 0);

    // The colours are written in decimal: 0x00ff00 as 65280 and 0x123456 as 1193046. T3.3 gets a
    // new color token before its trailing space.
    const std::string rewritten = withToolColours(kSetup, {0x00ff00, 12, 0x123456});
    const std::string expected =
        ";*SETUP FILE\r\n[MACHINE]\r\nMachine_Type = MILL\r\nNote=Tool=T9 color=7 \r\n"
        "[TOOLS]\r\nTool=T1.1 Type=FLAT D=10 color=65280 \r\n; Tool=T5 color=3\r\n"
        "Tool=T2.2 Type=BALL Mycolor=9 color=12 _D=6 \r\nTool=T3.3 Type=DRILL color=1193046 \r\n"
        "Default_Tool = T1.1\r\n[STOCK]\r\nTool=T8 color=8 \r\n";
    EXPECT_EQ(rewritten, expected);
    // These are the colours just read, so the text must come back unchanged.
    EXPECT_EQ(withToolColours(kSetup, {0, 255, 0}), kSetup); // the same colours change no byte
}

TEST(ToolColours, WindowsColourOrderAndTheUncolouredTool)
{
    const int orange = colourOfRgb(255, 128, 0);
    // Red sits in the low byte: (255, 128, 0) packs to 0x0080ff.
    EXPECT_EQ(orange, 0x0080ff);
    EXPECT_EQ(rgbOfColour(orange), (render::Rgb{1.0f, 128 / 255.0f, 0.0f}));
    // Colour 0 means the tool has no colour of its own and is not drawn in one.
    EXPECT_FALSE(drawnToolColour(0));
    // The name before ':' must match in full, so "T3.30" is not "T3.3".
    EXPECT_TRUE(sameToolName("T3.3:^Fresa", "T3.3"));
    EXPECT_FALSE(sameToolName("T3.3", "T3.30"));
}

TEST(ToolColours, TheSceneDrawsTheToolInItsSetupColour)
{
    test::JobFolder folder;
    Engine engine;
    // In this byte order 0x0000ff is pure red, hence Rgb{1, 0, 0} below.
    std::string setup = test::millSetup() + "Tool=T0 Type=FLAT D=4 color=" + std::to_string(0x0000ff) + " \r\n";
    std::string stream = test::millHeader("0 24000 0.0000 0.0000 0.0000 40.0000 40.0000 20.0000\n") +
                         "2 6000 -1.0000\n" + test::millToolRecord(2, 0, 1, 4) + "3 7001 2 2 30\n99 13002\n";
    ASSERT_EQ(engine.loadJob(folder.job(setup, stream)), 0) << engine.lastError();
    engine.setSpeed(100);
    engine.play();
    render::Scene scene;
    engine.fillScene(scene);
    EXPECT_EQ(scene.tool.color, (render::Rgb{1, 0, 0}));
    // Colour 0 for T0 sends the scene tool back to render::Tool's default colour.
    engine.setToolColours({{"T0", 0}});
    engine.fillScene(scene);
    EXPECT_EQ(scene.tool.color, render::Tool{}.color);
}

} // namespace
} // namespace talvora::engine
