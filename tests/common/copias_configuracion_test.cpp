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
    EXPECT_EQ(NumeroFormulario("FormMsg"), 0);

    const fs::path dir = fs::temp_directory_path() / ("copias_configuracion_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "P.CF2") << "Talvora;FormEditor;actGuardar;Enabled;0;200\r\n";
    EXPECT_EQ(CopiaConfiguracion(dir / "P.prj", FormularioEditor), dir / "P.CF2");
    EXPECT_EQ(CopiaConfiguracion(dir / "P.prj", FormularioGestor), dir / "P.cf4");
    BorrarCopiasConfiguracion(dir / "P.prj");
    EXPECT_FALSE(fs::exists(dir / "P.CF2"));
    fs::remove_all(dir);
}

} // namespace
