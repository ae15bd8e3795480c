// Writes pictures of the simulation window and its dialogs into the folder given:
//   simulator_screenshots FOLDER
#include "FotoVentana.h"
#include "simulator/PanelGrafico.h"
#include "simulator/QuickRepSimulado.h"
#include "simulator/TFormAbortarTrayectorias.h"
#include "simulator/TFormColor.h"
#include "simulator/TFormError.h"
#include "simulator/TFormSimulador.h"

#include "common/IniFile.h"
#include "common/Paths.h"
#include "common/Texts.h"
#include "widgets/TFormImprimiendo.h"
#include "widgets/TFormPreview.h"

#include <QApplication>
#include <QDir>
#include <QProgressBar>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace talvora;

namespace {

// Copies the template's .prj, .nc and .txt from the program folder's Plantillas into `folder`
// under the template's own file name, replacing earlier copies, and returns the copied .prj;
// "Fresa/PlacaFresa" gives folder/PlacaFresa.prj, so copying that template twice reuses the same
// three files.
fs::path copyExample(const fs::path& folder, const std::string& example)
{
    const fs::path source = fs::path(TALVORA_PROGRAM_DIR) / "Plantillas" / example;
    // concat changes the path it is called on, so each name is built on a fresh copy of source;
    // copy_file without an error code throws when a file is missing.
    for (const char* extension : {".prj", ".nc", ".txt"})
        fs::copy_file(fs::path(source).concat(extension), folder / fs::path(source).filename().concat(extension),
                      fs::copy_options::overwrite_existing);
    return folder / fs::path(source).filename().concat(".prj");
}

bool open(TFormSimulador& window, const fs::path& prj)
{
    // The spy is attached before AbrirSimulacion, so an answer given during the call is still
    // recorded.
    QSignalSpy opened(&window, &TFormSimulador::proyectoAbierto);
    window.AbrirSimulacion(QString::fromStdString(prj.string()));
    // Waits up to a minute; when no answer comes, wait returns false and the spy's empty list is
    // never read, otherwise the flag of the first answer is the result.
    return opened.wait(60000) && opened.at(0).at(0).toBool();
}

// Plays the job until its progress reaches `percent`, then stops it.
bool playTo(TFormSimulador& window, int percent)
{
    window.findChild<QScrollBar*>("ScrollBarSpeed")->setValue(100);
    window.Arrancar();
    auto* progress = window.findChild<QProgressBar*>("ProgressBarJob");
    // The wait also ends when the session leaves Reproduciendo, so a job that ends before reaching
    // `percent` still counts as reached.
    const bool reached = QTest::qWaitFor(
        [&] { return progress->value() >= percent || window.controlador().estado() != EstadoSesion::Reproduciendo; },
        60000);
    // Only a session that is still playing is stopped, so an ended job keeps its ended state.
    if (window.controlador().estado() == EstadoSesion::Reproduciendo) window.Parar();
    return reached;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    // The process id keeps parallel runs apart; the settings and cache variables point into this
    // folder before any settings file is read.
    const fs::path work = fs::temp_directory_path() / ("talvora-pictures-" + std::to_string(::getpid()));
    fs::create_directories(work / "jobs");
    ::setenv("TALVORA_PROGRAM_FOLDER", TALVORA_PROGRAM_DIR, 1);
    ::setenv("XDG_CONFIG_HOME", (work / "config").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (work / "cache").c_str(), 1);
    // Distinct path colours, so the two overlays can be told apart in the pictures.
    {
        const fs::path settings = userSettingsFile("TLV.ini");
        IniFile ini = IniFile::load(settings);
        ini.write("Interface", "ColorT", std::to_string(0xa00000));
        ini.write("Interface", "ColorR", std::to_string(0x0000d0));
        ini.save(settings);
    }
    QApplication application(argc, argv);
    QDir().mkpath(argv[1]);
    const QString folder = argv[1];
    CargarIdioma(programFolder() / "Language.sib", 1);

    // Each step ANDs its result into this flag, so one failed picture gives exit code 1 while the
    // remaining pictures are still written.
    bool written = true;
    {
        TFormSimulador window;
        window.resize(1280, 720);
        window.show();
        written &= open(window, copyExample(work / "jobs", "Torno/EjeTorno"));
        written &= playTo(window, 50);
        written &= prueba::GuardarFoto(&window, folder, "FormSimulador-torno");

        // The turned part in three-quarter section, seen from the front in the second view.
        window.MostrarVistas(2);
        window.Seccion34(true);
        // The second view is made active first, so the plane and path calls that follow apply to
        // it.
        window.areaGrafica()->FijarActiva(2);
        window.FijarPlano(Plano::XZ);
        window.MostrarTrayectoria(false, true);
        window.Seccion34(true);
        written &= playTo(window, 100);
        written &= prueba::GuardarFoto(&window, folder, "FormSimulador-torno-seccion");
        window.MostrarVistas(1);

        written &= open(window, copyExample(work / "jobs", "Fresa/PlacaFresa"));
        written &= playTo(window, 100);
        written &= prueba::GuardarFoto(&window, folder, "FormSimulador-fresa");

        // Four views, each with both paths over it: free, from above, from the front and from the side.
        window.MostrarVistas(4);
        const Plano planos[4] = {Plano::Libre, Plano::XY, Plano::XZ, Plano::YZ};
        // Views are numbered from 1 and planos from 0, hence the i - 1.
        for (int i = 1; i <= 4; ++i) {
            window.areaGrafica()->FijarActiva(i);
            window.FijarPlano(planos[i - 1]);
            window.MostrarTrayectoria(false, true);
            window.MostrarTrayectoria(true, true);
        }
        // A short pause lets the four views draw before the picture is taken.
        QTest::qWait(300);
        written &= prueba::GuardarFoto(&window, folder, "FormSimulador-fresa-cuatro-vistas");

        // The report of those four views, previewed.
        {
            window.show();
            // The report is prepared from the window, so the window is shown and must be exposed
            // first; if it never is, the run fails.
            written &= QTest::qWaitForWindowExposed(&window);
            TFormPreview preview(QuickRepSimulado::Preparar(window, &window).informe(), QPrinterInfo());
            preview.resize(760, 1000);
            written &= prueba::GuardarFoto(&preview, folder, "FormPreview");
        }

        window.VistaNumerica(true);
        written &= prueba::GuardarFoto(&window, folder, "FormSimulador-numerica");
        window.VistaNumerica(false);
        window.MostrarVistas(1);

        const fs::path faulty = copyExample(work / "jobs", "Fresa/PlacaFresa");
        // The second copy of the same template is overwritten with a program holding malformed
        // numbers, so opening it brings up the error window.
        std::ofstream(fs::path(faulty).replace_extension(".nc"), std::ios::binary | std::ios::trunc)
            << "%\r\nN10 G90 G17 G71 G94\r\nN20 T1 D1\r\nN30 M06\r\nN40 S1500 M03\r\nN50 G01 X1..2 F100\r\n"
               "N60 G01 X10 Y1,5\r\nN70 M30\r\n";
        // Opening this project is expected to fail, so its result is not counted; a missing error
        // window is counted as a failure.
        open(window, faulty);
        if (TFormError* errors = window.ventanaErrores())
            written &= prueba::GuardarFoto(errors, folder, "FormError");
        else
            written = false;
        // The window is closed here and destroyed at the end of this block, before the stand-alone
        // dialogs are pictured.
        window.CerrarSimulacion();
    }
    TFormColor colours(QColor(0, 0, 160), QColor(200, 0, 0));
    written &= prueba::GuardarFoto(&colours, folder, "FormColor");
    TFormAbortarTrayectorias calculation;
    calculation.MostrarProgreso(1250, 48);
    written &= prueba::GuardarFoto(&calculation, folder, "FormAbortarTrayectorias");
    TFormImprimiendo printing;
    written &= prueba::GuardarFoto(&printing, folder, "FormImprimiendo");
    fs::remove_all(work);
    return written ? 0 : 1;
}
