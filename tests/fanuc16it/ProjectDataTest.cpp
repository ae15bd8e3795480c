// The project keys the calculator reads, and the tool lines it searches.
#include "ProjectData.h"
#include "CalcError.h"
#include "CalcFixture.h"

namespace talvora::fanuc::test {
namespace {

TEST_F(CalcFixture, XDivisorFromCotaX)
{
    // "1" is radius programming; "0", "-1" (never set) and anything else are diameters.
    const struct {
        const char* line;
        int divisor;
    } cases[] = {{"CotaX = 1\r\n", 1}, {"CotaX = 0\r\n", 2}, {"CotaX = -1\r\n", 2}, {"", 2}, {"CotaX = 2\r\n", 2}};
    for (const auto& c : cases) {
        // Each case rewrites P.prj from scratch under a [Maquina] header, so the empty case is a
        // section with no CotaX key at all.
        writeText(folder / "P.prj", std::string("[Maquina]\r\n") + c.line);
        // The divisor turns programmed X into a radius: 2 halves a diameter and 1 keeps the value
        // as it is.
        EXPECT_EQ(readProjectData(folder / "P.prj").xDivisor, c.divisor) << c.line;
    }
}

TEST_F(CalcFixture, MachineAndStartKeys)
{
    // The section is written [MAQUINA] here and [Maquina] in the test above, and both spellings
    // are read.
    writeText(folder / "P.prj", "[MAQUINA]\r\nCeroMaquina = 80,0,250\r\nOrigenPref = 1,0,2\r\nTrayectoria = 0\r\n"
                                "VelocidadMaxima = 3000\r\n[General]\r\nG9495=94\r\nG9697=96\r\nSCabezal=0\r\n"
                                "HtaCorrecX=500\r\nOrigenZ=120000\r\nPosX=30000\r\n");
    const ProjectData data = readProjectData(folder / "P.prj");
    // CeroMaquina's first and third values give X 80 and Z 250. HtaCorrecX 500, OrigenZ 120000 and
    // PosX 30000 come back divided by 1000, as 0.5, 120 and 30.
    EXPECT_DOUBLE_EQ(data.machineZeroX, 80);
    EXPECT_DOUBLE_EQ(data.machineZeroZ, 250);
    EXPECT_DOUBLE_EQ(data.preferredOriginZ, 2);
    EXPECT_FALSE(data.swapArcDirections);
    EXPECT_DOUBLE_EQ(data.maxSpeed, 3000);
    // G9495=94 selects feed per minute and G9697=96 selects constant surface speed.
    EXPECT_TRUE(data.feedPerMinute);
    EXPECT_TRUE(data.constantSurfaceSpeed);
    EXPECT_DOUBLE_EQ(data.spindleSpeed, 1000); // 0 is taken as 1000
    EXPECT_DOUBLE_EQ(data.toolCorrectionX, 0.5);
    EXPECT_DOUBLE_EQ(data.originZ, 120);
    EXPECT_DOUBLE_EQ(data.startX, 30);

    // A project file that does not exist still yields a full set of defaults instead of failing.
    const ProjectData defaults = readProjectData(folder / "missing.prj");
    EXPECT_TRUE(defaults.swapArcDirections); // Trayectoria "-1"
    EXPECT_FALSE(defaults.feedPerMinute);
    EXPECT_EQ(defaults.tool, "00.00");
    EXPECT_DOUBLE_EQ(defaults.maxFeed, 1500);
}

TEST_F(CalcFixture, ToolLinesBySearchedNumbers)
{
    ToolList tools(folder / "P.prj");
    // find takes the tool first and the corrector second, as the failure message below shows. Wear
    // and nose radius come from the matched tool line.
    const ToolData first = tools.find(1, 1);
    EXPECT_DOUBLE_EQ(first.noseRadius, 0.4);
    EXPECT_DOUBLE_EQ(first.wearX, 0.02);
    EXPECT_DOUBLE_EQ(first.wearZ, 0.01);
    EXPECT_DOUBLE_EQ(tools.find(3, 3).noseRadius, 0.8);
    // An unlisted tool and corrector pair throws CalcError with ToolNotFound rather than returning
    // a default ToolData.
    try {
        tools.find(3, 1);
        ADD_FAILURE() << "tool 3 corrector 1 is not listed";
    } catch (const CalcError& error) {
        EXPECT_EQ(error.code, err::ToolNotFound);
    }
}

} // namespace
} // namespace talvora::fanuc::test
