/*
 * Checks the settings file the editor is handed on start. A missing file gives defaults: no
 * control, input mode 0, demo off and mode 2. Written values come back unchanged, and key names
 * are matched in any letter case.
 */
#include "editor/EntregaEditor.h"

#include "common/TextHelpers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace talvora;
using namespace talvora::editor;

namespace {

TEST(HandOver, DefaultsWrittenValuesAndKeysInAnyCase)
{
    const fs::path fichero = fs::temp_directory_path() / ("EditorISO_" + std::to_string(::getpid()) + ".ini");
    fs::remove(fichero);
    const EntregaEditor nada = LeerEntregaEditor(fichero);
    EXPECT_EQ(nada.control, "");
    EXPECT_EQ(nada.modoEntrada, 0);
    EXPECT_FALSE(nada.demostracion);
    EXPECT_EQ(nada.modo, 2);

    // The fields are given in the order control, program, title, input mode, demo flag and mode,
    // as the reads below confirm.
    EscribirEntregaEditor(fichero, {"8050M", "/p/Pieza 1.nc", "/p/Pieza 1.prj", 1, true, 0});
    const EntregaEditor leida = LeerEntregaEditor(fichero);
    EXPECT_EQ(leida.control, "8050M");
    EXPECT_EQ(leida.programa, "/p/Pieza 1.nc");
    EXPECT_EQ(leida.titulo, "/p/Pieza 1.prj");
    EXPECT_EQ(leida.modoEntrada, 1);
    EXPECT_TRUE(leida.demostracion);
    EXPECT_EQ(leida.modo, 0);

    // The lowercase "control" key is still read, and the absent mode key falls back to 2.
    writeFileAtomically(fichero, "[GENERAL]\r\ncontrol=FANUC16IT\r\nDEMOMODE=1\r\n");
    const EntregaEditor otra = LeerEntregaEditor(fichero);
    EXPECT_EQ(otra.control, "FANUC16IT");
    EXPECT_TRUE(otra.demostracion);
    EXPECT_EQ(otra.modo, 2);
    fs::remove(fichero);
}

} // namespace
