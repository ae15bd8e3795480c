// The error files of every calculator: one writer, one spelling of the file the host reads.
#include "PluginLibrary.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using Calculo = int32_t (*)(const char*, const char*, int32_t, float*, int32_t*);

const char* const kCalculators[] = {"CONTROLS/FANUC16IT/Fanuc16iTCalc.so", "CONTROLS/8050T/Calc8050T.so",
                                    "CONTROLS/8050M/Calc8050M.so"};

std::string readText(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The files of `folder` whose name is "errores.$$$" in any case.
std::vector<fs::path> errorFiles(const fs::path& folder)
{
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (name == "errores.$$$") found.push_back(entry.path());
    }
    return found;
}

// An error file of an earlier run spelt in lower case is replaced, whether the errors are collected
// or the first one stops the run, so that the host never reads the old one.
TEST(CalculatorErrorFiles, EveryCalculatorReplacesAnOlderErrorFileWhateverItsCase)
{
    const fs::path folder = fs::temp_directory_path() / ("calc_error_files_" + std::to_string(::getpid()));
    for (const char* calculator : kCalculators) {
        for (bool collecting : {true, false}) {
            SCOPED_TRACE(std::string(calculator) + (collecting ? " collecting" : " stopping"));
            fs::remove_all(folder);
            fs::create_directories(folder);
            std::ofstream(folder / "P.nc", std::ios::binary) << "g1 x5\n";
            std::ofstream(folder / "errores.$$$", std::ios::binary) << "7,999\r\n";
            if (collecting) std::ofstream(folder / "ferrores.$$$", std::ios::binary).flush();
            PluginLibrary library(calculator);
            EXPECT_EQ(library.function<Calculo>("Calculo")((folder / "P.nc").c_str(), (folder / "P.$$$").c_str(), 2,
                                                           nullptr, nullptr),
                      1);
            const std::vector<fs::path> files = errorFiles(folder);
            ASSERT_EQ(files.size(), 1u);
            EXPECT_TRUE(readText(files[0]).starts_with("1,255\r\n")) << readText(files[0]);
            EXPECT_FALSE(fs::exists(folder / "ferrores.$$$"));
        }
    }
    fs::remove_all(folder);
}

} // namespace
