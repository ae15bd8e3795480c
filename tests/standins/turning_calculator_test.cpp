/*
 * Checks the turning side at two levels. ProgramaInternoTorno rewrites a program into the text the
 * interpreter reads, and whole runs of the 8050T and 8025T libraries go through Calculo with the
 * fixture's lathe project. The rewrite drops the '%' header but keeps one output line for each
 * program line, and it lists the lines that hold lower case outside comments. The full runs check
 * the work file and a single error file that holds both kinds of error.
 */
#include "PluginLibrary.h"
#include "ProgramaTorno.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace fs = std::filesystem;
using namespace talvora::standins;

namespace {

TEST(TurningProgram, RewritesFagorLinesForTheInterpreterKeepingTheirCount)
{
    struct Case {
        const char* program;
        bool bracketComments;
        const char* text;
        std::vector<long> lowerCase;
    };
    const Case cases[] = {
        {"%PIEZA,MX,\r\nN10 T1.1 M3 ; tool\r\n\r\nG1 X10\r\n", false, "N10 T1D1 M3 \n\nG1 X10\n", {}},
        {"T12.03\nT1\nT1.\nXT2.2", false, "T12D03\nT1\nT1.\nXT2D2\n", {}},
        {"G1 X10 (ROUGH)\nP1=(P2+1)", true, "G1 X10 \nP1=\n", {}},
        {"G1 X10 (ROUGH)\nP1=(P2+1)", false, "G1 X10 (ROUGH)\nP1=(P2+1)\n", {}},
        {"%\ng1 x10\nG1 X10 ; lower case in a comment\nG1 (a)", true, "\nG1 X10 \nG1 \n", {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        ProgramaTorno program = ProgramaInternoTorno(c.program, c.bracketComments);
        EXPECT_EQ(program.texto, c.text);
        EXPECT_EQ(program.lineasMinusculas, c.lowerCase);
    }
}

using Calculo = int32_t (*)(const char*, const char*, int32_t, float*, int32_t*);

class TurningCalculatorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() / ("turning_calc_test_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // CotaX = 2 is why X40 is written as 20, as checked later: X is programmed on the
        // diameter.
        write("P.prj", "[Maquina]\r\nTipoMaquina = Torno\r\nCotaX = 2\r\n[General]\r\nG9495=95\r\nG9697=97\r\n"
                       "SCabezal=1000\r\nFAvance=0.1\r\nTHerramienta=0.0\r\n[TOOLS]\r\n"
                       "Tool=T1.1 _NumHta=1 _Corrector=1 r=0.4 _DiametroDesg=0 _LongitudDesg=0 color=0 \r\n");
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
    int run(const std::string& control, const std::string& program)
    {
        write("P.nc", program);
        // Makes every run collect all of its errors instead of stopping at the first.
        write("ferrores.$$$", "");
        PluginLibrary library("CONTROLS/" + control + "/Calc" + control + ".so");
        float origins[24] = {};
        int32_t count = 8;
        return library.function<Calculo>("Calculo")((dir_ / "P.nc").c_str(), (dir_ / "P.$$$").c_str(), 2, origins,
                                                    &count);
    }
    std::string errors() const { return fs::exists(dir_ / "ERRORES.$$$") ? read("ERRORES.$$$") : ""; }

    fs::path dir_;
};

TEST_F(TurningCalculatorTest, CalculatesAFagorTurningProgramByProgramLine)
{
    for (const char* control : {"8050T", "8025T"}) {
        SCOPED_TRACE(control);
        EXPECT_EQ(run(control, "%TORNO\nN10 T1.1 M3 ; roughing\nN20 G0 X40 Z2\n\nN30 G1 Z-20 F0.2\nN40 M30\n"), 0)
            << errors();
        std::string work = read("P.$$$");
        EXPECT_NE(work.find("N10,l1,"), std::string::npos) << work;
        EXPECT_NE(work.find("T1.1,"), std::string::npos) << work;
        EXPECT_NE(work.find("N30,l4,G1,"), std::string::npos) << work;
        EXPECT_NE(work.find("   20.0000       -20.0000"), std::string::npos) << "X is programmed on the diameter";
        EXPECT_FALSE(fs::exists(dir_ / "ferrores.$$$"));
    }
}

TEST_F(TurningCalculatorTest, ReportsItsOwnAndTheInterpretersErrorsInOneFile)
{
    EXPECT_EQ(run("8050T", "T1.1\ng0 x10\nG0 X20 Z1\nT7.7\n"), 1);
    EXPECT_EQ(errors(), "2,255\r\n4,112\r\n");
    fs::remove(dir_ / "ERRORES.$$$");
    // On 8025T an unclosed bracket must produce some error; its code is not checked.
    EXPECT_EQ(run("8025T", "T1.1\nG0 X10 (SAFE\n"), 1);
    EXPECT_NE(errors(), "");
}

} // namespace
