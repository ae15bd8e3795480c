/*
 * Checks loading and saving an editor program file. Loading splits the header framing from the
 * block lines according to the Porciento style, and saving writes unchanged lines byte for byte
 * through a temporary file renamed over the program. Saving also leaves an empty .syn marker,
 * removes error files and refuses to overwrite a file changed on disk unless forced. The last two
 * tests cover copying a selection to a new file and what closing does to the error file.
 */
#include "editor/FicheroPrograma.h"
#include "editor/MarcaErrores.h"

#include "common/Errors.h"
#include "common/TextHelpers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace talvora;
using namespace talvora::editor;

namespace {

class ProgramFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder name joins the process id and the test name, so each test starts with an
        // empty folder of its own.
        carpeta_ = fs::temp_directory_path() / ("editor_file_" + std::to_string(::getpid()) + "_" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Anything left by an earlier run with the same process id is removed first.
        fs::remove_all(carpeta_);
        fs::create_directories(carpeta_);
    }
    void TearDown() override { fs::remove_all(carpeta_); }

    fs::path escribir(const std::string& nombre, const std::string& contenido)
    {
        // Binary mode writes CR and LF bytes exactly as given.
        std::ofstream(carpeta_ / nombre, std::ios::binary) << contenido;
        return carpeta_ / nombre;
    }

    fs::path carpeta_;
};

// Loading splits the framing from the blocks by `Porciento`; saving an unedited program writes the
// header lines byte for byte, drops blank lines and closes style 2 with "%".
TEST_F(ProgramFile, LoadAndSaveByPorciento)
{
    const struct {
        const char* que;
        int porciento;
        std::string fichero;
        std::vector<std::string> cabecera, lineas;
        std::string guardado;
    } casos[] = {
        {"style 1: two header lines kept, blank lines dropped",
         1,
         "%\r\n%12345\r\nN10 G01\r\n\r\n  \r\nN20 M30\r\n",
         {"%", "%12345"},
         {"N10 G01", "", "  ", "N20 M30"},
         "%\r\n%12345\r\nN10 G01\r\nN20 M30\r\n"},
        {"style 1: a trailing % stays a block",
         1,
         "%00001\r\nG1\r\n%\r\n",
         {"%00001"},
         {"G1", "%"},
         "%00001\r\nG1\r\n%\r\n"},
        {"style 0: empty and % leading lines, LF line ends kept",
         0,
         "\n%ABC \nG01 X1\n%\n",
         {"", "%ABC "},
         {"G01 X1", "%"},
         "\n%ABC \nG01 X1\n%\n"},
        {"style 2: the name line is framing, the closing % written anew",
         2,
         "%\r\nO0001\r\nN10 G01\r\nN20 M30\r\n%\r\n",
         {"%", "O0001"},
         {"N10 G01", "N20 M30"},
         "%\r\nO0001\r\nN10 G01\r\nN20 M30\r\n%\r\n"},
        {"style 2: trailing empty and % lines dropped",
         2,
         "%\nO1\nG1\n\n%\n%x\n\n",
         {"%", "O1"},
         {"G1"},
         "%\nO1\nG1\n%\n"},
        {"style 2: without a closing %",
         2,
         "%P\r\nNAME\r\nG1\r\n",
         {"%P", "NAME"},
         {"G1"},
         "%P\r\nNAME\r\nG1\r\n%\r\n"},
        {"no header, no final line end", 1, "G1\r\nG2", {}, {"G1", "G2"}, "G1\r\nG2"},
        {"only header lines", 2, "%\r\n%\r\n", {"%", "%"}, {}, "%\r\n%\r\n%\r\n"},
        {"empty file", 1, "", {}, {}, ""},
    };
    // Each case rewrites the same P.nc and uses a fresh FicheroPrograma. The program is saved
    // unedited, so the expected file shows what saving adds or drops.
    for (const auto& caso : casos) {
        const fs::path ruta = escribir("P.nc", caso.fichero);
        FicheroPrograma fichero(ruta, caso.porciento);
        const ProgramaEditor programa = fichero.Cargar();
        EXPECT_EQ(programa.cabecera, caso.cabecera) << caso.que;
        EXPECT_EQ(programa.lineas, caso.lineas) << caso.que;
        EXPECT_EQ(fichero.Guardar(programa), FicheroPrograma::Guardado::Hecho) << caso.que;
        EXPECT_EQ(readFile(ruta), caso.guardado) << caso.que;
    }
}

TEST_F(ProgramFile, BytesThatAreNotTextComeBackUnchanged)
{
    // The string constructor with a length of 9 is needed because the middle piece holds a NUL
    // byte. A lone CR ends that piece, just before a real CRLF.
    const std::string contenido = std::string("%\xff\xfe\r\nG01 X1 ;caf\xe9 \xc3(\r\n") +
                                  std::string("\0\x01\x7f bin\r", 9) + "\r\nN20 \xef\xbf\xbd M30\r\n";
    const fs::path ruta = escribir("B.nc", contenido);
    FicheroPrograma fichero(ruta, 1);
    ProgramaEditor programa = fichero.Cargar();
    // The first line is header in style 1, and the lone CR does not split the second line, so
    // exactly three block lines remain.
    ASSERT_EQ(programa.lineas.size(), 3u);
    EXPECT_EQ(programa.lineas[1], std::string("\0\x01\x7f bin\r", 9));
    fichero.Guardar(programa);
    EXPECT_EQ(readFile(ruta), contenido);

    // One line edited: the others keep their bytes.
    programa.lineas[2] = "N20 M30";
    fichero.Guardar(programa);
    // Only the edited line is rewritten, ending in CRLF. Every byte before it matches the file as
    // loaded.
    EXPECT_EQ(readFile(ruta), contenido.substr(0, contenido.find("N20")) + "N20 M30\r\n");
}

TEST_F(ProgramFile, SavingMarksTheChangeAndRemovesTheErrorFiles)
{
    const fs::path ruta = escribir("P.nc", "%1\r\nG1\r\n");
    // Both spellings of the error file must be removed by a save.
    escribir("errores.$$$", "1,102\n");
    escribir("ERRORES.$$$", "1,102\n");
    FicheroPrograma fichero(ruta, 1);
    const ProgramaEditor programa = fichero.Cargar();
    EXPECT_FALSE(fs::exists(carpeta_ / "P.syn"));
    fichero.Guardar(programa);
    // The marker is named after the program's stem and is created empty on each successful save.
    EXPECT_TRUE(fs::exists(carpeta_ / "P.syn"));
    EXPECT_EQ(fs::file_size(carpeta_ / "P.syn"), 0u);
    EXPECT_FALSE(fs::exists(carpeta_ / "errores.$$$"));
    EXPECT_FALSE(fs::exists(carpeta_ / "ERRORES.$$$"));
    // Nothing but the program and its marker is left: the temporary file was renamed over the program.
    EXPECT_EQ(std::distance(fs::directory_iterator(carpeta_), fs::directory_iterator()), 2);
}

TEST_F(ProgramFile, AProgramChangedOnDiskIsNotSavedOverUnlessAsked)
{
    const fs::path ruta = escribir("P.nc", "%1\r\nG1\r\n");
    FicheroPrograma fichero(ruta, 1);
    ProgramaEditor programa = fichero.Cargar();
    EXPECT_FALSE(fichero.CambiadoFuera());

    // writeFileAtomically changes the file behind the loaded copy, so the next plain save must be
    // refused with a CambiadoFuera status.
    writeFileAtomically(ruta, "%1\r\nG1 X5\r\n"); // another program saved it meanwhile
    EXPECT_TRUE(fichero.CambiadoFuera());
    programa.lineas = {"G2"};
    EXPECT_EQ(fichero.Guardar(programa), FicheroPrograma::Guardado::CambiadoFuera);
    EXPECT_EQ(readFile(ruta), "%1\r\nG1 X5\r\n");
    // A refused save writes no marker either.
    EXPECT_FALSE(fs::exists(carpeta_ / "P.syn"));

    // The second argument forces the save.
    EXPECT_EQ(fichero.Guardar(programa, true), FicheroPrograma::Guardado::Hecho);
    EXPECT_EQ(readFile(ruta), "%1\r\nG2\r\n");
    // Our own save is the version we know now.
    EXPECT_FALSE(fichero.CambiadoFuera());
    programa.lineas = {"G3"};
    EXPECT_EQ(fichero.Guardar(programa), FicheroPrograma::Guardado::Hecho);

    // A program created by someone else after we found none is not overwritten either.
    FicheroPrograma nuevo(carpeta_ / "N.nc", 1);
    escribir("N.nc", "G9\r\n");
    EXPECT_EQ(nuevo.Guardar({CabeceraNueva(1), {"G1"}}), FicheroPrograma::Guardado::CambiadoFuera);
}

TEST_F(ProgramFile, ANewProgramIsCreatedAndAMissingOneFailsToLoad)
{
    FicheroPrograma fichero(carpeta_ / "N.nc", 2);
    // A missing file cannot be loaded, but saving creates it. In style 2 the new header is "%"
    // plus a zero name, and a closing % is added.
    EXPECT_THROW(fichero.Cargar(), FileError);
    EXPECT_EQ(fichero.Guardar({CabeceraNueva(2), {}}), FicheroPrograma::Guardado::Hecho);
    EXPECT_EQ(readFile(carpeta_ / "N.nc"), "%\r\n00000\r\n%\r\n");
    EXPECT_EQ(CabeceraNueva(1), std::vector<std::string>{"%00000"});
    EXPECT_EQ(CabeceraNueva(0), std::vector<std::string>{"%00000"});
}

TEST_F(ProgramFile, SavingThroughALinkKeepsTheLinkAndTheFileMode)
{
    const fs::path real = escribir("real.nc", "%1\r\nG1\r\n");
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write);
    // The program is reached through a symbolic link to a file readable and writable only by its
    // owner.
    fs::create_symlink(real, carpeta_ / "link.nc");
    FicheroPrograma fichero(carpeta_ / "link.nc", 1);
    ProgramaEditor programa = fichero.Cargar();
    programa.lineas = {"G2"};
    fichero.Guardar(programa);
    EXPECT_TRUE(fs::is_symlink(carpeta_ / "link.nc"));
    EXPECT_EQ(readFile(real), "%1\r\nG2\r\n");
    // Only the permission bits are compared, so the target keeps mode 0600 after the save.
    EXPECT_EQ(fs::status(real).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(ProgramFile, AReadOnlyProgramIsNotReplaced)
{
    // Permissions do not stop root from writing, so the read-only check would not hold.
    if (::geteuid() == 0) GTEST_SKIP() << "root may write every file";
    const fs::path ruta = escribir("P.nc", "%1\r\nG1\r\n");
    fs::permissions(ruta, fs::perms::owner_read);
    FicheroPrograma fichero(ruta, 1);
    ProgramaEditor programa = fichero.Cargar();
    EXPECT_TRUE(fichero.SoloLectura());
    programa.lineas = {"G2"};
    // Saving a read-only program throws FileError and leaves its bytes unchanged.
    EXPECT_THROW(fichero.Guardar(programa), FileError);
    EXPECT_EQ(readFile(ruta), "%1\r\nG1\r\n");
}

TEST_F(ProgramFile, CopySelectionToFile)
{
    // The selection is written after this header using the program's CRLF line end, whatever line
    // ends the selection uses.
    const ProgramaEditor programa{{"%", "O0001"}, {}, "\r\n", true};
    const struct {
        std::string seleccion;
        int porciento;
        std::string fichero;
    } casos[] = {
        {"X10 Y5\nN20 G01\n\nN30 G", 1, "%\r\nO0001\r\nX10 Y5\r\nN20 G01\r\n\r\nN30 G\r\n"},
        {"X10\r\nN20 G01\r\n  ", 2, "%\r\nO0001\r\nX10\r\nN20 G01\r\n%\r\n"},
        {"N20 G01\n", 0, "%\r\nO0001\r\nN20 G01\r\n"},
        {"G0", 1, "%\r\nO0001\r\nG0\r\n"},
    };
    for (const auto& caso : casos) {
        GuardarSeleccion(carpeta_ / "S.nc", programa, caso.seleccion, caso.porciento);
        EXPECT_EQ(readFile(carpeta_ / "S.nc"), caso.fichero) << caso.seleccion;
    }
}

TEST_F(ProgramFile, ClosingWithTheErrorWindowShownLeavesAnEmptyErrorFileOnlyWhileErrorsRemain)
{
    const fs::path programa = carpeta_ / "P.nc";
    const struct {
        bool visible, errores;
        bool queda;
    } casos[] = {{false, true, true}, {true, true, true}, {true, false, false}};
    for (const auto& caso : casos) {
        // The error file is rewritten for each case because the previous case may have removed or
        // emptied it.
        escribir("errores.$$$", "3,102\n");
        MarcarErroresAlCerrar(programa, caso.visible, caso.errores);
        ASSERT_EQ(fs::exists(carpeta_ / "errores.$$$"), caso.queda) << caso.visible << caso.errores;
        // Shown: the old errors are gone, the file is only the sign; hidden: nothing was touched.
        if (caso.queda) {
            // The six bytes are the "3,102\n" written above.
            EXPECT_EQ(fs::file_size(carpeta_ / "errores.$$$"), caso.visible ? 0u : 6u);
        }
    }
}

} // namespace
