#pragma once

#include "Calculation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace talvora::fanuc::test {

namespace fs = std::filesystem;

inline std::string readText(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void writeText(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// Tool 1 corrector 1 and tool 3 corrector 3, as the manager writes tool lines.
inline const char* const DefaultTools =
    "[TOOLS]\r\n"
    "Tool=T1.1 _NumHta=1 _Corrector=1 r=0.4 _DiametroDesg=0.02 _LongitudDesg=0.01 color=7 \r\n"
    "Tool=T3.3 _NumHta=3 _Corrector=3 r=0.8 color=7 \r\n";

// A project folder of its own for each test, with P.prj, P.nc and the work file P.$$$.
class CalcFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = fs::temp_directory_path() / ("fanuc16it-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        writeProject("");
    }
    void TearDown() override { fs::remove_all(folder); }

    // `general` goes into [General]; machine keys may be given in `machine`. The start tool is T1.1
    // unless `general` names another.
    void writeProject(const std::string& general, const std::string& machine = "")
    {
        std::string text = "[MAQUINA]\r\nTipoMaquina = Torno\r\n" + machine + "CotaX = 0\r\nTrayectoria = 0\r\n";
        text += DefaultTools;
        text += "[General]\r\n";
        if (general.find("THerramienta") == std::string::npos) text += "THerramienta=01.01\r\n";
        text += general;
        writeText(folder / "P.prj", text);
    }

    // Runs the calculator on `program` (lines separated by "\n"); with `collect` the host's empty
    // collecting error file is present first.
    int run(const std::string& program, bool collect = false)
    {
        if (collect) writeText(folder / "ferrores.$$$", "");
        writeText(folder / "P.nc", program);
        OriginTable origins{};
        return calculateFile(folder / "P.nc", folder / "P.$$$", Dialect::Fanuc, origins);
    }

    std::string work() const { return readText(folder / "P.$$$"); }
    std::string errors() const { return readText(folder / "ERRORES.$$$"); }
    bool hasErrors() const { return fs::exists(folder / "ERRORES.$$$"); }

    fs::path folder;
};

} // namespace talvora::fanuc::test
