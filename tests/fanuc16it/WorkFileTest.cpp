// Programs and the work files they must give, record by record.
#include "CalcFixture.h"

#include <cstdio>

namespace talvora::fanuc::test {
namespace {

// One work-file block: the field line, then end point and centre as "%10.4f     %10.4f".
std::string block(const std::string& fields, double x, double z, double cx = 0, double cz = 0)
{
    // The 128 bytes hold both lines: each value takes 10 characters with five spaces between, so
    // 20 prints as "   20.0000" and -25.4 as "  -25.4000".
    char points[128];
    std::snprintf(points, sizeof points, "%10.4f     %10.4f\r\n%10.4f     %10.4f\r\n", x, z, cx, cz);
    // A record is three CRLF lines: the fields, then the end point, then the centre. The centre
    // stays 0, 0 for moves that are not arcs.
    return fields + "\r\n" + points;
}

// These are the fields the first record of each program carries when the program sets none of
// them. Later records list only what changed, as "f0.2000" on the second block of DiameterToRadius
// shows.
const std::string First = "c0,S1000.000,f0.1000,T01.01,";

// One program with its expected work text. name also names the test instance, so it must be a
// valid test name.
struct WorkCase {
    const char* name;
    const char* program;
    // In ArcByRadiusShort, R10 from 0,0 to 10,-10 takes centre 10,0, while R-10 takes the other
    // centre, 0,-10. Chamfer's ,C2 at radius 20 stops at 18, then cuts to 20,-2. Rounding's ,R5
    // ends the Z move at -15 and arcs to 25,-20 about 25,-15. After M30, G0 X99 writes nothing.
    // G28 writes a G0 record at the current point, then an O record whose number follows the axes
    // given and their order.
    std::string expected;
};

// Joins the calculator fixture, which runs a program and holds its work file, with the WorkCase
// parameter.
class WorkFileTest : public CalcFixture, public ::testing::WithParamInterface<WorkCase> {};

TEST_P(WorkFileTest, WritesTheBlocks)
{
    // errors() is streamed so that a failing run shows the calculator's own messages.
    EXPECT_EQ(run(GetParam().program), 0) << errors();
    EXPECT_FALSE(hasErrors());
    // The whole work text must match byte for byte, line ends included.
    EXPECT_EQ(work(), GetParam().expected);
}

// X40 in diameter is written 20, and N-1 marks a line without N. In IncrementalUW, U-2 halves to
// -1, taking 20 to 19, and W-3 takes Z2 to -1. % and O1000 write nothing but O1000 is still
// counted, so the G1 line is l2. #2=[5+1]*2 gives 12, written as 6. G20 X1 is 25.4 mm in diameter,
// written 12.7, and Z-1 becomes -25.4. G4 P250 becomes t0.2500.
INSTANTIATE_TEST_SUITE_P(
    Programs, WorkFileTest,
    ::testing::Values(
        WorkCase{"DiameterToRadius", "N10 G0 X40 Z2\nN20 G1 Z-20 F0.2\nX60 M8\n",
                 block("N10,l1,G0," + First, 20, 2) + block("N20,l2,G1,f0.2000,", 20, -20) +
                     block("N-1,l3,G1,M8,", 30, -20)},
        WorkCase{"IncrementalUW", "G0 X40 Z2\nG0 U-2 W-3\n",
                 block("N-1,l1,G0," + First, 20, 2) + block("N-1,l2,G0,", 19, -1)},
        WorkCase{"CommentAndHeaderLines", "%\nO1000\nG1 X20 (a comment) Z5\n%\n", block("N-1,l2,G1," + First, 10, 5)},
        WorkCase{"SpindleFeedAndMFunctions", "G97 S1200 M3\nG98 G1 X10 F250\nG99 Z-1 F0.15 M8 M9\n",
                 block("N-1,l1,G1,c0,S1200.000,f0.1000,T01.01,M3,", 0, 0) + block("N-1,l2,G1,F250.0000,", 5, 0) +
                     block("N-1,l3,G1,f0.1500,M8,M9,", 5, -1)},
        WorkCase{"ConstantSurfaceSpeed", "G96 S200\nG1 X10\n", block("N-1,l2,G1,c0,s200.000,f0.1000,T01.01,", 5, 0)},
        WorkCase{"ToolSelection", "T0303\nG0 X10\nT3\nG0 Z1\n",
                 block("N-1,l2,G0,c0,S1000.000,f0.1000,T03.03,", 5, 0) + block("N-1,l4,G0,T3.3,", 5, 1)},
        WorkCase{"Compensation", "G42 G1 X10\nG40 G0 X20\n",
                 block("N-1,l1,G1," + std::string("c0,R2,S1000.000,f0.1000,T01.01,"), 5, 0) +
                     block("N-1,l2,G0,R0,", 10, 0)},
        WorkCase{"ArcByCentre", "G0 X0 Z0\nG3 X20 Z-10 I0 K-10\n",
                 block("N-1,l1,G0," + First, 0, 0) + block("N-1,l2,G3,", 10, -10, 0, -10)},
        WorkCase{"ArcByRadiusShort", "G0 X0 Z0\nG2 X20 Z-10 R10\n",
                 block("N-1,l1,G0," + First, 0, 0) + block("N-1,l2,G2,", 10, -10, 10, 0)},
        WorkCase{"ArcByRadiusLong", "G0 X0 Z0\nG2 X20 Z-10 R-10\n",
                 block("N-1,l1,G0," + First, 0, 0) + block("N-1,l2,G2,", 10, -10, 0, -10)},
        WorkCase{"Threading", "G0 X20 Z2\nG32 Z-20 F1.5\n",
                 block("N-1,l1,G0," + First, 10, 2) + block("N-1,l2,G33,K1.5000,", 10, -20)},
        WorkCase{"Dwell", "G0 X10\nG4 X1.5\nG4 P250\n",
                 block("N-1,l1,G0," + First, 5, 0) + block("N-1,l2,t1.5000,", 5, 0) + block("N-1,l3,t0.2500,", 5, 0)},
        WorkCase{"ReferenceReturnIncremental", "G0 X40 Z10\nG28 U0 W0\n",
                 block("N-1,l1,G0," + First, 20, 10) + block("N-1,l2,G0,", 20, 10) + block("N-1,l2,O3,", 35, 230)},
        WorkCase{"ReferenceReturnZFirst", "G0 X40 Z10\nG28 W0 U0\nG28 X50\n",
                 block("N-1,l1,G0," + First, 20, 10) + block("N-1,l2,G0,", 20, 10) + block("N-1,l2,O4,", 35, 230) +
                     block("N-1,l3,G0,", 25, 230) + block("N-1,l3,O1,", 35, 230)},
        WorkCase{"MacroVariables", "#1=5\n#2=[#1+1]*2\nG1 X#2 Z-#1\n", block("N-1,l3,G1," + First, 6, -5)},
        WorkCase{"InchInput", "G20\nG1 X1 Z-1\nG21\nG1 Z-1\n",
                 block("N-1,l2,G1," + First, 12.7, -25.4) + block("N-1,l4,G1,", 12.7, -1)},
        WorkCase{"AngleWithZ", "G0 X0 Z0\nG1 Z-10 ,A135\n",
                 block("N-1,l1,G0," + First, 0, 0) + block("N-1,l2,G1,", 10, -10)},
        WorkCase{"Chamfer", "G0 X0 Z0\nG1 X40 ,C2\nG1 Z-20\n",
                 block("N-1,l1,G0," + First, 0, 0) + block("N-1,l2,G1,", 18, 0) + block("N-1,l2,G1,", 20, -2) +
                     block("N-1,l3,G1,", 20, -20)},
        WorkCase{"Rounding", "G0 X40 Z0\nG1 X40 Z-20 ,R5\nG1 X60\n",
                 block("N-1,l1,G0," + First, 20, 0) + block("N-1,l2,G1,", 20, -15) +
                     block("N-1,l2,G2,", 25, -20, 25, -15) + block("N-1,l3,G1,", 30, -20)},
        WorkCase{"TangentialExit", "G0 X40 Z0\nG1 X40 Z-20 G38 R5\nG1 X60\n",
                 block("N-1,l1,G0," + First, 20, 0) + block("N-1,l2,G1,", 20, -15) +
                     block("N-1,l2,G2,", 25, -20, 25, -15) + block("N-1,l3,G1,", 30, -20)},
        WorkCase{"OriginsG10AndG54", "G0 X20 Z5\nG10 P0 X0 Z-100\nG0 Z0\n",
                 block("N-1,l1,G0," + First, 10, 5) + block("N-1,l3,G0,", 10, 100)},
        WorkCase{"TangentArc", "G0 X0 Z0\nG1 Z-10\nG8 X20 Z-20\n",
                 block("N-1,l1,G0," + First, 0, 0) + block("N-1,l2,G1,", 0, -10) +
                     block("N-1,l3,G2,", 10, -20, 10, -10)},
        WorkCase{"ArcThroughThreePoints", "G0 X0 Z0\nG9 X0 Z-20 I20 K-10\n",
                 block("N-1,l1,G0," + First, 0, 0) + block("N-1,l2,G3,", 0, -20, 0, -10)},
        WorkCase{"PolarAboutTheLastCentre", "G0 X0 Z0\nG3 X20 Z-10 I0 K-10\nG1 R5 Q180\n",
                 block("N-1,l1,G0," + First, 0, 0) + block("N-1,l2,G3,", 10, -10, 0, -10) +
                     block("N-1,l3,G1,", 0, -15, 0, -10)},
        WorkCase{"CoordinateSettingKeepsThePosition", "G0 X20 Z10\nG50 X100 Z0 S3000\nG0 X110 Z-5\n",
                 block("N-1,l1,G0," + First, 10, 10) + block("N-1,l3,G0,", 15, 5)},
        WorkCase{"MachineCoordinates", "G10 P0 X5 Z-10\nG53 X30 Z40\n", block("N-1,l2,G0," + First, 15, 40)},
        WorkCase{"LocalShift", "G52 X10 Z-5\nG1 X10 Z0\n", block("N-1,l2,G1," + First, 10, -5)},
        WorkCase{"EndOfProgram", "G0 X10\nM30\nG0 X99\n",
                 block("N-1,l1,G0," + First, 5, 0) + block("N-1,l2,G0,M30,", 5, 0)}),
    [](const auto& info) { return info.param.name; });

TEST_F(CalcFixture, ProjectStartValuesAndRadiusProgramming)
{
    // PosX 10000 and PosZ 5000 give a start at 10, 5. FAvance 300 with G9495=94 is written
    // F300.0000. CotaX 1 makes X a radius, so U2 moves from 10 to 12 without halving.
    writeProject("PosX=10000\r\nPosZ=5000\r\nOrigenZ=100000\r\nG9495=94\r\nFAvance=300\r\nSCabezal=0\r\n",
                 "CotaX = 1\r\nTrayectoria = 1\r\n");
    // Written values are the internal ones less the origin: Z93 is written -7.
    ASSERT_EQ(run("G1 U2\nG2 X0 Z93 R12\n"), 0) << errors();
    // The programmed G2 is written G3 in this project. R12 from 12, 5 to 0, -7 has its centre at
    // 0, 5, twelve from both ends.
    EXPECT_EQ(work(), block("N-1,l1,G1,c0,S1000.000,F300.0000,T01.01,", 12, 5) + block("N-1,l2,G3,", 0, -7, 0, 5));
}

} // namespace
} // namespace talvora::fanuc::test
