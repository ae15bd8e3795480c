/*
 * Tests the per-form configuration copies next to a project. Forms get numbers by name in any
 * case, and a copy's path shares the project's stem with an extension per form.
 * UnirCopiaConfiguracion replaces the form's lines in the project's ".cfg" with the copy's lines.
 */
#include "common/CopiasConfiguracion.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace fs = std::filesystem;
using namespace talvora;

namespace {

TEST(CopiasConfiguracion, FormsAreNumberedAndTheirCopiesFoundInAnyCase)
{
    EXPECT_EQ(NumeroFormulario("FormMain"), FormularioMain);
    EXPECT_EQ(NumeroFormulario("formimpgestor"), FormularioImpGestor);
    // A form without a number gives 0.
    EXPECT_EQ(NumeroFormulario("FormMsg"), 0);

    const fs::path dir = fs::temp_directory_path() / ("copias_configuracion_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "P.CF2") << "Talvora;FormEditor;actGuardar;Enabled;0;200\r\n";
    // An existing copy is found whatever the case of its extension; without one, the name comes
    // out in lower case.
    EXPECT_EQ(CopiaConfiguracion(dir / "P.prj", FormularioEditor), dir / "P.CF2");
    EXPECT_EQ(CopiaConfiguracion(dir / "P.prj", FormularioGestor), dir / "P.cf4");
    // Deleting the copies goes by the project path alone.
    BorrarCopiasConfiguracion(dir / "P.prj");
    EXPECT_FALSE(fs::exists(dir / "P.CF2"));
    fs::remove_all(dir);
}

TEST(CopiasConfiguracion, ACopyReplacesItsFormsLinesOnly)
{
    const fs::path dir = fs::temp_directory_path() / ("copias_union_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // Read in binary so the line ends are compared as written.
    const auto leer = [&] {
        std::ifstream in(dir / "P.cfg", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // Without a copy the project's file stays as it was.
    std::ofstream(dir / "P.cfg", std::ios::binary) << "Talvora;FormMain;actAbrir;Enabled;0;200\n"
                                                      "Talvora; formeditor ;actGuardar;Enabled;0;200\n"
                                                      "Talvora;FormGestor;Salir;Enabled;1;200\n";
    // The copy and the ".cfg" are found from P.nc, so only the stem of the path matters.
    UnirCopiaConfiguracion(dir / "P.nc", FormularioEditor);
    EXPECT_NE(leer().find("actGuardar"), std::string::npos);

    std::ofstream(dir / "P.cf2", std::ios::binary) << "Talvora;FormEditor;actRenumerar;Enabled;0;200\r\n";
    UnirCopiaConfiguracion(dir / "P.nc", FormularioEditor);
    // The form's line, written " formeditor " with blanks and in another case, goes. The other
    // lines keep their order, the copy's lines follow at the end, and every line ends in CR LF.
    EXPECT_EQ(leer(), "Talvora;FormMain;actAbrir;Enabled;0;200\r\n"
                      "Talvora;FormGestor;Salir;Enabled;1;200\r\n"
                      "Talvora;FormEditor;actRenumerar;Enabled;0;200\r\n");

    // A project without a configuration of its own gets one.
    fs::remove(dir / "P.cfg");
    UnirCopiaConfiguracion(dir / "P.nc", FormularioEditor);
    EXPECT_EQ(leer(), "Talvora;FormEditor;actRenumerar;Enabled;0;200\r\n");
    fs::remove_all(dir);
}

} // namespace
