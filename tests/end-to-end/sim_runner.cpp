#include "sim_runner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

fs::path SimFixture::root_;
fs::path SimFixture::program_;

std::string readBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void SimFixture::SetUpTestSuite()
{
    root_ = fs::temp_directory_path() / ("talvora-e2e-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    program_ = root_ / "program folder";
    fs::create_directories(root_);
    fs::copy(TALVORA_PROGRAM_DIR, program_, fs::copy_options::recursive);
    // A control whose calculator is the fault-injecting test library.
    const fs::path control = program_ / "CONTROLS" / "TESTCTL";
    fs::create_directories(control);
    fs::copy_file(TALVORA_TEST_PLUGIN, control / "TestPlugin.so");
    fs::copy_file(TALVORA_TEST_PLUGIN_NO_PROCESSOR, control / "NoProcessor.so");
    std::ofstream(control / "TESTCTL.sib", std::ios::binary)
        << "#sib\tEspañol\tEnglish\nTESTCTL_ERR_7\tSin avance\tNo feed\n";
}

void SimFixture::TearDownTestSuite() { fs::remove_all(root_); }

void SimFixture::SetUp()
{
    project_ = root_ / "my jobs" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(project_);
    fs::create_directories(project_);
}

void SimFixture::TearDown()
{
    if (!HasFailure()) fs::remove_all(project_);
}

fs::path SimFixture::copyExample(const std::string& example)
{
    const fs::path source = program_ / "Plantillas" / example;
    for (const char* extension : {".prj", ".nc", ".txt"})
        fs::copy_file(fs::path(source).concat(extension), project_ / fs::path(source).filename().concat(extension));
    return project_ / fs::path(source).filename().concat(".prj");
}

fs::path SimFixture::millProject(const std::string& program, const std::string& control)
{
    const fs::path prj = copyExample("Fresa/PlacaFresa");
    std::string text = readBytes(prj);
    const size_t at = text.find("ControlText = ");
    text.replace(at, text.find('\n', at) - at, "ControlText = " + control + "\r");
    std::ofstream(prj, std::ios::binary | std::ios::trunc) << text;
    std::ofstream(project_ / "PlacaFresa.nc", std::ios::binary | std::ios::trunc) << program;
    return prj;
}

SimRun SimFixture::run(const std::string& arguments) const
{
    const std::string command = "'" + (program_ / "talvora-sim").string() + "' " + arguments + " 2>&1";
    SimRun result;
    const auto start = std::chrono::steady_clock::now();
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, n);
    const int status = ::pclose(pipe);
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::vector<std::string> SimFixture::filesLeft() const
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(project_)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}
