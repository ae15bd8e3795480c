// Faulty programs: the error line and code they report, and the two error-file modes.
#include "CalcFixture.h"

namespace talvora::fanuc::test {
namespace {

// Each case is one faulty program with the single error record it must produce; the name field
// becomes the test name through the lambda at the end of the instantiation, so it must stay a
// valid identifier.
struct ErrorCase {
    const char* name;
    const char* program;
    const char* error; // "line,code"
};

// Combines the fixture's run/errors helpers with the parameter, so each ErrorCase runs against a
// fresh fixture.
class ErrorTest : public CalcFixture, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(ErrorTest, ReportsTheLineAndCode)
{
    // run returns 1 whenever the calculation recorded an error.
    EXPECT_EQ(run(GetParam().program), 1);
    // The whole error file must equal exactly one record ending in CRLF, so a case fails as soon
    // as anything else is reported.
    EXPECT_EQ(errors(), std::string(GetParam().error) + "\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Programs, ErrorTest,
    ::testing::Values(
        ErrorCase{"TWithPoint", "G0 X1\nT1.1\n", "2,102"}, ErrorCase{"EmptyLine", "G0 X1\n\nG0 X2\n", "2,110"},
        ErrorCase{"ToolNotListed", "T0909\n", "1,112"}, ErrorCase{"FeedAboveMaximum", "G98 G1 X10 F2000\n", "1,113"},
        ErrorCase{"FeedPerRevolutionAboveMaximum", "G1 X10 F2\n", "1,113"},
        ErrorCase{"SpeedAboveMaximum", "S5000\n", "1,114"}, ErrorCase{"SpeedBelowMinimum", "S5\n", "1,115"},
        ErrorCase{"FeedPerMinuteTooLow", "%\nG98 G1 X10 F0.5\n", "1,116"},
        ErrorCase{"NegativeRoot", "#1=SQRT[-4]\n", "1,117"},
        ErrorCase{"ArcEndNotOnArc", "G0 X0 Z0\nG2 X20 Z-10 I3 K0\n", "2,119"},
        ErrorCase{"ArcRadiusTooSmall", "G0 X0 Z0\nG2 X20 Z-10 R2\n", "2,119"},
        ErrorCase{"TangentExitBeforeArc", "G0 X0 Z0\nG1 Z-10 G38 R2\nG2 X20 Z-20 R10\n", "2,122"},
        ErrorCase{"ThreadWithoutLead", "G32 Z-10\n", "1,128"}, ErrorCase{"TargetMissing", "GOTO 99\n", "1,130"},
        ErrorCase{"SubprogramMissing", "M98 P77\n", "1,130"}, ErrorCase{"LabelWithPoint", "PCALL A.B\n", "1,131"},
        ErrorCase{"CompensationOnArc", "G42 G2 X10 Z-5 R5\n", "1,132"},
        ErrorCase{"JumpToItself", "N10 GOTO 10\n", "1,134"},
        ErrorCase{"ChamferLongerThanLine", "G0 X0 Z0\nG1 Z-5 ,C10\nG1 X40\n", "2,136"},
        ErrorCase{"RoundingLongerThanLine", "G0 X0 Z0\nG1 Z-5 ,R6\nG1 X40\n", "2,136"},
        ErrorCase{"RoundingNotPositive", "G1 X10 ,R0\n", "1,137"}, ErrorCase{"NegativeFeed", "G1 X10 F-1\n", "1,146"},
        ErrorCase{"NegativeSpeed", "S-5\n", "1,147"}, ErrorCase{"OWordWithAddress", "O100 X5\n", "1,150"},
        ErrorCase{"DoubleSign", "G1 X--5\n", "1,150"}, ErrorCase{"G10NotP0", "G10 P1 X0\n", "1,150"},
        ErrorCase{"DwellWithoutTime", "G4\n", "1,150"}, ErrorCase{"CharacterNotAllowed", "G1 X5 &\n", "1,150"},
        ErrorCase{"EqualsInExpression", "#1=2=3\n", "1,240"},
        ErrorCase{"SemicolonInside", "G0 X1\nG1 X5; Z2\n", "2,247"},
        ErrorCase{"AngleWithoutComma", "G1 X20 A45\n", "1,254"}, ErrorCase{"LowerCase", "G0 X1\ng1 x5\n", "2,255"},
        ErrorCase{"RadiusInLinearBlock", "G1 X10 Z5 R3\n", "1,255"},
        ErrorCase{"EndlessRecursion", "O1\nM98 P1\n", "2,103"},
        ErrorCase{"HugeLength", "G1 X99999999999999999999\n", "1,103"}),
    [](const auto& info) { return info.param.name; });

// The project sets THerramienta to 00.00, so no tool is active until a T word selects one.
TEST_F(CalcFixture, MoveWithoutToolIsReported)
{
    writeProject("THerramienta=00.00\r\n");
    const struct {
        const char* program;
        const char* error;
    } cases[] = {{"G0 X10\n", "1,111\r\n"}, {"G28 U0 W0\nG01 X10 F0.2\nT0101\n", "2,111\r\n"}};
    for (const auto& c : cases) {
        // Adds the program text to every failure message raised inside this iteration.
        SCOPED_TRACE(c.program);
        // Each case starts without the error file left by the previous one, so errors() holds only
        // this run's record.
        fs::remove(folder / "ERRORES.$$$");
        EXPECT_EQ(run(c.program), 1);
        EXPECT_EQ(errors(), c.error);
    }
}

// The usual safe start of a lathe program: the return to the reference point needs no tool.
TEST_F(CalcFixture, ReferenceReturnBeforeTheFirstToolIsNoError)
{
    // Same toolless project as above; here the tool arrives before the first cutting move.
    writeProject("THerramienta=00.00\r\n");
    // errors() is streamed only on failure, to show what was reported.
    EXPECT_EQ(run("G28 U0 W0\nT0101\nG0 X10\n"), 0) << errors();
    EXPECT_FALSE(hasErrors());
    EXPECT_EQ(work(), "N-1,l1,G0,c0,S1000.000,f0.1000,\r\n"
                      "    0.0000         0.0000\r\n    0.0000         0.0000\r\n"
                      "N-1,l1,O3,\r\n"
                      "   35.0000       230.0000\r\n    0.0000         0.0000\r\n"
                      "N-1,l3,G0,T01.01,\r\n"
                      "    5.0000       230.0000\r\n    0.0000         0.0000\r\n");
}

TEST_F(CalcFixture, StoppingModeWritesNothingAfterTheFaultyBlock)
{
    EXPECT_EQ(run("G0 X10\nG1 X5 F-1\nG0 X30\n"), 1);
    EXPECT_EQ(errors(), "2,146\r\n");
    EXPECT_EQ(work().find("30.0000"), std::string::npos);
    EXPECT_NE(work().find("    5.0000"), std::string::npos);
}

TEST_F(CalcFixture, CollectingModeGathersEveryErrorAndRenamesTheFile)
{
    EXPECT_EQ(run("G0 X10\nG1 X5 F-1\nG0 X30\nGOTO 99\nG0 X40\n", true), 1);
    // The collecting-mode file ferrores.$$$ must be gone once the run ends; errors() reads the
    // renamed file.
    EXPECT_FALSE(fs::exists(folder / "ferrores.$$$"));
    EXPECT_EQ(errors(), "2,146\r\n4,130\r\n");
    EXPECT_NE(work().find("   20.0000"), std::string::npos); // X40, after both errors
}

TEST_F(CalcFixture, CollectingModeAbandonsTheFaultyBlockWhole)
{
    // The rounding and the M function of the faulty block must not reach the next one.
    EXPECT_EQ(run("G0 X0 Z0\nG10 P1 G1 Z-10 ,R2 M8\nG1 X20\n", true), 1);
    // G10 P1 is the fault (code 150, as in G10NotP0), so the whole block is dropped.
    EXPECT_EQ(errors(), "2,150\r\n");
    // Neither the M8 nor a G2 record from the ,R2 rounding may appear, because both belonged to
    // the dropped block.
    EXPECT_EQ(work().find("M8"), std::string::npos);
    EXPECT_EQ(work().find("G2,"), std::string::npos);
}

TEST_F(CalcFixture, CollectingModeWithoutErrorsLeavesNoErrorFile)
{
    // A clean collecting run returns 0.
    EXPECT_EQ(run("G0 X10\n", true), 0);
    // With no errors, neither file may be left behind.
    EXPECT_FALSE(fs::exists(folder / "ferrores.$$$"));
    EXPECT_FALSE(hasErrors());
}

TEST_F(CalcFixture, MissingProgramIsReported)
{
    OriginTable origins{};
    EXPECT_EQ(calculateFile(folder / "missing.nc", folder / "P.$$$", Dialect::Fanuc, origins), 1);
    EXPECT_EQ(errors(), "0,105\r\n");
}

TEST_F(CalcFixture, MissingProjectForToolLookupIsReported)
{
    fs::remove(folder / "P.prj");
    EXPECT_EQ(run("T0101\n"), 1);
    EXPECT_EQ(errors(), "1,109\r\n");
}

// A full disk (the work file is a link to /dev/full): a failure that names the file, with its own code,
// and nothing after the failed write is calculated.
TEST_F(CalcFixture, AWorkFileThatCannotBeWrittenIsAFailure)
{
    // Every write to /dev/full fails with ENOSPC, so the work file can never be written.
    fs::create_symlink("/dev/full", folder / "P.$$$");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(run("G0 X10\nG1 X5 F-1\n", true), 1);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "Cannot write " + (folder / "P.$$$").string() + ": No space left on device\n");
    EXPECT_EQ(errors(), "2,146\r\n0,104\r\n");

    // A program longer than the write buffer stops at the first failed write.
    std::string program;
    // 20000 lines of output exceed the write buffer, so a write fails partway through the program.
    for (int i = 0; i < 20000; ++i) program += "G1 X" + std::to_string(i % 50) + "\n";
    // The negative feed on the final line is never reached, which is why only the write failure is
    // expected.
    program += "G1 X-5 F-1\n";
    // Clears the first run's records so the check below sees only the second run.
    fs::remove(folder / "ERRORES.$$$");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(run(program, true), 1);
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(errors(), "0,104\r\n");
}

} // namespace
} // namespace talvora::fanuc::test
