/*
 * Exercises TPRJ loading and saving. Cargar reads a project and takes machine limits and start
 * values from the shared general.mch. Texto renders the machine kind and carousel keys from stored
 * texts. Guardar saves next to the companion files, copies them under a new name and leaves the
 * old project on failure. It also checks how the TOOLS and NOTAS section readers stop and how
 * setup colours are merged into the tool list. Files are written with LF or CRLF endings to show
 * that both are read.
 */
#include "project_fixture.h"

#include "project/TPRJ.h"

#include "common/Errors.h"
#include "common/Paths.h"

using namespace talvora;
namespace fs = std::filesystem;

TEST_F(ProjectTest, LoadingAMissingFileLeavesTheObjectUnchanged)
{
    TPRJ project;
    project.Maquina.ControlText = "kept";
    project.Cargar(dir / "none.prj");
    EXPECT_EQ(project.Maquina.ControlText, "kept");
    // A missing file also skips the defaults the reader would otherwise fill in, so Gama stays
    // empty.
    EXPECT_EQ(project.General.Gama, ""); // not the reader default
}

TEST_F(ProjectTest, MachineKindAndCarouselKeysFollowTheStoredTexts)
{
    struct Case {
        std::string tipo, busqueda;
        std::string expectedTipoLine;
        bool busquedaWritten;
    };
    // The kind is matched without regard to case, and an unknown kind writes an empty TipoMaquina.
    // Carousel keys appear only on a mill whose FBusquedaCero is neither 0 nor -1.
    const Case cases[] = {
        {"torno", "250", "TipoMaquina = Torno", false}, // lathes never write carousel keys
        {"FRESA", "-1", "TipoMaquina = Fresa", false},  {"Fresa", "250", "TipoMaquina = Fresa", true},
        {"Fresa", "0", "TipoMaquina = Fresa", false},   {"Taladro", "250", "TipoMaquina = ", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tipo + " " + c.busqueda);
        write(dir / "p.prj",
              "[Maquina]\nTipoMaquina=" + c.tipo + "\nFBusquedaCero=" + c.busqueda + "\nTrayectoria=1\n");
        TPRJ project;
        project.Cargar(dir / "p.prj");
        const std::string text = project.Texto();
        EXPECT_NE(text.find("\r\n" + c.expectedTipoLine + "\r\n"), std::string::npos);
        EXPECT_EQ(text.find("FBusquedaCero = 250") != std::string::npos, c.busquedaWritten);
        const bool lathe = project.Maquina.esTorno();
        // A lathe keeps Trayectoria 1 followed by CotaX, while a mill writes -1. Mills always
        // write OFFSETCarrusel and CotaZCambioHta as -1.
        EXPECT_NE(text.find(lathe ? "Trayectoria = 1\r\nCotaX" : "Trayectoria = -1\r\n"), std::string::npos);
        EXPECT_EQ(text.find("OFFSETCarrusel = -1\r\nCotaZCambioHta = -1\r\nCotaX") != std::string::npos, !lathe);
        EXPECT_TRUE(text.ends_with("OrigenX=0\r\nOrigenZ=0\r\n"));
    }
}

TEST_F(ProjectTest, SharedMachineFileOverridesParametersAndStartValues)
{
    write(dir / "p.prj", "[Maquina]\nTipoMaquina=Torno\nControlText=FANUC16IT\nLimiteMaquina=1,2,3,4,5,6\n"
                         "[General]\nGama=700\nPosX=5\n");
    TPRJ project;
    // general.mch is written after the object is built but before Cargar, so its limits replace
    // the project's 1,2,3,4,5,6.
    write(programDir / "lib" / "general.mch", "[MAQUINA]\nLimiteMaquina = 0,0,0,70,0,230\n");
    project.Cargar(dir / "p.prj");
    EXPECT_EQ(project.Maquina.LimiteMaquina, "0,0,0,70,0,230");
    EXPECT_EQ(project.Maquina.ControlText, "FANUC16IT"); // identity stays the project's
    EXPECT_TRUE(project.Maquina.esTorno());
    // general.mch has no start values: every one becomes its default.
    EXPECT_EQ(project.General.Gama, "600");
    EXPECT_EQ(project.General.PosX, "0");
    EXPECT_EQ(project.General.G9495, "95");
    EXPECT_EQ(project.General.THerramienta, "0.0");
    EXPECT_EQ(project.General.PosCarrusel, "1");

    project.GuardarMaquinaGeneral();
    EXPECT_EQ(slurp(programDir / "lib" / "general.mch"), project.TextoMaquina());
}

TEST_F(ProjectTest, CompanionFilesAreFoundInOrderAndCopiedOnSaveAs)
{
    for (const char* extension : {".prj", ".bmp", ".wmf", ".txt", ".pdf", ".nc"})
        write(withExtension(dir / "pieza.prj", extension), extension);
    TPRJ project;
    project.Cargar(dir / "pieza.prj");
    // With every companion present, .wmf is chosen over .bmp for the drawing and .pdf over .txt
    // for the process sheet.
    EXPECT_EQ(fs::path(project.Plano.Fichero).extension(), ".wmf");
    EXPECT_EQ(fs::path(project.Proceso.Fichero).extension(), ".pdf");
    EXPECT_EQ(fs::path(project.ISO.Fichero).extension(), ".nc");

    // Save as does not create the target folder.
    EXPECT_THROW(project.Guardar(dir / "nueva" / "otra.prj"), FileError); // a missing folder fails the save
    fs::create_directories(dir / "nueva");
    project.Guardar(dir / "nueva" / "otra.prj");
    EXPECT_EQ(slurp(dir / "nueva" / "otra.wmf"), ".wmf");
    EXPECT_EQ(slurp(dir / "nueva" / "otra.nc"), ".nc");
    // The .txt and .pdf process sheets are not copied to the new name, while the drawing and the
    // .nc file are.
    EXPECT_FALSE(fs::exists(dir / "nueva" / "otra.txt")); // a PDF sheet is not copied
    EXPECT_FALSE(fs::exists(dir / "nueva" / "otra.pdf"));
}

TEST_F(ProjectTest, AFailedSaveKeepsTheOldProjectAndReportsTheFile)
{
    write(dir / "p.prj", "[Maquina]\nControlText=8050M\n");
    TPRJ project;
    project.Cargar(dir / "p.prj");
    // A directory at the target path makes the write fail, and the directory must survive.
    fs::create_directories(dir / "blocked.prj"); // a folder where the file should go
    EXPECT_THROW(project.Guardar(dir / "blocked.prj"), FileError);
    EXPECT_TRUE(fs::is_directory(dir / "blocked.prj"));
    try {
        project.Guardar(dir / "missing" / "p.prj");
        FAIL();
    } catch (const FileError& error) {
        EXPECT_EQ(error.file(), dir / "missing" / "p.prj");
    }
    // Neither failed save touches the original file, byte for byte.
    EXPECT_EQ(slurp(dir / "p.prj"), "[Maquina]\nControlText=8050M\n");
}

TEST_F(ProjectTest, SavingWithoutAnExistingMachineFileWritesOnlyTheProject)
{
    write(dir / "p.prj", "[Maquina]\nMaquina=" + (dir / "none.mch").string() + "\n");
    TPRJ project;
    project.Cargar(dir / "p.prj");
    project.Guardar(dir / "p.prj");
    // Saving does not create a machine file that was named but never existed.
    EXPECT_FALSE(fs::exists(dir / "none.mch"));
}

TEST_F(ProjectTest, ToolsAndNotesSectionsEndWhereTheyShould)
{
    write(dir / "p.stp", "[TOOLS]\r\nTool=T1.1 Type=FLAT \r\n\r\nTool=T2.2 \r\nDefault_Tool = T1.1\r\n\r\n");
    write(dir / "p.prj", "[TOOLS]\r\nTool=T1.1 \r\n[NOTAS]\r\nuno\r\n\r\ndos\r\n\r\n");
    TPRJ project;
    project.Tools.Leer(dir / "p.stp");
    // A blank line ends the TOOLS section, and the Default_Tool line is not kept as a tool.
    EXPECT_EQ(project.Tools.Lineas, (std::vector<std::string>{"Tool=T1.1 Type=FLAT ", "Tool=T2.2 "}));
    project.Notas.Leer(dir / "p.prj");
    // Inside NOTAS, blank lines between notes are kept but trailing ones are dropped. A last line
    // without CRLF is still read.
    EXPECT_EQ(project.Notas.Lineas, (std::vector<std::string>{"uno", "", "dos"}));
    write(dir / "q.prj", "[NOTAS]\r\nuno\r\nultima");
    project.Notas.Leer(dir / "q.prj");
    EXPECT_EQ(project.Notas.Lineas, (std::vector<std::string>{"uno", "ultima"}));
}

TEST_F(ProjectTest, LeerColoresSetupCopiesEngineColoursIntoTheToolList)
{
    TPRJ project;
    // Only tools also listed in the .stp file take its colour. T2.1 gets 99, and its rewritten
    // line loses the trailing blank. T1.1 keeps colour 7, and T9.9 is ignored because it is not in
    // the list.
    project.Tools.Lineas = {"Tool=T1.1:^A _NumHta=1 _Corrector=1 Type=FLAT color=7 ",
                            "Tool=T2.1:^B _NumHta=2 _Corrector=1 Type=BALL color=0 "};
    write(dir / "p.stp", "[TOOLS]\r\nTool=T2.1 Type=BALL color=99 \r\nTool=T9.9 color=5 \r\nDefault_Tool = T2.1\r\n");
    project.LeerColoresSetup(dir / "p.prj");
    EXPECT_EQ(project.Tools.Lineas[0], "Tool=T1.1:^A _NumHta=1 _Corrector=1 Type=FLAT color=7 ");
    EXPECT_EQ(project.Tools.Lineas[1], "Tool=T2.1:^B _NumHta=2 _Corrector=1 Type=BALL color=99");
    // A missing setup file is a FileError, not an empty merge.
    EXPECT_THROW(project.LeerColoresSetup(dir / "none.prj"), FileError);
}

TEST_F(ProjectTest, AMachineModelShippedWithTheProgramIsNeverRewritten)
{
    // A machine file under the program folder's lib is read but not written back, while the
    // project still names it.
    const fs::path modelo = programDir / "lib" / "Torno.mch";
    write(modelo, "[MAQUINA]\nLimiteMaquina = 0,0,0,70,0,230\n");
    write(dir / "p.prj", "[Maquina]\nMaquina=" + modelo.string() + "\nLimiteMaquina=1,2,3,4,5,6\n");
    TPRJ project;
    project.Cargar(dir / "p.prj");
    project.Guardar(dir / "p.prj");
    EXPECT_EQ(slurp(modelo), "[MAQUINA]\nLimiteMaquina = 0,0,0,70,0,230\n");
    EXPECT_NE(slurp(dir / "p.prj").find("Maquina = " + modelo.string()), std::string::npos);
}
