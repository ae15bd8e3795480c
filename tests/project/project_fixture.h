#pragma once

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

// A scratch folder per test, and a program folder (TALVORA_PROGRAM_FOLDER) with control files.
class ProjectTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A copy of a bundled example project (folder "Torno" or "Fresa") in the scratch folder.
    std::filesystem::path copyExample(const std::string& folder, const std::string& name);
    void write(const std::filesystem::path& file, const std::string& text);

    std::filesystem::path dir;
    std::filesystem::path programDir;
};

std::string slurp(const std::filesystem::path& file);
