#pragma once

#include "pipeline/ObservadorSesion.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

// A program folder with a test control "TEST" whose libraries come from the test plug-in, and a
// project P.prj beside it; the program folder is made the running program's folder. The fixture
// observes what the chain reports.
class HostFixture : public ::testing::Test, public talvora::ObservadorSesion {
protected:
    void SetUp() override;
    void TearDown() override;
    void writeControlIni(const std::string& body);
    void writeProgram(const std::string& text);
    std::filesystem::path file(const std::string& name) const { return project_ / name; }

    void Aviso(const std::string& texto) override { notices_.push_back(texto); }
    void ErroresPrograma(const std::string& titulo, const std::vector<std::string>& lineas) override
    {
        errorTitle_ = titulo;
        errorLines_ = lineas;
    }

    std::filesystem::path root_, program_, project_, prj_;
    std::vector<std::string> notices_;
    std::string errorTitle_;
    std::vector<std::string> errorLines_;
};
