// Steps of the chain: the line filter, the analysis, the error list and the work files.
#include "host_fixture.h"

#include "pipeline/Analysis.h"
#include "pipeline/CadenaSimulacion.h"
#include "pipeline/ConversionEnCurso.h"
#include "pipeline/ErrorList.h"
#include "pipeline/EsperaLimitada.h"
#include "pipeline/ProgramFilter.h"
#include "pipeline/WorkFiles.h"

#include "common/ActivityLog.h"
#include "common/Errors.h"
#include "common/TextHelpers.h"
#include "common/Texts.h"

#include <fstream>

namespace fs = std::filesystem;
using namespace talvora;
using namespace std::chrono_literals;

namespace {

// Each case gives the program, the first line to keep and Porciento. Output lines always end in
// CRLF. In the second case the lines after the "%" header count A=1 to E=5, so 5 keeps only E. In
// the third the empty line is 2, so 3 keeps C. In the fourth, Porciento 2 joins "%" and "O1" into
// "%O1" and counting starts at A, so 2 keeps B. A "%" line is kept even when it comes after the
// lines kept.
TEST(FiltrarPrograma, KeepsHeadersAndLinesFromTheFirstLine)
{
    struct Case {
        std::string program;
        int first, porciento;
        std::string expected;
    };
    const Case cases[] = {
        {"%\nA\nB\nC\n", 1, 1, "%\r\nA\r\nB\r\nC\r\n"},
        {"%\r\nA\r\nB\r\nC\r\nD\r\nE", 5, 1, "%\r\nE\r\n"},
        {"%O1\nA\n\nC\n", 3, 1, "%O1\r\nC\r\n"},
        {"%\nO1\nA\nB\n", 2, 2, "%O1\r\nB\r\n"},
        {"A\nB\n%\n", 9, 1, "%\r\n"},
        {"A\n%", 1, 2, "A\r\n%\r\n"},
        {"A\n\n\nB\n", 1, 1, "A\r\n\r\n\r\nB\r\n"},
        {"", 1, 1, ""},
    };
    // Streaming the program names the failing case in the message.
    for (const Case& c : cases) EXPECT_EQ(FiltrarPrograma(c.program, c.first, c.porciento), c.expected) << c.program;
}

using ChainStepsTest = HostFixture;

TEST_F(ChainStepsTest, AnalysisCountsLinesAsTheCalculatorsDo)
{
    EsperaLimitada wait(5s, 2s, this);
    const fs::path errors = file("errores.$$$");
    const fs::path analyser = program_ / "CONTROLS" / "TEST" / "TestPlugin.so";
    writeProgram("%\r\nG0 X0\r\n\r\nbad line\r\nG1 X1\r\nBAD\r\n");
    // Analizar answers false when the analyser reported any line.
    EXPECT_FALSE(Analizar(wait, analyser, file("P.nc"), errors));
    EXPECT_EQ(readFile(errors), "3,5\n5,5\n"); // upper-cased before the check; the empty line counts
    writeProgram("G0 X0\n");
    // The error file written by the previous call does not survive a clean analysis, so a stale
    // list is never shown.
    EXPECT_TRUE(Analizar(wait, analyser, file("P.nc"), errors));
    EXPECT_FALSE(fs::exists(errors));
}

// A long line reaches the analyser whole: a long comment is not cut into an open bracket, and a fault
// past its 255th character is found.
TEST_F(ChainStepsTest, LongLinesReachTheAnalyserWhole)
{
    // The real analyser built by the project replaces the test plug-in here.
    const fs::path analyser = program_ / "CONTROLS" / "TEST" / "AnalFANUC16IT.so";
    fs::copy_file(TALVORA_ANALYSER, analyser);
    const std::string comment = "(" + std::string(300, 'A') + ")";
    writeProgram("%\nG0 X0 " + comment + "\nG1 " + comment + " X1..2\n");
    EsperaLimitada wait(5s, 2s, this);
    const fs::path errors = file("errores.$$$");
    EXPECT_FALSE(Analizar(wait, analyser, file("P.nc"), errors));
    EXPECT_EQ(readFile(errors), "2,182\n");
}

// With Porciento 2 the filter joins a "%" line with the line after it; the lines after that are
// analysed and numbered once, as the calculators number them.
TEST_F(ChainStepsTest, JoinedHeaderLineIsCountedOnce)
{
    writeControlIni("Anal=TestPlugin.so\nCalc=TestPlugin.so\nProc=TestPlugin.so\nPorciento=2\n");
    writeProgram("%\nO1\nBAD\nG0\nBAD\n");
    EsperaLimitada wait(5s, 2s, this);
    CadenaSimulacion chain(wait, *this, nullptr);
    chain.LeerControl(prj_, "TEST");
    EXPECT_FALSE(chain.EjecutarCadena());
    // "Bad address" is the English column of TEST_ERR_5 in the fixture's TEST.sib.
    EXPECT_EQ(errorLines_, (std::vector<std::string>{"Line (1)- Bad address", "Line (3)- Bad address"}));
    // The chain leaves the user's program file exactly as written.
    EXPECT_EQ(readFile(file("P.nc")), "%\nO1\nBAD\nG0\nBAD\n");
}

TEST_F(ChainStepsTest, ErrorListShowsControlTextsFromTheFirstLine)
{
    // With the activity log on, the shown errors also go to P.rec, checked below. The log is
    // turned off before the later calls.
    FijarRegistroActivo(true);
    std::ofstream(file("ERRORES.$$$"), std::ios::binary) << "1,5\r\n4,7\r\nnonsense\r\n";
    const fs::path language = program_ / "CONTROLS" / "TEST" / "TEST.sib";
    // The last argument is the first line. Numbers in the file are shifted by it less one: 1
    // becomes 5 and 4 becomes 8. The unparsable line is skipped, so 2 lines are counted, and the
    // error file is then deleted.
    EXPECT_EQ(MostrarErrores(*this, file("P"), file("ERRORES.$$$"), language, false, 5), 2);
    EXPECT_EQ(errorTitle_, TextoNumerado(600202));
    EXPECT_EQ(errorLines_, (std::vector<std::string>{"Line (5)- Bad address", "Line (8)- No feed"}));
    EXPECT_FALSE(fs::exists(file("ERRORES.$$$")));
    const std::string log = readFile(file("P.rec"));
    EXPECT_NE(log.find(";   FormError;   Cal;   Line (8)- No feed\r\n"), std::string::npos) << log;
    FijarRegistroActivo(false);

    std::ofstream(file("errores.$$$"), std::ios::binary) << "2,5\n";
    // With no language file the text after the line number is empty, and a single notice reports
    // the missing file.
    EXPECT_EQ(MostrarErrores(*this, file("P"), file("errores.$$$"), program_ / "missing.sib", true, 1), 1);
    EXPECT_EQ(errorTitle_, TextoNumerado(600201));
    EXPECT_EQ(errorLines_, std::vector<std::string>{"Line (2)- "});
    ASSERT_EQ(notices_.size(), 1u);
    EXPECT_TRUE(istartsWith(notices_[0], Mensaje(1018))) << notices_[0];

    // An empty error file gives no lines and a count of 0.
    std::ofstream(file("ferrores.$$$"), std::ios::binary);
    EXPECT_EQ(MostrarErrores(*this, file("P"), file("ferrores.$$$"), language, false, 1), 0);
}

TEST_F(ChainStepsTest, WorkFilesAndPartialRerunBackups)
{
    for (const char* name :
         {"P.stp",    "P.TOL",        "P.$$$", "P.job", "P.rvp", "P.rvr", "P.rvt", "P.trr", "P.TRT", "P.syn", "P.ERR",
          "Test.ERR", "ferrores.$$$", "Q.rvp", "P.cf1", "P.cf2", "P.CF3", "P.cf4", "P.cf5", "P.cfg", "P.cf6", "Q.cf1"})
        std::ofstream(file(name), std::ios::binary | std::ios::trunc);
    // Extensions are matched regardless of case (P.TOL, P.TRT, P.CF3 go). Files of project Q,
    // P.cf6 and P.cfg are kept.
    BorrarTemporales(prj_);
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(project_)) left.push_back(entry.path().filename().string());
    // The directory order is unspecified, so the names are sorted before comparing.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"P.cf6", "P.cfg", "P.nc", "P.prj", "Q.cf1", "Q.rvp"}));

    for (const char* name : {"P.$$$", "P.rvp", "P.trr", "P.trt", "P.rvr", "P.rvt"})
        std::ofstream(file(name), std::ios::binary) << "previous " << name;
    // Saving moves each work file aside: P.rvp becomes P.rv$ and no longer exists under its own
    // name.
    GuardarCopiasTrabajo(prj_);
    EXPECT_FALSE(fs::exists(file("P.rvp")));
    EXPECT_EQ(readFile(file("P.rv$")), "previous P.rvp");
    std::ofstream(file("P.rvp"), std::ios::binary) << "partial";
    // Restoring overwrites the partial P.rvp and brings back all six previous contents.
    RestaurarCopiasTrabajo(prj_);
    for (const char* name : {"P.$$$", "P.rvp", "P.trr", "P.trt", "P.rvr", "P.rvt"})
        EXPECT_EQ(readFile(file(name)), std::string("previous ") + name);
    GuardarCopiasTrabajo(prj_);
    // After deleting the copies none of the backup names, such as P.$$A and P.TR$, remains.
    BorrarCopiasTrabajo(prj_);
    EXPECT_FALSE(fs::exists(file("P.$$A")));
    EXPECT_FALSE(fs::exists(file("P.TR$")));
}

TEST_F(ChainStepsTest, AConfigurationCopyThatCannotBeDeletedIsNamedAfterTheRestIsGone)
{
    for (const char* name : {"P.rvp", "P.cf1", "P.cf5"}) std::ofstream(file(name), std::ios::binary);
    fs::create_directories(file("P.cf2") / "inside"); // a folder with something in it cannot be removed
    try {
        BorrarTemporales(prj_);
        // ADD_FAILURE rather than FAIL, so the checks after the catch still run when nothing is
        // thrown.
        ADD_FAILURE() << "no error raised";
    } catch (const NumberedError& error) {
        // The error names the folder it could not delete as its detail. The loop below shows the
        // other files were removed before it was raised.
        EXPECT_EQ(error.number(), 100497);
        EXPECT_EQ(error.detail(), file("P.cf2").string());
    }
    for (const char* name : {"P.rvp", "P.cf1", "P.cf5"}) EXPECT_FALSE(fs::exists(file(name))) << name;
}

TEST_F(ChainStepsTest, ConversionWritesBothPointFilesAndNamesTheStreamThatFailed)
{
    // The conversion library is looked up in the program folder.
    fs::copy_file(TALVORA_RVPTOTRY, program_ / "RvptoTry.so");
    // Only the two lines with three coordinates become points. Each keeps its leading number and
    // gets a running index of 0 or 1.
    const std::string good = "0 7000 50.0000 0.0000 10.0000\n2 6000 100.0\n2 7001 10.0000 0.0000 -5.0000\n";
    const std::string bad = "two words\n";
    struct Case {
        std::string theoretical, real;
        int raised;
    };
    // A bad theoretical stream raises 1000 and a bad real one 1001. When both are bad, 1000 is
    // raised, so the theoretical stream is reported first.
    for (const Case& c : {Case{good, good, 0}, Case{bad, good, 1000}, Case{good, bad, 1001}, Case{bad, bad, 1000}}) {
        SCOPED_TRACE(c.raised);
        std::ofstream(file("P.rvt"), std::ios::binary | std::ios::trunc) << c.theoretical;
        std::ofstream(file("P.rvr"), std::ios::binary | std::ios::trunc) << c.real;
        EsperaLimitada wait(5s, 2s, this);
        // It stays 0 when ConvertirTrayectorias returns normally.
        int raised = 0;
        try {
            ConvertirTrayectorias(wait, prj_);
        } catch (const NumberedError& error) {
            raised = error.number();
        }
        EXPECT_EQ(raised, c.raised);
        if (c.raised == 0) {
            // Both inputs are the same good text here, so both point files must match.
            for (const char* points : {"P.trt", "P.trr"})
                EXPECT_EQ(readFile(file(points)), "P:0,[50.0000 0.0000 10.0000] 0\nP:2,[10.0000 0.0000 -5.0000] 1\n");
        }
    }
}

} // namespace
