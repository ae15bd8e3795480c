/*
 * Drives the milling calculator library end to end. Each test writes the project P.prj and a
 * program P.nc into a per-process temporary folder, loads the library, calls its Calculo entry,
 * and then reads the work file P.$$$ and the error file ERRORES.$$$. Calculo returns 0 on a clean
 * run and 1 when anything is reported, and each error is written as "line,code\r\n". The empty
 * ferrores.$$$ that run creates makes the calculator list every faulty line; without it the first
 * error ends the run, and the file is gone afterwards either way.
 */
#include "PluginLibrary.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct Origin {
    float x, y, z;
};
using Calculo = int32_t (*)(const char*, const char*, int32_t, Origin*, int32_t*);
using Cancelar = int32_t (*)();

// The project read beside the program: speed limits of 50 to 5000, a feed limit of 2000, and tools
// T1.1 and T2.3. PosZ=100000 appears as Z 100.0000 in the first block of every work file, together
// with the default S1000 and F100.
const char* kProject =
    "[Maquina]\r\nTipoMaquina = Fresa\r\nVelocidadMaxima = 5000\r\nVelocidadMinima = 50\r\nAvanceMaximo = 2000\r\n"
    "[General]\r\nPosX=0\r\nPosY=0\r\nPosZ=100000\r\nSCabezal=1000\r\nFAvance=100\r\nG9495=94\r\n"
    "THerramienta=0.0\r\n"
    "[TOOLS]\r\nTool=T1.1 _NumHta=1 _Corrector=1 _Descrip=Mill : _D=10 _H=50 color=0 \r\n"
    "Tool=T2.3 _NumHta=2 _Corrector=3 _Descrip=Drill : _D=6 _H=70 color=0 \r\n";

class MillCalculatorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps the folders of test processes running at the same time apart, and
        // remove_all clears what a crashed run left behind.
        dir_ = fs::temp_directory_path() / ("mill_calc_test_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        write("P.prj", kProject);
    }
    void TearDown() override { fs::remove_all(dir_); }

    void write(const std::string& name, const std::string& content) const
    {
        std::ofstream(dir_ / name, std::ios::binary) << content;
    }
    std::string read(const std::string& name) const
    {
        std::ifstream in(dir_ / name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Runs the calculator of `control` on `program`; `collecting` creates the empty "ferrores.$$$" first.
    int run(const std::string& program, bool collecting = true, const std::string& control = "8050M")
    {
        write("P.nc", program);
        // Only the presence of this file matters; its content is empty.
        if (collecting) write("ferrores.$$$", "");
        PluginLibrary library("CONTROLS/" + control + "/Calc" + control + ".so");
        // Eight origins are passed with count 8, but only G53 (Z 5) and G54 (X 100, Y 50) are
        // non-zero, so only those shift the written points.
        Origin origins[8] = {};
        origins[0] = {0, 0, 5};    // G53
        origins[1] = {100, 50, 0}; // G54
        int32_t count = 8;
        return library.function<Calculo>("Calculo")((dir_ / "P.nc").c_str(), (dir_ / "P.$$$").c_str(), 2, origins,
                                                    &count);
    }
    // Returns "" when no error file exists, so a clean run compares equal to the empty string.
    std::string errors() const { return fs::exists(dir_ / "ERRORES.$$$") ? read("ERRORES.$$$") : ""; }

    fs::path dir_;
};

TEST_F(MillCalculatorTest, WritesTheWorkFileOfAThreeAxisProgram)
{
    int result = run("%PIEZA,MX,\n"
                     "N10 T1.1 M6 ; load the mill\r\n"
                     "N20 G0 G43 X10 Y0 Z5 S1200 M3\n"
                     "\n"
                     "N30 G1 G41 Z-2 F300\n"
                     "N40 G2 X20 Y10 I0 J10\n"
                     "N50 G3 X30 Y0 R-10\n"
                     "N60 G91 G18 G2 X10 Z0 R5\n"
                     "N70 G90 G40 G0 Z50 M30\n"
                     "N80 G0 X0\n");
    EXPECT_EQ(result, 0);
    EXPECT_EQ(errors(), "");
    EXPECT_FALSE(fs::exists(dir_ / "ferrores.$$$"));
    // Each block takes three lines: the fields, the end point, and a second point. For G0/G1 the
    // second point repeats the initial position, and for arcs it is the centre. For example, N40
    // starts at 10,0 with I0 J10, so its centre is 10,10. N60 is incremental from 30, so it ends
    // at 40, and its R5 arc has its centre at 35.
    EXPECT_EQ(read("P.$$$"), "N10,l1,A1,R0,L0,S1000.000,F100.0000,T1.1,M6,\r\n"
                             "    0.0000         0.0000       100.0000\r\n"
                             "    0.0000         0.0000       100.0000\r\n"
                             "N20,l2,G0,A1,R0,L1,S1200.000,M3,\r\n"
                             "   10.0000         0.0000         5.0000\r\n"
                             "    0.0000         0.0000       100.0000\r\n"
                             "N30,l4,G1,A1,R1,L1,F300.0000,\r\n"
                             "   10.0000         0.0000        -2.0000\r\n"
                             "    0.0000         0.0000       100.0000\r\n"
                             "N40,l5,G2,A1,R1,L1,\r\n"
                             "   20.0000        10.0000        -2.0000\r\n"
                             "   10.0000        10.0000        -2.0000\r\n"
                             "N50,l6,G3,A1,R1,L1,\r\n"
                             "   30.0000         0.0000        -2.0000\r\n"
                             "   20.0000         0.0000        -2.0000\r\n"
                             "N60,l7,G2,A2,R1,L1,\r\n"
                             "   40.0000         0.0000        -2.0000\r\n"
                             "   35.0000         0.0000        -2.0000\r\n"
                             "N70,l8,G0,A2,R0,L1,M30,\r\n"
                             "   40.0000         0.0000        50.0000\r\n"
                             "   35.0000         0.0000        -2.0000\r\n");
}

TEST_F(MillCalculatorTest, OriginsToolsAndUnitsChangeTheWrittenPoints)
{
    // G54 adds 100 to X and 50 to Y. G70 makes the incremental X1 add 25.4 (101 to 126.4) and
    // turns F10 into 254. G71 G90 X0 gives back 100. G53 adds its Z 5 to Z7, giving 12, and the
    // next G0 Z1 is written as 1. Blocks without an N number get N-1.
    EXPECT_EQ(run("T2.3\nG54 G0 X1 Y2 Z3\nG70 G91 G1 X1 F10\nT2 D3 G71 G90 X0\nG53 G0 Z7\nG0 Z1\n"), 0) << errors();
    EXPECT_EQ(read("P.$$$"), "N-1,l1,A1,R0,L0,S1000.000,F100.0000,T2.3,\r\n"
                             "    0.0000         0.0000       100.0000\r\n"
                             "    0.0000         0.0000       100.0000\r\n"
                             "N-1,l2,G0,A1,R0,L0,\r\n"
                             "  101.0000        52.0000         3.0000\r\n"
                             "    0.0000         0.0000       100.0000\r\n"
                             "N-1,l3,G1,A1,R0,L0,F254.0000,\r\n"
                             "  126.4000        52.0000         3.0000\r\n"
                             "    0.0000         0.0000       100.0000\r\n"
                             "N-1,l4,G1,A1,R0,L0,\r\n"
                             "  100.0000        52.0000         3.0000\r\n"
                             "    0.0000         0.0000       100.0000\r\n"
                             "N-1,l5,G0,A1,R0,L0,\r\n"
                             "  100.0000        52.0000        12.0000\r\n"
                             "    0.0000         0.0000       100.0000\r\n"
                             "N-1,l6,G0,A1,R0,L0,\r\n"
                             "  100.0000        52.0000         1.0000\r\n"
                             "    0.0000         0.0000       100.0000\r\n");
}

TEST_F(MillCalculatorTest, ReportsEachFaultyLineWithItsCode)
{
    struct Case {
        const char* program;
        const char* expected;
    };
    // With the collecting file every case returns 1. The first field is the program line, and the
    // last case shows that several faulty lines are listed in order.
    const Case cases[] = {
        {"G0 X10", "1,111\r\n"},
        {"T9.9", "1,112\r\n"},
        {"T1.1\nG65 X1", "2,170\r\n"},
        {"T1.1\nG1 X10 F2500", "2,113\r\n"},
        {"T1.1\nG1 X10 F1", "2,116\r\n"},
        {"T1.1\nG1 X10 F-5", "2,146\r\n"},
        {"S6000", "1,114\r\n"},
        {"S20", "1,115\r\n"},
        {"S-20", "1,147\r\n"},
        {"G95 S0 F0.1", "1,115\r\n"},
        {"T1.1\nG2 X10 Y0 I3 J0 F100", "2,119\r\n"},
        {"T1.1\nG2 X10 Y0 R4 F100", "2,119\r\n"},
        {"T1.1\nG2 X10 Y0 F100", "2,171\r\n"},
        {"T1.1\nG2 G41 X10 Y0 I5 F100", "2,132\r\n"},
        {"g1 x10", "1,255\r\n"},
        {"X10 X20", "1,150\r\n"},
        {"G1 X", "1,150\r\n"},
        {"G1 X1.2.3", "1,150\r\n"},
        {"T1.1 D1", "1,150\r\n"},
        {"G1 Q5", "1,150\r\n"},
        {"T1.1\nG0 X100000", "2,150\r\n"},
        {"G0 G1 X1", "1,150\r\n"},
        {"P1=5", "1,175\r\n"},
        {"(IF P1 EQ 1 GOTO N10)", "1,175\r\n"},
        {"%\nT1.1\n\nG0 X1\nG65\nG0 X2\nG66\n", "4,170\r\n6,170\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        EXPECT_EQ(run(c.program), 1);
        EXPECT_EQ(errors(), c.expected);
        EXPECT_FALSE(fs::exists(dir_ / "ferrores.$$$"));
        // Removed so that the next case's errors() sees only its own file.
        fs::remove(dir_ / "ERRORES.$$$");
    }
}

TEST_F(MillCalculatorTest, BracketsAreCommentsOnlyWhereTheDialectSaysSo)
{
    EXPECT_EQ(run("T1.1 (MILL) ; load\nG0 X1 (SAFE\n", true, "8025M"), 1);
    EXPECT_EQ(errors(), "2,150\r\n");
    fs::remove(dir_ / "ERRORES.$$$");
    EXPECT_EQ(run("T1.1 (MILL) ; load\nG0 X1 (SAFE)\n", true, "8025M"), 0) << errors();
}

TEST_F(MillCalculatorTest, WithoutACollectingFileTheFirstErrorStopsTheRun)
{
    EXPECT_EQ(run("T1.1\nG0 X1\nG65\nG0 X2\nG66\n", false), 1);
    EXPECT_EQ(errors(), "3,170\r\n");
    EXPECT_EQ(read("P.$$$").find("l4"), std::string::npos) << "nothing after the faulty block is written";
}

TEST_F(MillCalculatorTest, MissingFilesAreReported)
{
    PluginLibrary library("CONTROLS/8050M/Calc8050M.so");
    auto calculo = library.function<Calculo>("Calculo");
    write("ferrores.$$$", "");
    EXPECT_EQ(calculo((dir_ / "none.nc").c_str(), (dir_ / "P.$$$").c_str(), 2, nullptr, nullptr), 1);
    EXPECT_EQ(errors(), "0,105\r\n");
    fs::remove(dir_ / "ERRORES.$$$");
    fs::remove(dir_ / "P.prj");
    EXPECT_EQ(run("T1.1\n"), 1);
    EXPECT_EQ(errors(), "1,109\r\n");
}

// A full disk (the work file is a link to /dev/full): the run stops at the failed write and reports it,
// naming the file on the standard error.
TEST_F(MillCalculatorTest, AWorkFileThatCannotBeWrittenIsAFailure)
{
    // Every write to /dev/full fails with "No space left on device". The last block has a negative
    // feed, and since only 0,104 is expected, the run must stop at the failed write before
    // reaching it.
    fs::create_symlink("/dev/full", dir_ / "P.$$$");
    std::string program = "T1.1\n";
    for (int i = 0; i < 5000; ++i) program += "G1 X" + std::to_string(i % 50) + " F100\n";
    program += "G1 X-5 F-1\n";
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(run(program), 1);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "Cannot write " + (dir_ / "P.$$$").string() + ": No space left on device\n");
    EXPECT_EQ(errors(), "0,104\r\n");
}

TEST_F(MillCalculatorTest, CancelStopsARunningCalculation)
{
    std::string program = "T1.1\nG1 F100\n";
    for (int i = 0; i < 400000; ++i) program += "X" + std::to_string(i % 100) + "\n";
    write("P.nc", program);
    PluginLibrary library("CONTROLS/8050M/Calc8050M.so");
    auto calculo = library.function<Calculo>("Calculo");
    auto cancelar = library.function<Cancelar>("Cancelar");
    // The main thread calls Cancelar every 2 ms until the worker sets done after Calculo returns.
    // The cancel is repeated rather than timed, so it lands whenever the run is under way.
    std::atomic<bool> done{false};
    int32_t result = -1;
    std::thread worker([&] {
        result = calculo((dir_ / "P.nc").c_str(), (dir_ / "P.$$$").c_str(), 2, nullptr, nullptr);
        done = true;
    });
    while (!done) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        cancelar();
    }
    worker.join();
    EXPECT_EQ(result, 1);
    // A finished run writes three lines per block, far more than the program's four or so
    // characters per line. A work file shorter than the program therefore shows the run stopped
    // early.
    EXPECT_LT(read("P.$$$").size(), program.size()) << "the run stopped early";
}

} // namespace
