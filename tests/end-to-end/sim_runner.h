#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

// Runs talvora-sim from a private copy of the program folder on projects copied into a temporary folder.
struct SimRun {
    int exitCode = -1;  // -1: ended by a signal
    std::string output; // standard output and error together
    double seconds = 0;
};

class SimFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Copies a bundled example ("Fresa/PlacaFresa") into the test's project folder; returns its .prj.
    std::filesystem::path copyExample(const std::string& example);
    // A mill project of the 8050M control (or `control`) with `program` as its part program.
    std::filesystem::path millProject(const std::string& program, const std::string& control = "8050M");
    SimRun run(const std::string& arguments) const;
    // Runs talvora-sim with `arguments` on a terminal of its own, as a user at a terminal does.
    SimRun runOnTerminal(const std::string& arguments) const;
    // Starts talvora-sim in a process group of its own, output to `log`; returns its process id.
    pid_t start(const std::vector<std::string>& arguments, const std::filesystem::path& log) const;
    // Names of the files left in the project folder, sorted.
    std::vector<std::string> filesLeft() const;

    static std::filesystem::path root_, program_;
    std::filesystem::path project_;
};

std::string readBytes(const std::filesystem::path& file);
