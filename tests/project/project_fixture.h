#pragma once

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

// A scratch folder per test, a program folder (TALVORA_PROGRAM_FOLDER) with control files and a
// settings folder of the user (XDG_CONFIG_HOME).
class ProjectTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A copy of a bundled example project (folder "Torno" or "Fresa") in the scratch folder.
    std::filesystem::path copyExample(const std::string& folder, const std::string& name);
    void write(const std::filesystem::path& file, const std::string& text);

    std::filesystem::path dir;
    std::filesystem::path programDir;
    std::filesystem::path userDir; // XDG_CONFIG_HOME of the test
};

std::string slurp(const std::filesystem::path& file);
