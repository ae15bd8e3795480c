// Parameters, jumps, block ranges and subroutines, observed through the parameter table.
#include "CalcFixture.h"
#include "Calculator.h"
#include "ProgramLoader.h"

namespace talvora::fanuc::test {
namespace {

// One program, its dialect, the parameter values expected afterwards and, optionally, text the
// work file must contain.
struct FlowCase {
    const char* name;
    Dialect dialect;
    const char* program;
    std::vector<std::pair<int, double>> parameters;
    const char* written = nullptr; // a text the work file must hold
};

class FlowTest : public CalcFixture, public ::testing::WithParamInterface<FlowCase> {
protected:
    // Runs the loader, the Calculator and the writers directly instead of the fixture's run, so
    // the calculator's parameter table can be returned after the run. Only Fanuc loading reports a
    // result code, and that code must be 0.
    ParameterTable runAndKeepParameters(const FlowCase& c)
    {
        Program program;
        if (c.dialect == Dialect::Fanuc) {
            EXPECT_EQ(loadFanucProgram(c.program, program).code, 0);
        } else {
            loadInternalProgram(c.program, program, 1);
        }
        // P.prj must already be in the folder when this is read.
        const ProjectData project = readProjectData(folder / "P.prj");
        WorkFileWriter writer;
        EXPECT_TRUE(writer.open(folder / "P.$$$"));
        ErrorFile errorFile(folder);
        Calculator calculator(project, writer, errorFile);
        calculator.run(program);
        // The writer is closed before the test reads the work file back through work().
        writer.close();
        // finish returns 0 only when nothing was reported; errors() is shown on failure.
        EXPECT_EQ(errorFile.finish(), 0) << errors();
        return calculator.parameters();
    }
};

TEST_P(FlowTest, LeavesTheParameters)
{
    const ParameterTable table = runAndKeepParameters(GetParam());
    // Only the listed parameters are checked; every other one may hold any value.
    for (const auto& [index, value] : GetParam().parameters) EXPECT_DOUBLE_EQ(table.get(index), value) << "P" << index;
    if (GetParam().written) {
        EXPECT_NE(work().find(GetParam().written), std::string::npos) << work();
    }
}

// Short aliases keep the rows of the case table compact.
const Dialect F = Dialect::Fanuc;
const Dialect I = Dialect::Internal;

// ZeroFlagJump: P1+0 is -0.00005, which lies within 0.0001 of zero and leaves P9 at 0 with
// zeroFlag set, so G26 jumps over P5. BlockRange runs N20 to N30 once and returns, so P9 is set;
// ".3" repeats the range three times (P1=3, P2=30). CallWithParameters writes X7 as 3.5000, half
// of 7, yet P1 is 1 again afterwards. PcallRestores writes X5 as 2.5000 the same way.
// ReadsTheMotionOfABlock reads 3 for the G3 of N6 and 0 for the G0 of N5.
INSTANTIATE_TEST_SUITE_P(
    Programs, FlowTest,
    ::testing::Values(
        FlowCase{"ParametricFunction", I, "P1=K3\nP2=P1F3K2\nP3=P1F4K0\nP80=P0P81=P1", {{2, 6}, {3, 0}, {81, 3}}},
        FlowCase{"ZeroFlagJump", I, "P1=K-0.00005\nP9=P1F1K0\nG26 N50\nP5=K1\nN50 P6=K1", {{9, 0}, {5, 0}, {6, 1}}},
        FlowCase{"LessFlagJump", I, "P1=K2\nP2=F11K5\nG28 N50\nP5=K1\nN50 P6=K1", {{2, 0}, {5, 0}, {6, 1}}},
        FlowCase{"NotTakenJump", I, "P2=K7\nP2=F11K5\nG28 N50\nP5=K1\nN50 P6=K1", {{5, 1}, {6, 1}}},
        FlowCase{"BlockRange", I, "G25 N20.30\nP9=K1\nM30\nN20 P1=P1F1K1\nN30 P2=P2F1K10", {{1, 1}, {2, 10}, {9, 1}}},
        FlowCase{"BlockRangeRepeated", I, "G25 N20.30.3\nM30\nN20 P1=P1F1K1\nN30 P2=P2F1K10", {{1, 3}, {2, 30}}},
        FlowCase{"RepeatStatement", I, "RPT N20.30\nM30\nN20 P1=P1F1K1\nN30 P2=P2F1K10", {{1, 1}, {2, 10}}},
        // The table is restored after a call with parameters: what the subroutine set is gone too.
        FlowCase{"CallWithParameters",
                 I,
                 "P1=K1\nG21 N100 P1=K7\nP3=P1\nM30\nN100 P2=P1\nG1 XP1\nG24",
                 {{1, 1}, {2, 0}, {3, 1}},
                 "3.5000"},
        FlowCase{"LabelCall", I, "CALL TWICE\nCALL TWICE\nM30\nSUB TWICE\nP1=P1F1K2\nRET", {{1, 4}}},
        FlowCase{
            "PcallRestores", I, "P1=K1\nPCALL ADD,P1=K5\nP3=P1\nM30\nSUB ADD\nG1 XP1\nRET", {{1, 1}, {3, 1}}, "2.5000"},
        FlowCase{"GotoLabel", I, "GOTO END\nP1=K1\nSUB END\nP2=K1", {{1, 0}, {2, 1}}},
        FlowCase{"FanucLoop", F, "#1=0\nN10 #1=#1+1\nIF [#1 LT 5] GOTO 10\n#2=#1*2", {{1, 5}, {2, 10}}},
        FlowCase{"FanucIfElse", F, "#1=4\nIF [#1 EQ 3] THEN #2=1 ELSE #2=2\nIF [#1 EQ 4] THEN #3=1", {{2, 2}, {3, 1}}},
        FlowCase{"FanucSubprogram", F, "#1=1\nM98 P100\n#3=#1+#2\nM30\nO100\n#2=10\nM99", {{2, 10}, {3, 11}}},
        FlowCase{"FanucExpressionOrder", F, "#1=2*3/4\n#2=10/2*5\n#3=-[#1+1]", {{1, 1.5}, {2, 1}, {3, -2.5}}},
        FlowCase{"ReadsOtherBlocks",
                 I,
                 "N5 G1 X30 Z-2\nN6 G1 X40 Z-4\nP1=F18K6\nP2=F19K6\nP3=F20K6",
                 {{1, 40}, {2, -4}, {3, 5}}},
        FlowCase{"ReadsTheMotionOfABlock", I, "N5 G0 X10\nN6 G3 X20 Z-5 R5\nP1=F23K6\nP2=F23K5", {{1, 3}, {2, 0}}},
        // A range may end on a line that runs a range of its own; both come back.
        FlowCase{"RangeEndingInARange",
                 I,
                 "G25 N20.30\nP9=K1\nM30\nN20 P1=P1F1K1\nN30 G25 N40.40\nM30\nN40 P2=P2F1K10",
                 {{1, 1}, {2, 10}, {9, 1}}},
        FlowCase{"RangeFromParameters",
                 I,
                 "P1=K20\nP2=K30\nG25 NP1.P2\nP9=K1\nM30\nN20 P3=P3F1K1\nN30 P4=K5",
                 {{3, 1}, {4, 5}, {9, 1}}}),
    [](const auto& info) { return info.param.name; });

// A range that contains the jumping line itself reports 134, whether that line is inside the range
// or is its first block. A reversed range (N30.10) reports 130, just like a missing label. A label
// with a point reports 131 in SUB but 130 in RPT, and a range with a non-numeric end reports 150.
TEST_F(CalcFixture, InternalDialectJumpErrors)
{
    const struct {
        const char* program;
        const char* error;
    } cases[] = {{"N10 G1 X1\nN20 G25 N10.30\nN30 G1 X2", "2,134\r\n"},
                 {"N10 G25 N10.20\nN20 G1 X2", "1,134\r\n"},
                 {"G25 N30.10\nN10 G1 X1\nN30 G1 X2", "1,130\r\n"},
                 {"G25 NMISSING", "1,130\r\n"},
                 {"SUB A.B", "1,131\r\n"},
                 {"RPT NA.B", "1,130\r\n"},
                 {"G25 N10.x", "1,150\r\n"}};
    for (const auto& c : cases) {
        // Clears the previous case's records before each calculate call.
        fs::remove(folder / "ERRORES.$$$");
        // calculate takes the origin table by reference, so each case gets a fresh zeroed table.
        OriginTable origins{};
        EXPECT_EQ(calculate(c.program, Dialect::Internal, folder / "P.$$$", readProjectData(folder / "P.prj"), origins),
                  1);
        EXPECT_EQ(errors(), c.error) << c.program;
    }
}

} // namespace
} // namespace talvora::fanuc::test
