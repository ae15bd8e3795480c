/*
 * Builds the suite's setting once: a private copy of the program folder, the user's settings,
 * cache and runtime folders named through environment variables, the language written to the
 * settings and loaded, and one QApplication for the process. The modal helpers poll from a timer,
 * because the dialogs under test run their own event loops, so a test acts on a dialog from inside
 * that loop.
 */
#include "tlv_fixture.h"

#include "common/IniFile.h"
#include "common/Paths.h"
#include "common/Texts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>

#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace talvora;

// The desktop libraries keep a few allocations for the life of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\nleak:libfontconfig.so\n"; }

fs::path TLVFixture::raiz_, TLVFixture::programa_;

void TLVFixture::PrepararSuite(const std::string& raiz)
{
    raiz_ = fs::temp_directory_path() / (raiz + std::to_string(::getpid()));
    // A folder left behind by an earlier run with the same process id is cleared first.
    fs::remove_all(raiz_);
    programa_ = raiz_ / "program folder";
    fs::create_directories(raiz_ / "run");
    ::chmod((raiz_ / "run").c_str(), 0700);
    fs::copy(TALVORA_PROGRAM_DIR, programa_, fs::copy_options::recursive);
    ::setenv("TALVORA_PROGRAM_FOLDER", programa_.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (raiz_ / "user settings").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (raiz_ / "cache").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", (raiz_ / "run").c_str(), 1);
    IniFile ini = IniFile::load(userSettingsFile("TLV.ini"));
    ini.write("General", "Language", "2");
    ini.save(userSettingsFile("TLV.ini"));
    CargarIdioma(programa_ / "Language.sib", 2);
    if (!qApp) {
        // argc and argv are static because QApplication keeps using them for its whole life.
        static int argc = 1;
        static char nombre[] = "tlv_window_tests";
        static char* argv[] = {nombre, nullptr};
        new QApplication(argc, argv);
    }
}

void TLVFixture::TearDownTestSuite() { fs::remove_all(raiz_); }

QPointer<QTimer> TLVFixture::alAbrirseModal(std::function<void(QWidget*)> accion, QWidget* excepto)
{
    auto* vigia = new QTimer;
    auto inicio = std::make_shared<QElapsedTimer>();
    inicio->start();
    QObject::connect(vigia, &QTimer::timeout, [vigia, accion, inicio, excepto] {
        QWidget* modal = QApplication::activeModalWidget();
        // The watch stops and schedules its own deletion before running accion, so a nested event
        // loop inside accion cannot fire it again; after a minute it gives up in the same way.
        if (modal && modal != excepto && modal->objectName() != "FormImprimiendo") {
            vigia->stop();
            vigia->deleteLater();
            accion(modal);
        } else if (inicio->elapsed() > 60000) {
            vigia->stop();
            vigia->deleteLater();
        }
    });
    vigia->start(20);
    return vigia;
}

void TLVFixture::leerYCerrarMensaje(QWidget* modal, QString* texto)
{
    for (QLabel* fila : modal->findChildren<QLabel*>()) *texto += fila->text() + "\n";
    modal->findChildren<QPushButton*>().front()->click();
}
