// The main window of TLV driven as a user drives it: real plug-ins, engine and OpenGL, from a copy of
// the program folder, with the user's settings and runtime folders inside the test's folder.
#include "common/IniFile.h"
#include "common/Paths.h"
#include "common/Texts.h"
#include "simulator/ArranqueTLV.h"
#include "simulator/EstadoAcciones.h"
#include "simulator/InstanciaUnica.h"
#include "simulator/TFormColor.h"
#include "simulator/TFormMain.h"
#include "simulator/TFormSimulador.h"
#include "simulator/TWindowPanel.h"
#include "simulator/TextosMain.h"
#include "widgets/TextosPreview.h"

#include "tlv_fixture.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QUrl>

#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace talvora;

namespace {

// Reads the whole file as raw bytes, so CRLF line ends stay as written; the tests compare program
// files byte for byte with it and search the activity log.
std::string leer(const fs::path& fichero)
{
    std::ifstream in(fichero, std::ios::binary);
    std::stringstream texto;
    texto << in.rdbuf();
    return texto.str();
}

// Each test gets its own projects folder under the suite root, made in SetUp. Each test builds its
// own TFormMain, so no window state carries over from one test to the next.
class MainWindow : public TLVFixture {
protected:
    // Runs once before the first test of the suite, ahead of every SetUp.
    static void SetUpTestSuite() { PrepararSuite("talvora-tlv-"); }

    void SetUp() override
    {
        // Short folders: project paths of 90 characters or more are refused.
        static int numero = 0;
        // The static counter gives each test a fresh folder ("jobs 1", "jobs 2", ...), so files
        // copied by one test never meet those of another. Because the names hold a space, every
        // project path in these tests does too.
        proyectos_ = raiz_ / ("jobs " + std::to_string(++numero));
        fs::create_directories(proyectos_);
    }

    // A bundled example ("Torno/EjeTorno") copied into the test's folder as `nombre`.prj.
    fs::path copiarEjemplo(const std::string& ejemplo, const std::string& nombre) const
    {
        // An example is three files sharing a stem. concat appends the extension to that stem
        // without replacing anything, so "Torno/EjeTorno" gives EjeTorno.prj, EjeTorno.nc and
        // EjeTorno.txt. overwrite_existing lets a test copy to the same name twice.
        const fs::path origen = programa_ / "Plantillas" / ejemplo;
        for (const char* ext : {".prj", ".nc", ".txt"})
            fs::copy_file(fs::path(origen).concat(ext), proyectos_ / (nombre + ext),
                          fs::copy_options::overwrite_existing);
        // Only the .prj path is returned; its .nc and .txt copies sit beside it under the same
        // name.
        return proyectos_ / (nombre + ".prj");
    }

    // Looks the action up by object name among the window's children; gives nullptr when no child
    // matches.
    static QAction* accion(TFormMain& w, const char* nombre) { return w.findChild<QAction*>(nombre); }

    // Waits for the session to settle in `estado` (nothing running in the background).
    static bool esperarEstado(TFormMain& w, EstadoSesion estado, int ms = 120000)
    {
        // qWaitFor keeps the event loop running while it polls, so the simulation's queued signals
        // are delivered during the wait. Both conditions are required: a matching state reached
        // while ocupado() is still true does not count.
        return QTest::qWaitFor(
            [&] { return !w.simulador().ocupado() && w.simulador().controlador().estado() == estado; }, ms);
    }

    // The test's own folder, created in SetUp; every copied project lives here.
    fs::path proyectos_;
};

// Two copies of one example, each with a permission file (.cfg) beside it. The first file turns
// actEditor and actMarcha off on FormMain. The second file has a line only for FormEditor.
TEST_F(MainWindow, PermissionFileLinesHoldAgainstTheStateAndAFileForAnotherFormResetsTheWindow)
{
    const fs::path eje = copiarEjemplo("Torno/EjeTorno", "Eje");
    // replace_extension works on a copy of the path, writing Eje.cfg next to Eje.prj. Binary mode
    // keeps the \r\n exactly as written.
    std::ofstream(fs::path(eje).replace_extension(".cfg"), std::ios::binary)
        << "Talvora;FormMain;actEditor;Enabled;0;200\r\nTalvora;FormMain;actMarcha;Enabled;0;200\r\n";
    const fs::path otro = copiarEjemplo("Torno/EjeTorno", "Otro");
    std::ofstream(fs::path(otro).replace_extension(".cfg"), std::ios::binary)
        << "Talvora;FormEditor;actMarcha;Enabled;0;200\r\n";

    TFormMain w;
    w.show();
    w.AbrirProyecto(QString::fromStdString(eje.string()));
    // ASSERT, not EXPECT, because every check below assumes a loaded project.
    ASSERT_TRUE(esperarEstado(w, EstadoSesion::Cargado));
    // The state allows both commands; the project's permission file does not.
    const auto estados = EstadosAcciones({EstadoSesion::Cargado, 0, 0, false});
    // EstadosAcciones gives what the Cargado state alone allows. Both commands are on there, so
    // their being off below can only come from the permission file.
    EXPECT_TRUE(estados.at("actEditor") && estados.at("actMarcha"));
    // The Tag property carries the file's value, 0, onto the action.
    EXPECT_EQ(accion(w, "actEditor")->property("Tag").toInt(), 0);
    EXPECT_FALSE(accion(w, "actEditor")->isEnabled());
    EXPECT_EQ(accion(w, "actMarcha")->property("Tag").toInt(), 0);
    EXPECT_FALSE(accion(w, "actMarcha")->isEnabled());
    EXPECT_TRUE(accion(w, "actCerrar")->isEnabled());
    // Recomputing the actions from the state must still honour the file's lines, so actMarcha
    // stays off.
    w.ActualizarAcciones();
    EXPECT_FALSE(accion(w, "actMarcha")->isEnabled());

    // A file with lines only for the editor resets the main window: everything its state allows.
    w.AbrirProyecto(QString::fromStdString(otro.string()));
    ASSERT_TRUE(esperarEstado(w, EstadoSesion::Cargado));
    // A project whose file names only FormEditor puts the main window back to its state alone: Tag
    // returns to 1 and actMarcha is enabled again.
    EXPECT_EQ(accion(w, "actMarcha")->property("Tag").toInt(), 1);
    EXPECT_TRUE(accion(w, "actMarcha")->isEnabled());
    w.close();
}

TEST_F(MainWindow, AProjectPathOf90CharactersIsRefusedWithMessage37)
{
    const fs::path carpeta = proyectos_ / "sub";
    // The 1 is for the path separator and the 4 for ".prj"; the file name fills what is left. For
    // example, a 50-character folder leaves 35 'p's, and 50 + 1 + 35 + 4 = 90.
    const size_t resto = 90 - carpeta.string().size() - 1 - 4;
    ASSERT_GT(resto, 0u) << carpeta;
    fs::create_directories(carpeta);
    const fs::path largo = carpeta / (std::string(resto, 'p') + ".prj");
    // Only the project file is given the long name; no .nc or .txt is copied beside it.
    fs::copy_file(copiarEjemplo("Torno/EjeTorno", "Eje"), largo);
    // Checks the arithmetic above: the path must be exactly 90 characters, the first length that
    // is refused.
    ASSERT_EQ(largo.string().size(), 90u);

    TFormMain w;
    w.show();
    QString texto;
    // Armed before the call because the message is modal. AbrirProyecto returns only once it is
    // closed, and texto is read right after.
    alAbrirseModal([&texto](QWidget* modal) { leerYCerrarMensaje(modal, &texto); });
    w.AbrirProyecto(QString::fromStdString(largo.string()));
    EXPECT_TRUE(texto.contains(QString::fromStdString(largo.string()))) << texto.toStdString();
    // Formatting message 37 with an empty argument and trimming it leaves only its fixed wording
    // to match. The path itself is checked on the line above.
    EXPECT_TRUE(texto.contains(QString::fromStdString(Mensaje(37, {""})).trimmed())) << texto.toStdString();
    // The refused project leaves the session with no project and an empty project name.
    EXPECT_EQ(w.simulador().controlador().estado(), EstadoSesion::SinProyecto);
    EXPECT_TRUE(w.proyecto().isEmpty());
    w.close();
}

TEST_F(MainWindow, ScriptedRunOpenStartStopResumeAbortFromLineErrorsAndQuit)
{
    const fs::path eje = copiarEjemplo("Torno/EjeTorno", "EjeTorno");
    TFormMain w;
    w.resize(1200, 800);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));

    // Open through the dialog, as a user does.
    alAbrirseModal([&eje](QWidget* modal) {
        // The first modal window must be the file dialog. An ASSERT inside the lambda only returns
        // from the lambda, so the test itself carries on.
        auto* dialogo = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialogo, nullptr);
        dialogo->selectFile(QString::fromStdString(eje.string()));
        static_cast<QDialog*>(dialogo)->accept(); // the file dialog's own accept checks the choice
    });
    // The command opens the file dialog modally, and the handler above answers it.
    accion(w, "actAbrir")->trigger();
    ASSERT_TRUE(esperarEstado(w, EstadoSesion::Cargado));
    // The title ends with the full path of the open project.
    EXPECT_TRUE(w.windowTitle().endsWith(QString::fromStdString(eje.string())));
    // A freshly loaded job can be started but not stopped, and it cannot be deleted while it is
    // open.
    EXPECT_TRUE(accion(w, "actMarcha")->isEnabled());
    EXPECT_FALSE(accion(w, "actParo")->isEnabled());
    EXPECT_FALSE(accion(w, "actBorrar")->isEnabled());

    // Step mode: the job stops by itself part of the way.
    accion(w, "actPararPaso")->trigger();
    // With step mode chosen just above, the job runs until it stops by itself.
    accion(w, "actMarcha")->trigger();
    ASSERT_TRUE(esperarEstado(w, EstadoSesion::Parado));
    // A progress value from 1 to 99 means the job stopped part way: neither before its first step
    // nor at its end.
    const int primero = w.simulador().controlador().progreso();
    EXPECT_GE(primero, 1);
    EXPECT_LE(primero, 99);
    EXPECT_TRUE(accion(w, "actAbortar")->isEnabled());

    // Resume without stop modes at low speed, and stop by hand.
    accion(w, "actPararNada")->trigger();
    // Choosing no stop mode takes the check off step mode.
    EXPECT_FALSE(accion(w, "actPararPaso")->isChecked());
    accion(w, "actVelocidadBaja")->trigger();
    accion(w, "actMarcha")->trigger();
    // While the job plays, stop is available and opening another project is not.
    EXPECT_TRUE(accion(w, "actParo")->isEnabled());
    EXPECT_FALSE(accion(w, "actAbrir")->isEnabled());
    // Gives the job 300 ms to advance before the stop.
    QTest::qWait(300);
    accion(w, "actParo")->trigger();
    ASSERT_TRUE(esperarEstado(w, EstadoSesion::Parado));
    const int segundo = w.simulador().controlador().progreso();
    // Resuming carries on from where the job stopped, so progress never goes back.
    EXPECT_GE(segundo, primero);

    // Closing while the job plays does nothing.
    accion(w, "actMarcha")->trigger();
    // Checked at once, without waiting: the state is Reproduciendo as soon as the command returns.
    ASSERT_EQ(w.simulador().controlador().estado(), EstadoSesion::Reproduciendo);
    // QWidget::close returns false when the close event is ignored, and the window stays shown.
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    // Nor does a project dropped or handed over meanwhile.
    w.AbrirProyecto(QString::fromStdString(copiarEjemplo("Fresa/PlacaFresa", "Soltado").string()));
    // The dropped project is ignored: the state and the open project are both unchanged.
    EXPECT_EQ(w.simulador().controlador().estado(), EstadoSesion::Reproduciendo);
    EXPECT_EQ(w.proyecto().toStdString(), eje.string());
    accion(w, "actParo")->trigger();
    ASSERT_TRUE(esperarEstado(w, EstadoSesion::Parado));

    // After the abort, the abort command itself goes off.
    accion(w, "actAbortar")->trigger();
    ASSERT_TRUE(esperarEstado(w, EstadoSesion::Abortado));
    EXPECT_FALSE(accion(w, "actAbortar")->isEnabled());

    // Start again from line 5.
    alAbrirseModal([](QWidget* modal) {
        // The line-number dialog may use a spin box or a line edit, and both are handled. Its
        // first push button found is then clicked to accept.
        if (auto* numero = modal->findChild<QSpinBox*>())
            numero->setValue(5);
        else
            modal->findChild<QLineEdit*>()->setText("5");
        modal->findChildren<QPushButton*>().front()->click();
    });
    accion(w, "actMarchaDeLinea")->trigger();
    // Waits for the background work to end first, then for the state to settle in Cargado.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.simulador().ocupado(); }, 120000));
    ASSERT_TRUE(esperarEstado(w, EstadoSesion::Cargado));
    EXPECT_EQ(w.simulador().controlador().primeraLinea(), 5);
    EXPECT_TRUE(accion(w, "actMarcha")->isEnabled());

    // A faulty program: its errors by program line.
    const fs::path placa = copiarEjemplo("Fresa/PlacaFresa", "Placa");
    std::ofstream(fs::path(placa).replace_extension(".nc"), std::ios::binary | std::ios::trunc)
        << "%\r\nN10 G90 G17 G71 G94\r\nN20 T1 D1\r\nN30 M06\r\nN40 S1500 M03\r\nN50 G01 X1..2 F100\r\nN60 M30\r\n";
    w.AbrirProyecto(QString::fromStdString(placa.string()));
    QListWidget* errores = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // The error window is searched among all top-level windows, by object name, on every
            // poll. The wait ends only once its list holds at least one row.
            for (QWidget* ventana : QApplication::topLevelWidgets())
                if (ventana->objectName() == "FormError" && ventana->isVisible())
                    errores = ventana->findChild<QListWidget*>("ListBoxErrores");
            return errores && errores->count() > 0;
        },
        120000));
    // The first row gives the line and the kind of error.
    EXPECT_EQ(errores->item(0)->text().toStdString(), "Line (5)- Malformed number");
    errores->window()->close();
    // Once the error list is closed, the failed build leaves the session in a state other than
    // Cargado.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.simulador().ocupado(); }, 60000));
    EXPECT_NE(w.simulador().controlador().estado(), EstadoSesion::Cargado);

    // Quit: the log switch goes back to the preference, the log holds the commands.
    accion(w, "actSalir")->trigger();
    // Quitting hides the window; no close call is needed.
    EXPECT_FALSE(w.isVisible());
    // LogEnabled is read back from the user's settings file and must be "1".
    EXPECT_EQ(IniFile::load(userSettingsFile("TLV.ini")).readString("Preferencias", "LogEnabled", ""), "1");
    // The activity log is the .rec file beside the project.
    const std::string registro = leer(fs::path(eje).replace_extension(".rec"));
    // Each command the test used must appear as a FormMain entry, in the log's ";   " separated
    // layout.
    for (const char* orden : {"actAbrir", "actMarcha", "actParo", "actAbortar", "actMarchaDeLinea"})
        EXPECT_NE(registro.find(std::string(";   FormMain;   ") + orden + ";   "), std::string::npos)
            << orden << registro;
}

// Answers the message window: its rows into `texto`, then the button named `boton`.
void responderMensaje(QWidget* modal, QString* texto, const char* boton)
{
    // Every label's text is appended with a newline, so callers can search the whole message.
    for (QLabel* fila : modal->findChildren<QLabel*>()) *texto += fila->text() + "\n";
    // 'Y' picks the caption TextoNumerado(3) and any other first letter picks 4. The button whose
    // caption matches is clicked; if none matches, nothing is clicked.
    for (QPushButton* b : modal->findChildren<QPushButton*>())
        if (b->text() == QString::fromStdString(TextoNumerado(boton[0] == 'Y' ? 3 : 4))) return b->click();
}

// Chooses `fichero` in a file dialog and accepts it, the same way as the open step of the scripted
// run.
void elegirFichero(QWidget* modal, const fs::path& fichero)
{
    auto* dialogo = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(dialogo, nullptr);
    dialogo->selectFile(QString::fromStdString(fichero.string()));
    static_cast<QDialog*>(dialogo)->accept();
}

TEST_F(MainWindow, ViewCommandsActOnTheActiveViewAndShowWhatItShows)
{
    TFormMain w;
    w.resize(1200, 800);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.AbrirProyecto(QString::fromStdString(copiarEjemplo("Fresa/PlacaFresa", "Placa").string()));
    ASSERT_TRUE(esperarEstado(w, EstadoSesion::Cargado));
    // The graphic area holds the views; the checks below read which one is active and what it
    // shows.
    PanelGrafico* area = w.simulador().areaGrafica();
    // Every view command is available once a project is loaded.
    for (const char* nombre : {"actVista4", "actAxisXY", "actTryR", "actZoomMas", "actColorTRY", "actPorta"})
        EXPECT_TRUE(accion(w, nombre)->isEnabled()) << nombre;
    EXPECT_TRUE(accion(w, "actPorta")->isChecked()) << "the tool holder is shown at first";
    EXPECT_TRUE(accion(w, "actAxis3D")->isChecked());

    // The four-view layout shows four views.
    accion(w, "actVista4")->trigger();
    EXPECT_EQ(area->mostradas(), 4);
    accion(w, "actAxisXY")->trigger();
    accion(w, "actTryR")->trigger();
    // The XY and 3D axis commands exclude each other, and the R path shows on the active view.
    EXPECT_TRUE(accion(w, "actAxisXY")->isChecked());
    EXPECT_FALSE(accion(w, "actAxis3D")->isChecked());
    EXPECT_TRUE(area->activa()->TrayecR());

    // A press in the third view makes it the active one, and the commands show what it shows.
    QWidget* superficie = area->panel(3)->findChild<QWidget*>("CapaTrayectorias");
    // Events built by hand with local and global positions. The press lists LeftButton as held;
    // the release lists NoButton, since no button is still down.
    QMouseEvent pulsar(QEvent::MouseButtonPress, QPointF(20, 20), superficie->mapToGlobal(QPointF(20, 20)),
                       Qt::LeftButton, Qt::LeftButton, {});
    QMouseEvent soltar(QEvent::MouseButtonRelease, QPointF(20, 20), superficie->mapToGlobal(QPointF(20, 20)),
                       Qt::LeftButton, Qt::NoButton, {});
    // sendEvent delivers at once, so the checks right after see the result.
    QApplication::sendEvent(superficie, &pulsar);
    QApplication::sendEvent(superficie, &soltar);
    // View 3 is now active. The commands show its own settings, which were never changed: 3D axes
    // and no R path.
    EXPECT_EQ(area->indiceActivo(), 3);
    EXPECT_FALSE(accion(w, "actAxisXY")->isChecked());
    EXPECT_TRUE(accion(w, "actAxis3D")->isChecked());
    EXPECT_FALSE(accion(w, "actTryR")->isChecked());

    // The path colours are kept only when the dialog is accepted.
    const QColor antes = w.simulador().colorTeorica();
    alAbrirseModal([](QWidget* modal) {
        ASSERT_NE(qobject_cast<TFormColor*>(modal), nullptr);
        // The new colour is set through the Window role of this panel's palette before the dialog
        // is accepted.
        QFrame* panel = modal->findChild<QFrame*>("PanelTeorica");
        QPalette paleta = panel->palette();
        paleta.setColor(QPalette::Window, Qt::green);
        panel->setPalette(paleta);
        static_cast<QDialog*>(modal)->accept();
    });
    accion(w, "actColorTRY")->trigger();
    // After acceptance the simulator holds the panel's green.
    EXPECT_NE(w.simulador().colorTeorica(), antes);
    EXPECT_EQ(w.simulador().colorTeorica(), QColor(Qt::green));

    // The numeric view hides the graphic area, and the zoom commands go off with it.
    accion(w, "actVistaNumerica")->trigger();
    EXPECT_TRUE(accion(w, "actVistaNumerica")->isChecked());
    EXPECT_FALSE(area->isVisible());
    EXPECT_FALSE(accion(w, "actZoomMas")->isEnabled()) << "the hidden views are not zoomed";
    // A second trigger toggles the graphic area back.
    accion(w, "actVistaNumerica")->trigger();
    EXPECT_TRUE(area->isVisible());

    // The engine's tools open their windows; closing one switches its command off.
    const std::pair<const char*, const char*> herramientas[] = {{"actAxis", "AxesTool"},
                                                                {"actLight", "LightTool"},
                                                                {"actSeccionPlano", "SectionPlaneTool"},
                                                                {"actInspeccion", "InspectionTool"}};
    // For each tool, the command checks itself and shows the tool's window, found by object name.
    // Closing that window takes the check away.
    for (const auto& [orden, ventana] : herramientas) {
        accion(w, orden)->trigger();
        EXPECT_TRUE(accion(w, orden)->isChecked()) << orden;
        QWidget* herramienta = w.findChild<QWidget*>(ventana);
        ASSERT_NE(herramienta, nullptr) << ventana;
        EXPECT_TRUE(herramienta->isVisible()) << ventana;
        herramienta->close();
        EXPECT_FALSE(accion(w, orden)->isChecked()) << orden;
    }
    // Axes and light are switched back on so that starting the job can be seen to switch them off.
    accion(w, "actAxis")->trigger();
    accion(w, "actLight")->trigger();

    // While the job plays the view commands wait, and starting switches the axes and the light off.
    accion(w, "actMarcha")->trigger();
    // Starting takes both checks off and hides the axes window.
    EXPECT_FALSE(accion(w, "actAxis")->isChecked());
    EXPECT_FALSE(accion(w, "actLight")->isChecked());
    EXPECT_FALSE(w.findChild<QWidget*>("AxesTool")->isVisible());
    // View commands are off while the job plays.
    EXPECT_FALSE(accion(w, "actVista1")->isEnabled());
    EXPECT_FALSE(accion(w, "actTryT")->isEnabled());
    // Stopped before closing, since a close is refused while the job plays (shown in the scripted
    // run).
    accion(w, "actParo")->trigger();
    w.close();
}

TEST_F(MainWindow, AWindowDestroyedWithAProjectOpenClosesItCleanly)
{
    const fs::path eje = copiarEjemplo("Torno/EjeTorno", "Eje");
    {
        // Inner scope, so the window is destroyed at the brace with its project still loaded.
        TFormMain w;
        w.show();
        w.AbrirProyecto(QString::fromStdString(eje.string()));
        ASSERT_TRUE(esperarEstado(w, EstadoSesion::Cargado));
    } // no close first: the simulation closes while the main window is being destroyed
    // The .job work file beside the project is gone once destruction ends.
    EXPECT_FALSE(fs::exists(fs::path(eje).replace_extension(".job"))) << "the job's work files are removed";
}

TEST_F(MainWindow, TheAssistantOpensAfterTheStartAndCreatesAProjectFromATemplate)
{
    // AutoArranque is set in the user's settings before the window is built, so the start reads
    // it.
    IniFile ini = IniFile::load(userSettingsFile("TLV.ini"));
    ini.write("Preferencias", "AutoArranque", "1");
    ini.save(userSettingsFile("TLV.ini"));
    const fs::path nuevo = proyectos_ / "Mio.prj";

    TFormMain w;
    QElapsedTimer reloj;
    // Stays -1 until the assistant appears, then holds the milliseconds since reloj started.
    qint64 abierto = -1;
    alAbrirseModal([&](QWidget* modal) {
        abierto = reloj.elapsed();
        // The first modal window must be the assistant.
        ASSERT_EQ(modal->objectName(), "FormAsistente");
        auto* paginas = modal->findChild<QTabWidget*>("PaginasMaquina");
        // Exactly two machine pages; the lathe list is then made the current page.
        ASSERT_EQ(paginas->count(), 2);
        paginas->setCurrentWidget(modal->findChild<QListWidget*>("ListaTorno"));
        // Armed before OK is pressed, because OK opens a modal save dialog for the new project.
        alAbrirseModal([&](QWidget* guardar) { elegirFichero(guardar, nuevo); });
        modal->findChild<QPushButton*>("BotonAceptar")->click();
    });
    // Started just before show, so abierto measures the time from show to the assistant.
    reloj.start();
    w.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return abierto >= 0; }, 10000));
    // The assistant opens at least 200 ms after show, not at once.
    EXPECT_GE(abierto, 200);
    ASSERT_TRUE(esperarEstado(w, EstadoSesion::Cargado));
    // The new project is open, and its program is the lathe template's, byte for byte.
    EXPECT_EQ(w.proyecto().toStdString(), nuevo.string());
    EXPECT_EQ(leer(fs::path(nuevo).replace_extension(".nc")), leer(programa_ / "Plantillas" / "Torno" / "EjeTorno.nc"));
    w.close();
    // AutoArranque is set back to "0" in the shared settings, so later tests start without the
    // assistant.
    ini.write("Preferencias", "AutoArranque", "0");
    ini.save(userSettingsFile("TLV.ini"));
}

TEST_F(MainWindow, SaveAsAsksBeforeReplacingAndDeleteAsksBeforeRemoving)
{
    const fs::path eje = copiarEjemplo("Torno/EjeTorno", "Eje");
    const fs::path otro = copiarEjemplo("Fresa/PlacaFresa", "Otro");
    TFormMain w;
    w.show();
    w.AbrirProyecto(QString::fromStdString(eje.string()));
    ASSERT_TRUE(esperarEstado(w, EstadoSesion::Cargado));
    // Delete is unavailable while a project is open.
    EXPECT_FALSE(accion(w, "actBorrar")->isEnabled());

    // "No" keeps the file that exists.
    QString pregunta;
    // The save dialog's handler arms the message handler before choosing the file. Accepting a
    // file that exists raises the question as a further modal window.
    alAbrirseModal([&](QWidget* guardar) {
        alAbrirseModal([&](QWidget* mensaje) { responderMensaje(mensaje, &pregunta, "No"); });
        elegirFichero(guardar, otro);
    });
    accion(w, "actGuardar")->trigger();
    // The question holds message 57.
    EXPECT_TRUE(pregunta.contains(QString::fromStdString(Mensaje(57)))) << pregunta.toStdString();
    // "No" leaves the open project as it was, and the other project's program keeps its own text.
    EXPECT_EQ(w.proyecto().toStdString(), eje.string());
    EXPECT_NE(leer(fs::path(otro).replace_extension(".nc")), leer(fs::path(eje).replace_extension(".nc")));

    // "Yes" replaces it, and the copy is the project open.
    alAbrirseModal([&](QWidget* guardar) {
        alAbrirseModal([&](QWidget* mensaje) { responderMensaje(mensaje, &pregunta, "Yes"); });
        elegirFichero(guardar, otro);
    });
    // "Yes" replaces the files, and the session loads the copy.
    accion(w, "actGuardar")->trigger();
    ASSERT_TRUE(esperarEstado(w, EstadoSesion::Cargado));
    EXPECT_EQ(w.proyecto().toStdString(), otro.string());
    // The replaced program is now the open project's program, byte for byte.
    EXPECT_EQ(leer(fs::path(otro).replace_extension(".nc")), leer(fs::path(eje).replace_extension(".nc")));

    // Delete, once closed: asked first, then every file of the project is gone.
    accion(w, "actCerrar")->trigger();
    // Delete becomes available once the project is closed.
    ASSERT_TRUE(accion(w, "actBorrar")->isEnabled());
    QString confirmacion;
    // The open dialog chooses the project to delete, and the confirmation is answered "Yes".
    alAbrirseModal([&](QWidget* abrir) {
        alAbrirseModal([&](QWidget* mensaje) { responderMensaje(mensaje, &confirmacion, "Yes"); });
        elegirFichero(abrir, otro);
    });
    accion(w, "actBorrar")->trigger();
    // The confirmation holds message 1012. Both the project and its program are removed, while the
    // other project stays.
    EXPECT_TRUE(confirmacion.contains(QString::fromStdString(Mensaje(1012)))) << confirmacion.toStdString();
    EXPECT_FALSE(fs::exists(otro));
    EXPECT_FALSE(fs::exists(fs::path(otro).replace_extension(".nc")));
    EXPECT_TRUE(fs::exists(eje));
    // Leaving after a project was closed keeps the user's log preference.
    w.close();
    // LogEnabled stays "1" after leaving.
    EXPECT_EQ(IniFile::load(userSettingsFile("TLV.ini")).readString("Preferencias", "LogEnabled", ""), "1");
}

TEST_F(MainWindow, RecentProjectsAndAProjectDroppedOnTheWindowOpen)
{
    const fs::path eje = copiarEjemplo("Torno/EjeTorno", "Eje");
    const fs::path placa = copiarEjemplo("Fresa/PlacaFresa", "Placa");
    TFormMain w;
    w.show();
    w.AbrirProyecto(QString::fromStdString(eje.string()));
    ASSERT_TRUE(esperarEstado(w, EstadoSesion::Cargado));
    // Closing the project leaves the name empty and adds it to the recent list.
    accion(w, "actCerrar")->trigger();
    ASSERT_TRUE(w.proyecto().isEmpty());

    // The recent list's first entry is the project just closed. Triggering it reopens that
    // project.
    QMenu* recientes = w.findChild<QMenu*>("miRecientes");
    ASSERT_FALSE(recientes->actions().isEmpty());
    EXPECT_EQ(recientes->actions().front()->text().toStdString(), eje.string());
    recientes->actions().front()->trigger();
    ASSERT_TRUE(esperarEstado(w, EstadoSesion::Cargado));
    EXPECT_EQ(w.proyecto().toStdString(), eje.string());

    QMimeData datos;
    datos.setUrls({QUrl::fromLocalFile(QString::fromStdString(placa.string()))});
    // The enter event is checked first: a window that refuses it gets no drop from a real drag.
    QDragEnterEvent entrar(QPoint(50, 50), Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &entrar);
    EXPECT_TRUE(entrar.isAccepted());
    QDropEvent soltar(QPointF(50, 50), Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &soltar);
    // The drop is waited for, not checked at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.proyecto().toStdString() == placa.string(); }, 10000));
    ASSERT_TRUE(esperarEstado(w, EstadoSesion::Cargado));
    w.close();
}

TEST_F(MainWindow, ASecondStartHandsItsProjectToTheFirstAndEnds)
{
    const fs::path eje = copiarEjemplo("Torno/EjeTorno", "Eje");
    TFormMain w;
    // The server name comes from the same runtime folder and user id that the second process sees,
    // so that process finds this listener.
    InstanciaUnica primera(QString::fromStdString(
        NombreServidorInstancia(qEnvironmentVariable("XDG_RUNTIME_DIR").toStdString(), ::getuid())));
    ASSERT_TRUE(primera.Escuchar());
    // A received project goes to the window as if it were opened there.
    QObject::connect(&primera, &InstanciaUnica::proyectoRecibido, &w, &TFormMain::RecibirProyecto);
    w.show();

    QProcess segunda;
    // The working folder is the projects folder, so the relative "/F:Eje.prj" names the copy made
    // above.
    segunda.setWorkingDirectory(QString::fromStdString(proyectos_.string()));
    segunda.start(QString::fromStdString((programa_ / "TLV").string()), {"/F:Eje.prj"});
    ASSERT_TRUE(segunda.waitForStarted());
    // The second start must end by itself with exit code 0. The first window then loads the
    // project it handed over.
    ASSERT_TRUE(QTest::qWaitFor([&] { return segunda.state() == QProcess::NotRunning; }, 60000));
    EXPECT_EQ(segunda.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(segunda.exitCode(), 0) << segunda.readAllStandardError().toStdString();
    ASSERT_TRUE(esperarEstado(w, EstadoSesion::Cargado));
    EXPECT_EQ(w.proyecto().toStdString(), eje.string());
    w.close();
}

TEST_F(MainWindow, AMissingLanguageFileEndsTheProgramWithItsPath)
{
    const fs::path vacia = proyectos_ / "empty program folder";
    fs::create_directories(vacia);
    QProcess tlv;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    // The program folder points to an empty folder, so no language file is found there. The
    // runtime folder also moves into the test's folder.
    entorno.insert("TALVORA_PROGRAM_FOLDER", QString::fromStdString(vacia.string()));
    entorno.insert("XDG_RUNTIME_DIR", QString::fromStdString(proyectos_.string()));
    tlv.setProcessEnvironment(entorno);
    tlv.start(QString::fromStdString((programa_ / "TLV").string()), {});
    ASSERT_TRUE(tlv.waitForStarted());
    // The expected line is the program's message with the full path of the language file it looked
    // for.
    const std::string esperado = "Can't find languaje resource: " + (vacia / "Language.sib").string();
    std::string salida;
    (void)QTest::qWaitFor(
        [&] {
            // readAllStandardError returns only bytes not read before, so the output is gathered
            // across polls.
            salida += tlv.readAllStandardError().toStdString();
            return salida.find(esperado) != std::string::npos || tlv.state() == QProcess::NotRunning;
        },
        60000);
    EXPECT_NE(salida.find(esperado), std::string::npos) << salida;
    // The message waits for its OK; the program ends with it.
    tlv.kill();
    tlv.waitForFinished();
}

TEST_F(MainWindow, TheReportIsPreviewedAndPrintedAndTheProjectMailedThroughTheDesktopsMailCommand)
{
    ::setenv("XDG_CACHE_HOME", (raiz_ / "cache").c_str(), 1);
    const fs::path eje = copiarEjemplo("Torno/EjeTorno", "Eje uno");
    TFormMain w;
    w.resize(1200, 800);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // Preview is unavailable before a project is open.
    EXPECT_FALSE(accion(w, "actPrevisualizar")->isEnabled());
    w.AbrirProyecto(QString::fromStdString(eje.string()));
    ASSERT_TRUE(esperarEstado(w, EstadoSesion::Cargado));
    const QString noDisponible = QString::fromStdString(TextoNumerado(txt::NoDisponible));
    // Once loaded, the three commands are enabled and their tool tips do not carry the "not
    // available" text.
    for (const char* nombre : {"actPrevisualizar", "actImprimir", "actMail"}) {
        EXPECT_TRUE(accion(w, nombre)->isEnabled()) << nombre;
        EXPECT_FALSE(accion(w, nombre)->toolTip().contains(noDisponible)) << nombre;
    }

    // The preview shows the one page of the report, whose picture is the user's own file.
    QString vista;
    // Reads the preview's page counter, then accepts the preview.
    alAbrirseModal([&vista](QWidget* modal) {
        if (auto* contador = modal->findChild<QLabel*>("LabelPagina"))
            vista = modal->objectName() + ": " + contador->text();
        static_cast<QDialog*>(modal)->accept();
    });
    accion(w, "actPrevisualizar")->trigger();
    EXPECT_EQ(vista, "FormPreview: Page 1 of 1");
    // The picture is written to the user's cache, not to the program folder.
    EXPECT_TRUE(fs::is_regular_file(raiz_ / "cache" / "talvora" / "simulG.bmp"));
    EXPECT_FALSE(fs::exists(programa_ / "simulG.bmp"));

    // Only without a default printer: printing then shows the no-printer message.
    if (QPrinterInfo::defaultPrinter().isNull()) {
        QString texto;
        alAbrirseModal([&texto](QWidget* modal) { leerYCerrarMensaje(modal, &texto); });
        accion(w, "actImprimir")->trigger();
        EXPECT_TRUE(texto.contains(QString::fromStdString(TextoNumerado(txt::SinImpresora)))) << texto.toStdString();
    }

    // A stand-in for the desktop's mail command writes its arguments, one a line.
    const fs::path bin = proyectos_ / "bin";
    const fs::path registro = proyectos_ / "mail arguments";
    fs::create_directories(bin);
    // The script writes to a .part file and then renames it, so the poll below never sees a
    // half-written list.
    std::ofstream(bin / "xdg-email") << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \""
                                     << registro.string() << ".part\" && mv \"" << registro.string() << ".part\" \""
                                     << registro.string() << "\"\n";
    // owner_all makes the script executable.
    fs::permissions(bin / "xdg-email", fs::perms::owner_all);
    const QByteArray path = qgetenv("PATH");
    // bin goes first in PATH, so this script is found before any xdg-email on the system.
    qputenv("PATH", QByteArray::fromStdString(bin.string()) + ":" + path);
    accion(w, "actMail")->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return fs::exists(registro); }, 10000));
    // Attachments are listed only for the project files that exist, in this extension order.
    std::vector<std::string> esperados = {"--utf8", "--subject", "Proyecto: Eje uno.prj"};
    for (const char* extension : {".prj", ".rec", ".nc", ".txt", ".wmf"}) {
        if (!fs::exists(proyectos_ / ("Eje uno" + std::string(extension)))) continue;
        esperados.push_back("--attach");
        esperados.push_back((proyectos_ / ("Eje uno" + std::string(extension))).string());
    }
    // At least 9 arguments: 3 fixed, plus an --attach pair each for .prj, .nc and .txt.
    EXPECT_GE(esperados.size(), 9u) << "the project, its program and its process sheet at least";
    std::vector<std::string> argumentos;
    std::istringstream lineas(leer(registro));
    // One argument per line, as the script printed them.
    for (std::string l; std::getline(lineas, l);) argumentos.push_back(l);
    EXPECT_EQ(argumentos, esperados);

    // Without the mail command the command ends silently.
    fs::remove(registro);
    // PATH now points to a folder that does not exist, so no mail command can be found.
    qputenv("PATH", QByteArray::fromStdString((proyectos_ / "none").string()));
    accion(w, "actMail")->trigger();
    QTest::qWait(500);
    // PATH is restored before the checks below.
    qputenv("PATH", path);
    // With no mail command, no message window is left open and nothing was written.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_FALSE(fs::exists(registro));
    w.close();
}

} // namespace
