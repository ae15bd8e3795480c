// The manager suites' set-up: a folder of the suite's own in the temporary folder with a private program
// folder, the user's runtime and settings folders (TLV.ini choosing English), the texts in English, and
// copies of the bundled examples.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

class GestorFixture : public ::testing::Test {
protected:
    // The folder is `nombre` and the process id; `delPrograma` names the files and folders of the built
    // program folder copied into the private one ("Gesmod.so", "CONTROLS").
    explicit GestorFixture(std::string nombre, std::vector<std::string> delPrograma = {});
    void SetUp() override;
    void TearDown() override;

    // A copy of the bundled example `nombre` ("Torno/EjeTorno") with its program and process sheet; the
    // copy's project.
    std::filesystem::path ejemplo(const std::string& nombre) const;
    std::filesystem::path programa() const { return dir_ / "program"; }

    std::filesystem::path dir_;

private:
    std::string nombre_;
    std::vector<std::string> delPrograma_;
};
