// The rules of the simulation report and of the project sent by mail, without a window.
#include "simulator/CorreoProyecto.h"
#include "simulator/ReglasInforme.h"

#include "common/ComentarioPrograma.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace talvora;

namespace {

// Each test gets an empty folder whose name carries the process id, so test processes running side
// by side do not share files.
class ReglasInformeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() / ("tlv-report-" + std::to_string(::getpid()));
        // Clears what a run that crashed before TearDown may have left under the same name.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Binary mode keeps "\r\n" exactly as written, and an existing file of the same name is
    // overwritten, which lets the case loop reuse p.nc.
    fs::path escribir(const std::string& nombre, const std::string& texto) const
    {
        std::ofstream(dir_ / nombre, std::ios::binary) << texto;
        return dir_ / nombre;
    }

    fs::path dir_;
};

TEST_F(ReglasInformeTest, TheCommentComesFromALeadingPercentLine)
{
    struct Caso {
        const char* programa;
        int porciento;
        const char* comentario;
    };
    // As these cases expect: with 1 the comment is the trimmed rest of a first line that starts
    // with %; with 2 it is the trimmed line after a lone % line. Any other layout, such as
    // "%PIEZA" with no second line, gives an empty comment.
    const Caso casos[] = {
        {"%  EJE ESCALONADO \r\nN10 G90\r\n", 1, "EJE ESCALONADO"},
        {"%\r\nN10 G90\r\n", 1, ""},
        {"N10 G90\r\n% not first\r\n", 1, ""},
        {"N10 G90\r\n", 2, ""},
        {"%\r\n O0001 \r\nN10 G90\r\n%\r\n", 2, "O0001"},
        {"%PIEZA\n", 2, ""},
        {"", 1, ""},
    };
    for (const Caso& c : casos) {
        const fs::path programa = escribir("p.nc", c.programa);
        // Streaming the program text names the case that failed.
        EXPECT_EQ(ComentarioPrograma(programa, c.porciento), c.comentario) << c.programa;
    }
    // A missing file gives an empty comment rather than an error.
    EXPECT_EQ(ComentarioPrograma(dir_ / "missing.nc", 1), "");
}

TEST(ReglasInforme, ThePictureBoxTakesThePicturesProportions)
{
    // Fields read as x, y, width, height: a 600x300 picture keeps width 1800 and gets height
    // 1800*300/600 = 900; an 800-high one keeps 2400 and gets width 900, with x = 100 +
    // (1800-900)/2 = 550.
    const CajaImagen caja{100, 400, 1800, 2400};
    // A wide picture in a tall box: the box loses height and keeps its place.
    EXPECT_EQ(AjustarCaja(caja, 600, 300), (CajaImagen{100, 400, 1800, 900}));
    // A tall picture (a view turned a quarter): the box loses width and stays centred.
    EXPECT_EQ(AjustarCaja(caja, 300, 800), (CajaImagen{550, 400, 900, 2400}));
    // Same proportions, or no picture: unchanged.
    EXPECT_EQ(AjustarCaja(caja, 3, 4), caja);
    // A zero width counts as no picture.
    EXPECT_EQ(AjustarCaja(caja, 0, 4), caja);
}

TEST_F(ReglasInformeTest, TheMailAttachesTheProjectsExistingFilesOnly)
{
    // The blanks in the name stay inside single arguments, since each argument is its own vector
    // element.
    const fs::path proyecto = escribir("Eje con blancos.prj", "[GENERAL]\r\n");
    escribir("Eje con blancos.NC", "%\r\n");
    escribir("Eje con blancos.txt", "hoja");
    escribir("Eje con blancos.stp", "not sent");
    const std::vector<std::string> esperados = {"--utf8",
                                                "--subject",
                                                "Proyecto: Eje con blancos.prj",
                                                "--attach",
                                                proyecto.string(),
                                                "--attach",
                                                (dir_ / "Eje con blancos.NC").string(),
                                                "--attach",
                                                (dir_ / "Eje con blancos.txt").string()};
    EXPECT_EQ(ArgumentosCorreo(proyecto), esperados);
    escribir("Eje con blancos.rec", "log");
    escribir("Eje con blancos.wmf", "drawing");
    // With .rec and .wmf now present the count rises from three to five, while .stp is still left
    // out.
    EXPECT_EQ(AdjuntosCorreo(proyecto).size(), 5u);
    // A project that does not exist attaches nothing, not even its own .prj.
    EXPECT_EQ(AdjuntosCorreo(dir_ / "none.prj").size(), 0u);
}

} // namespace
