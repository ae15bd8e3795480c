// The fixed cycles of the milling calculators.
#include "PluginLibrary.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using Calculo = int32_t (*)(const char*, const char*, int32_t, float*, int32_t*);

class MillCycles : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() / ("mill_cycles_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        std::ofstream(dir_ / "P.prj", std::ios::binary)
            << "[Maquina]\r\nTipoMaquina = Fresa\r\nVelocidadMaxima = 5000\r\nVelocidadMinima = 50\r\n"
               "AvanceMaximo = 2000\r\n[General]\r\nPosX=0\r\nPosY=0\r\nPosZ=100\r\nSCabezal=1000\r\nFAvance=100\r\n"
               "G9495=94\r\nTHerramienta=0.0\r\n[TOOLS]\r\nTool=T1.1 _NumHta=1 _Corrector=1 _D=10 _H=50 color=0 \r\n";
    }
    void TearDown() override { fs::remove_all(dir_); }

    int run(const std::string& control, const std::string& program)
    {
        // The prologue is the tool, spindle on, and a rapid to 0,0,20, which sets the start height
        // used by the cycles' G98 return.
        std::ofstream(dir_ / "P.nc", std::ios::binary) << "T1.1\nS1000 M3\nG0 X0 Y0 Z20\n" << program << "\nM30\n";
        std::ofstream(dir_ / "ferrores.$$$", std::ios::binary).flush();
        PluginLibrary library("CONTROLS/" + control + "/Calc" + control + ".so");
        // Room for 8 origins of three floats each. All are zero, so the written points equal the
        // programmed ones.
        float origins[24] = {};
        int32_t count = 8;
        return library.function<Calculo>("Calculo")((dir_ / "P.nc").c_str(), (dir_ / "P.$$$").c_str(), 2, origins,
                                                    &count);
    }
    std::string read(const std::string& name) const
    {
        std::ifstream in(dir_ / name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The moves of program line `linea`: "G<n> x y z" each, a dwell as "t<seconds>".
    std::vector<std::string> moves(int linea) const
    {
        // Reads the work file three lines per block. A block belongs to the line when its field
        // line holds ",l<linea>,"; the closing comma keeps l4 from matching l40.
        std::istringstream work(read("P.$$$"));
        std::vector<std::string> found;
        const std::string tag = ",l" + std::to_string(linea) + ",";
        for (std::string fields, point, centre;
             std::getline(work, fields) && std::getline(work, point) && std::getline(work, centre);) {
            if (fields.find(tag) == std::string::npos) continue;
            std::istringstream p(point);
            double x, y, z;
            p >> x >> y >> z;
            std::ostringstream move;
            // A dwell block carries a ",t" field and is reported as that field alone, such as
            // "t0.5000". Any other block gives its G field and point, printed at default
            // precision, so 20.0000 becomes 20.
            if (size_t t = fields.find(",t"); t != std::string::npos)
                move << fields.substr(t + 1, fields.find(',', t + 1) - t - 1);
            else
                move << fields.substr(fields.find(",G") + 1,
                                      fields.find(',', fields.find(",G") + 1) - fields.find(",G") - 1)
                     << " " << x << " " << y << " " << z;
            found.push_back(move.str());
        }
        return found;
    }
    std::string errors() const { return fs::exists(dir_ / "ERRORES.$$$") ? read("ERRORES.$$$") : ""; }

    fs::path dir_;
};

TEST_F(MillCycles, DrillingAtEachPointOfTheCycleUntilG80)
{
    for (const char* control : {"8050M", "8025M"}) {
        SCOPED_TRACE(control);
        ASSERT_EQ(run(control, "G82 G99 X20 Y10 Z2 I-10 K0.5\nX40\nG98 Y30\nG80\nG0 X0 Y0"), 0) << errors();
        EXPECT_EQ(moves(4),
                  (std::vector<std::string>{"G0 20 10 20", "G0 20 10 2", "G1 20 10 -10", "t0.5000", "G0 20 10 2"}));
        EXPECT_EQ(moves(5), (std::vector<std::string>{"G0 40 10 2", "G1 40 10 -10", "t0.5000", "G0 40 10 2"}));
        // G98: back to the plane the cycle started from.
        EXPECT_EQ(moves(6),
                  (std::vector<std::string>{"G0 40 30 2", "G1 40 30 -10", "t0.5000", "G0 40 30 2", "G0 40 30 20"}));
        EXPECT_EQ(moves(8), std::vector<std::string>{"G0 0 0 20"}) << "after G80 a block moves again";
    }
}

TEST_F(MillCycles, PecksTapsAndPockets)
{
    ASSERT_EQ(run("8050M", "G83 X5 Y5 Z2 I-6 Q4"), 0) << errors();
    // Q4 pecks from Z2: first to -2, back to 2, then a rapid to -1 (1 above the last depth) before
    // feeding to the bottom at -6.
    EXPECT_EQ(moves(4), (std::vector<std::string>{"G0 5 5 20", "G0 5 5 2", "G1 5 5 -2", "G0 5 5 2", "G0 5 5 -1",
                                                  "G1 5 5 -6", "G0 5 5 2", "G0 5 5 20"}));
    ASSERT_EQ(run("8050M", "G84 G99 X5 Y5 Z2 I-6"), 0) << errors();
    EXPECT_EQ(moves(4), (std::vector<std::string>{"G0 5 5 20", "G0 5 5 2", "G1 5 5 -6", "G1 5 5 2"}))
        << "a tap leaves at feed";
    // J10 and K6 give the 20 by 12 outline around 0,0. The tool leaves the centre along X and
    // comes back to it before rising.
    ASSERT_EQ(run("8025M", "G87 G99 X0 Y0 Z2 I-2 J10 K6 R10"), 0) << errors();
    EXPECT_EQ(moves(4),
              (std::vector<std::string>{"G0 0 0 2", "G1 0 0 -2", "G1 10 0 -2", "G1 10 6 -2", "G1 -10 6 -2",
                                        "G1 -10 -6 -2", "G1 10 -6 -2", "G1 10 0 -2", "G1 0 0 -2", "G0 0 0 2"}));
    // 18 moves in all. The checked ones show the cut widening by 4, from -4 to -8 at the first
    // depth -2, and the second level at -4 from Q2.
    ASSERT_EQ(run("8025M", "G88 G99 X0 Y0 Z0 I-4 J8 Q2 R4"), 0) << errors();
    const std::vector<std::string> circle = moves(4);
    ASSERT_EQ(circle.size(), 2u * 8 + 2);
    EXPECT_EQ(circle[3], "G3 -4 0 -2");
    EXPECT_EQ(circle[6], "G3 -8 0 -2");
    EXPECT_EQ(circle[9], "G1 0 0 -4") << "the second level";
}

TEST_F(MillCycles, ACycleThatCannotBeMadeIsReportedOnItsLine)
{
    const struct {
        const char* block;
        const char* error;
    } cases[] = {
        {"G81 X5 Y5 Z2", "4,150\r\n"},           // no bottom
        {"G81 X5 Y5 Z2 I3", "4,137\r\n"},        // the bottom above the reference plane
        {"G83 X5 Y5 Z2 I-6", "4,150\r\n"},       // pecks without their depth
        {"G87 X5 Y5 Z2 I-6 J5 R2", "4,150\r\n"}, // a rectangle without its second side
        {"G88 X5 Y5 Z2 I-6 J5 R0", "4,137\r\n"}, // no width of cut
        {"G81 G1 X5 Y5 Z2 I-6", "4,150\r\n"},    // a cycle with a move of its own
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.block);
        EXPECT_EQ(run("8050M", c.block), 1);
        EXPECT_EQ(errors(), c.error);
        // Removed so that the next case reads only its own errors.
        fs::remove(dir_ / "ERRORES.$$$");
    }
}

} // namespace
