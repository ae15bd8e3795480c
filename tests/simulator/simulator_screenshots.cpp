// Writes pictures of the simulation window and its dialogs into the folder given:
//   simulator_screenshots FOLDER
#include "FotoVentana.h"
#include "simulator/TFormAbortarTrayectorias.h"
#include "simulator/TFormError.h"
#include "simulator/TFormSimulador.h"

#include "common/Paths.h"
#include "common/Texts.h"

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

fs::path copyExample(const fs::path& folder, const std::string& example)
{
    const fs::path source = fs::path(TALVORA_PROGRAM_DIR) / "Plantillas" / example;
    for (const char* extension : {".prj", ".nc", ".txt"})
        fs::copy_file(fs::path(source).concat(extension), folder / fs::path(source).filename().concat(extension),
                      fs::copy_options::overwrite_existing);
    return folder / fs::path(source).filename().concat(".prj");
}

bool open(TFormSimulador& window, const fs::path& prj)
{
    QSignalSpy opened(&window, &TFormSimulador::proyectoAbierto);
    window.AbrirSimulacion(QString::fromStdString(prj.string()));
    return opened.wait(60000) && opened.at(0).at(0).toBool();
}

// Plays the job until its progress reaches `percent`, then stops it.
bool playTo(TFormSimulador& window, int percent)
{
    window.findChild<QScrollBar*>("ScrollBarSpeed")->setValue(100);
    window.Arrancar();
    auto* progress = window.findChild<QProgressBar*>("ProgressBarJob");
    const bool reached = QTest::qWaitFor(
        [&] { return progress->value() >= percent || window.controlador().estado() != EstadoSesion::Reproduciendo; },
        60000);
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
    const fs::path work = fs::temp_directory_path() / ("talvora-pictures-" + std::to_string(::getpid()));
    fs::create_directories(work / "jobs");
    ::setenv("TALVORA_PROGRAM_FOLDER", TALVORA_PROGRAM_DIR, 1);
    ::setenv("XDG_CONFIG_HOME", (work / "config").c_str(), 1);
    QApplication application(argc, argv);
    QDir().mkpath(argv[1]);
    const QString folder = argv[1];
    CargarIdioma(programFolder() / "Language.sib", 1);

    bool written = true;
    {
        TFormSimulador window;
        window.resize(1280, 720);
        window.show();
        written &= open(window, copyExample(work / "jobs", "Torno/EjeTorno"));
        written &= playTo(window, 50);
        written &= prueba::GuardarFoto(&window, folder, "FormSimulador-torno");

        written &= open(window, copyExample(work / "jobs", "Fresa/PlacaFresa"));
        written &= playTo(window, 100);
        written &= prueba::GuardarFoto(&window, folder, "FormSimulador-fresa");

        const fs::path faulty = copyExample(work / "jobs", "Fresa/PlacaFresa");
        std::ofstream(fs::path(faulty).replace_extension(".nc"), std::ios::binary | std::ios::trunc)
            << "%\r\nN10 G90 G17 G71 G94\r\nN20 T1 D1\r\nN30 M06\r\nN40 S1500 M03\r\nN50 G01 X1..2 F100\r\n"
               "N60 G01 X10 Y1,5\r\nN70 M30\r\n";
        open(window, faulty);
        if (TFormError* errors = window.ventanaErrores())
            written &= prueba::GuardarFoto(errors, folder, "FormError");
        else
            written = false;
        window.CerrarSimulacion();
    }
    TFormAbortarTrayectorias calculation;
    calculation.MostrarProgreso(1250, 48);
    written &= prueba::GuardarFoto(&calculation, folder, "FormAbortarTrayectorias");
    fs::remove_all(work);
    return written ? 0 : 1;
}
