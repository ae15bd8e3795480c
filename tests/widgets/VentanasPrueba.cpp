/*
 * Helpers for widget tests. One QApplication is created on the first call, and English texts are
 * loaded once. A polling timer acts on a named modal window when it becomes active, and a lookup
 * returns the text of a named label.
 */
#include "VentanasPrueba.h"

#include "common/Texts.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

// Qt's X11 platform keeps a D-Bus connection buffer and fontconfig's caches for the life of the process;
// they are not ours to free.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\nleak:libfontconfig.so\n"; }

namespace talvora::prueba {

void PrepararAplicacion()
{
    // These are static because QApplication keeps references to argc and argv for its whole life.
    // The application itself is never deleted.
    static int argc = 1;
    static char nombre[] = "widgets_tests";
    static char* argv[] = {nombre, nullptr};
    static QApplication* aplicacion = new QApplication(argc, argv);
    // Runs on the first call only, so the language is loaded once per process.
    static const bool idioma = [] {
        CargarIdiomaIngles();
        return true;
    }();
    (void)aplicacion;
    (void)idioma;
}

void CargarIdiomaIngles()
{
    CargarIdioma(std::filesystem::path(TALVORA_TEST_DATA) / ".." / ".." / "resources" / "Language.sib", 2);
}

void CuandoSeAbra(const QString& nombre, std::function<void(QWidget*)> accion)
{
    auto* vigilante = new QTimer;
    auto reloj = std::make_shared<QElapsedTimer>();
    reloj->start();
    vigilante->setInterval(5);
    // Polls every 5 ms because a modal dialog's exec() blocks the test. The timer still fires
    // inside that nested event loop.
    QObject::connect(vigilante, &QTimer::timeout, [vigilante, reloj, nombre, accion] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible() && modal->objectName() == nombre) {
            vigilante->stop();
            // deleteLater is used because the timer is still running its own timeout handler.
            vigilante->deleteLater();
            accion(modal);
        } else if (reloj->elapsed() > 5000) {
            vigilante->stop();
            vigilante->deleteLater();
            ADD_FAILURE() << "the window " << nombre.toStdString() << " did not open; active modal window: "
                          << (modal ? modal->objectName().toStdString() : std::string("none"));
            // Up to ten rejects close nested modal dialogs one after another, so that each blocked
            // exec() returns.
            for (int i = 0; i < 10; ++i)
                if (auto* dialogo = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialogo->reject();
        }
    });
    vigilante->start();
}

QString TextoDe(const QWidget* ventana, const QString& nombre)
{
    const auto* etiqueta = ventana->findChild<QLabel*>(nombre);
    return etiqueta ? etiqueta->text() : QString();
}

} // namespace talvora::prueba
