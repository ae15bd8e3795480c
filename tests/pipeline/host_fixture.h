#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

// A program folder with a test control "TEST" whose libraries come from the test plug-in, and a
// project P.prj beside it; the program folder is made the running program's folder.
class HostFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    void writeControlIni(const std::string& body);
    void writeProgram(const std::string& text);
    std::filesystem::path file(const std::string& name) const { return project_ / name; }

    std::filesystem::path root_, program_, project_, prj_;
    std::vector<std::string> notices_;
};
