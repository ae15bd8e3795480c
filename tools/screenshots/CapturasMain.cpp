// Pictures of the main window for the README: a lathe job half cut, a mill job cut, the start
// assistant, the preferences. Usage: screenshots_main OUTPUT_FOLDER (under an X display; scripts/screenshots.sh).
#include "common/IniFile.h"
#include "common/Paths.h"
#include "common/Texts.h"
#include "simulator/Plantillas.h"
#include "simulator/TFormAsistente.h"
#include "simulator/TFormMain.h"
#include "simulator/TFormPreferencias.h"
#include "simulator/TFormSimulador.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace talvora;

// The desktop libraries keep a few allocations for the life of the process (sanitizer builds).
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\nleak:libfontconfig.so\n"; }

namespace {

// Polls the condition while processing Qt events, for three minutes by default; it returns false
// on timeout, and the run then goes on with whatever state was reached.
bool Esperar(const std::function<bool()>& condicion, int ms = 180000) { return QTest::qWaitFor(condicion, ms); }

// The 400 ms wait lets pending layout and paint events finish before the grab; it prints whether
// the PNG was written and returns the same answer.
bool Guardar(QWidget& ventana, const fs::path& fichero)
{
    QTest::qWait(400);
    const bool hecho = ventana.grab().save(QString::fromStdString(fichero.string()));
    std::printf("%s %s\n", hecho ? "wrote" : "could not write", fichero.c_str());
    return hecho;
}

// Copies the .prj, .nc and .txt of a template from the program's Plantillas folder into `trabajo`,
// overwriting earlier copies, and returns the copied .prj; e.g. "Torno/EjeTorno" gives
// trabajo/EjeTorno.prj. filesystem throws if any of the three is missing.
fs::path CopiarEjemplo(const fs::path& trabajo, const std::string& ejemplo)
{
    const fs::path origen = programFolder() / "Plantillas" / ejemplo;
    fs::create_directories(trabajo);
    for (const char* ext : {".prj", ".nc", ".txt"})
        fs::copy_file(fs::path(origen).concat(ext), trabajo / origen.filename().concat(ext),
                      fs::copy_options::overwrite_existing);
    return trabajo / origen.filename().concat(".prj");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: screenshots_main OUTPUT_FOLDER\n");
        return 2;
    }
    const fs::path salida = fs::absolute(argv[1]);
    fs::create_directories(salida);
    // mkdtemp replaces the XXXXXX in this buffer and creates the folder; pointing both XDG
    // variables into it before QApplication starts keeps the settings written below apart from the
    // user's own.
    char plantilla[] = "/tmp/talvora-shots-XXXXXX";
    const fs::path trabajo = ::mkdtemp(plantilla);
    ::setenv("XDG_CONFIG_HOME", (trabajo / "config").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", trabajo.c_str(), 1);
    QApplication aplicacion(argc, argv);
    // Set after QApplication is built, because on Unix it sets the locale from the environment,
    // which could make numbers use a comma.
    std::setlocale(LC_NUMERIC, "C");
    IniFile ini = IniFile::load(userSettingsFile("TLV.ini"));
    // Language 2 is stored in the temporary settings and also loaded, so the windows show the same
    // language.
    ini.write("General", "Language", "2");
    ini.save(userSettingsFile("TLV.ini"));
    CargarIdioma(programFolder() / "Language.sib", 2);

    int fallos = 0;
    {
        TFormMain w;
        w.resize(1280, 860);
        w.show();
        ControladorSesion& c = w.simulador().controlador();
        w.AbrirProyecto(QString::fromStdString(CopiarEjemplo(trabajo / "lathe", "Torno/EjeTorno").string()));
        // Opening works in the background; play can only start once the simulator is idle and the
        // session reports Cargado.
        Esperar([&] { return !w.simulador().ocupado() && c.estado() == EstadoSesion::Cargado; });
        w.findChild<QAction*>("actMarcha")->trigger();
        // Stops at 45 percent progress, or earlier if play ends by itself, so the lathe picture
        // shows a part half cut.
        Esperar([&] { return c.progreso() >= 45 || c.estado() != EstadoSesion::Reproduciendo; });
        w.findChild<QAction*>("actParo")->trigger();
        Esperar([&] { return c.estado() != EstadoSesion::Reproduciendo; });
        fallos += !Guardar(w, salida / "main-window-lathe.png");

        w.AbrirProyecto(QString::fromStdString(CopiarEjemplo(trabajo / "mill", "Fresa/PlacaFresa").string()));
        Esperar([&] { return !w.simulador().ocupado() && c.estado() == EstadoSesion::Cargado; });
        // The mill job is played at high speed to its end, so its picture shows the finished part.
        w.findChild<QAction*>("actVelocidadAlta")->trigger();
        w.findChild<QAction*>("actMarcha")->trigger();
        Esperar([&] { return c.estado() != EstadoSesion::Reproduciendo; });
        fallos += !Guardar(w, salida / "main-window-mill.png");
        // The project is closed and the window shut before the block ends and destroys them.
        w.findChild<QAction*>("actCerrar")->trigger();
        w.close();
    }
    {
        // The assistant is given the templates folder named in the temporary settings file.
        TFormAsistente asistente(CarpetaPlantillas(userSettingsFile("TLV.ini")));
        asistente.show();
        fallos += !Guardar(asistente, salida / "start-assistant.png");
    }
    {
        TFormPreferencias preferencias;
        preferencias.show();
        fallos += !Guardar(preferencias, salida / "preferences.png");
    }
    // Removes the copied jobs and the temporary settings; the status is 1 if any of the four
    // pictures failed.
    fs::remove_all(trabajo);
    return fallos == 0 ? 0 : 1;
}
