/*
 * Builds a fresh folder for each test under the system temp directory. The folder holds a program
 * folder and a project folder named "my jobs". The runner and both test plug-in builds are copied
 * into the TEST control, beside a language file with error texts 5 and 7 and a Control.ini naming
 * TestPlugin.so for analyser, calculator and processor. The project gets P.prj, P.stp and P.nc.
 * TearDown removes the folder and the program-folder variable again.
 */
#include "host_fixture.h"

#include "common/Texts.h"

#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

void HostFixture::SetUp()
{
    // The process id and test name keep concurrent test processes and successive tests apart, and
    // remove_all clears a folder that an earlier run failed to delete.
    root_ = fs::temp_directory_path() / ("talvora-host-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    program_ = root_ / "program";
    project_ = root_ / "my jobs";
    fs::create_directories(program_ / "CONTROLS" / "TEST");
    fs::create_directories(project_);
    fs::copy_file(TALVORA_RUNNER, program_ / "talvora-runner");
    fs::copy_file(TALVORA_TEST_PLUGIN, program_ / "CONTROLS" / "TEST" / "TestPlugin.so");
    fs::copy_file(TALVORA_TEST_PLUGIN_NO_PROCESSOR, program_ / "CONTROLS" / "TEST" / "NoProcessor.so");
    std::ofstream(program_ / "CONTROLS" / "TEST" / "TEST.sib", std::ios::binary)
        << "#sib\tEspañol\tEnglish\nTEST_ERR_5\tDirección mala\tBad address\nTEST_ERR_7\tSin avance\tNo feed\n";
    writeControlIni("Anal=TestPlugin.so\nCalc=TestPlugin.so\nProc=TestPlugin.so\n");
    ::setenv("TALVORA_PROGRAM_FOLDER", program_.c_str(), 1);
    talvora::CargarIdioma(fs::path(TALVORA_SOURCE_DIR) / "resources" / "Language.sib", 2);
    prj_ = project_ / "P.prj";
    std::ofstream(prj_, std::ios::binary) << "[MAQUINA]\nControlText = TEST\n[ORIGEN]\nG54=1.5,2,-3\n";
    std::ofstream(project_ / "P.stp", std::ios::binary) << "[SETUP]\n[TOOLS]\nDefault_Tool = T0.0\n";
    writeProgram("%\nG0 X0\nG1 X10\n");
}

void HostFixture::TearDown()
{
    ::unsetenv("TALVORA_PROGRAM_FOLDER");
    fs::remove_all(root_);
}

void HostFixture::writeControlIni(const std::string& body)
{
    std::ofstream(program_ / "CONTROLS" / "TEST" / "Control.ini", std::ios::binary) << "[CONTROL]\n" << body;
}

void HostFixture::writeProgram(const std::string& text) { std::ofstream(project_ / "P.nc", std::ios::binary) << text; }
