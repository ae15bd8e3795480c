// The simulation window driven as a user drives it, with the real plug-ins, engine and OpenGL.
#include "simulator/TFormAbortarTrayectorias.h"
#include "simulator/TFormError.h"
#include "simulator/TFormSimulador.h"
#include "simulator_fixture.h"

#include "common/IniFile.h"
#include "common/Paths.h"
#include "common/TextHelpers.h"
#include "common/Texts.h"
#include "widgets/TFormMsg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace talvora;

namespace {

// Gives the window tests their own suite name; the window, the project folder and the settings all
// come from SimulatorFixture.
class SimulatorWindow : public SimulatorFixture {};

// One session from start to end: each step relies on the state the previous one left, so the steps
// must keep their order.
TEST_F(SimulatorWindow, PlaysStopsResumesAbortsAndStartsFromALine)
{
    const fs::path prj = copyExample("Torno/EjeTorno");
    ASSERT_TRUE(open(prj));
    EXPECT_GE(window_->vista(), 0) << "the engine's view fills the graphic area";
    auto* program = child<QPlainTextEdit>("MemoPrograma");
    EXPECT_EQ(program->document()->firstBlock().text(), "O1001 (EJE ESCALONADO)") << "the \"%\" line is dropped";
    EXPECT_EQ(child<QScrollBar>("ScrollBarSpeed")->value(), 70) << "a new job starts at speed 70";
    child<QScrollBar>("ScrollBarSpeed")->setValue(100);

    window_->Arrancar();
    EXPECT_EQ(child<QLabel>("PanelEstado")->text(), QString::fromStdString(Mensaje(1005)));
    ASSERT_TRUE(waitFor([&] { return progress() >= 20; })) << progress();
    EXPECT_NE(text("PanelLineNo"), "0");
    EXPECT_NE(text("PanelCycle"), "000:00:00");
    EXPECT_FALSE(text("PanelX").isEmpty());
    EXPECT_FALSE(text("PanelT").isEmpty());
    // The program panel follows: the current line is the third shown.
    const int line = text("PanelLineNo").toInt();
    EXPECT_EQ(program->verticalScrollBar()->value(), std::max(0, line - 1 - 2));
    EXPECT_TRUE(child<QFrame>("MarcaSuperior")->isVisible());

    // A click arrives between slices: the stop is seen at once. On a busy machine one paint of the view
    // can hold the click up, so the best of three stops counts.
    qint64 best = std::numeric_limits<qint64>::max();
    // The loop ends at the first stop under 100 ms or after three tries; each retry starts the job
    // again and plays 50 ms first, so the stop again arrives during playback.
    for (int attempt = 0; attempt < 3 && best >= 100; ++attempt) {
        if (attempt > 0) {
            window_->Arrancar();
            QTest::qWait(50);
        }
        QElapsedTimer clock;
        qint64 stoppedAfter = -1;
        clock.start();
        // A zero-delay timer puts the stop in the event queue as a click would be; the time is
        // recorded only when Parar leaves the session Parado right away.
        QTimer::singleShot(0, window_.get(), [&] {
            window_->Parar();
            if (window_->controlador().estado() == EstadoSesion::Parado) stoppedAfter = clock.elapsed();
        });
        ASSERT_TRUE(waitFor([&] { return stoppedAfter >= 0; }, 5000));
        best = std::min(best, stoppedAfter);
    }
    EXPECT_LT(best, 100);
    EXPECT_EQ(child<QLabel>("PanelEstado")->text(), QString::fromStdString(Mensaje(1003)));
    // Stopped, the window shows the saved status the alternation points at, on the last record's line.
    const SeguimientoEstado& follower = *window_->controlador().seguimiento();
    EXPECT_EQ(text("PanelBloque"), QString::fromStdString(follower.copiaAlternada().Bloque));
    EXPECT_EQ(text("PanelLineNo").toInt(), follower.ultimoA());
    // The progress at the stop is kept, to show that nothing moves during the 100 ms pause and
    // that resuming goes on from this point.
    const int stoppedAt = progress();
    QTest::qWait(100);
    EXPECT_EQ(progress(), stoppedAt) << "nothing plays while stopped";

    window_->Arrancar(); // resumes where it stopped
    ASSERT_TRUE(waitFor([&] { return progress() > stoppedAt; }));
    EXPECT_GT(progress(), 1);
    // The abort takes effect at once: the state and the status panel are read straight after the
    // call, with no wait.
    window_->AbortarSimulacion();
    EXPECT_EQ(state(), EstadoSesion::Abortado);
    EXPECT_TRUE(child<QLabel>("PanelEstado")->text().isEmpty());

    window_->Arrancar(); // after an abort the job starts again
    // Read straight after Arrancar, a value of at most 1 shows that the job went back to its
    // beginning instead of resuming.
    EXPECT_LE(progress(), 1);
    ASSERT_TRUE(waitFor([&] { return state() == EstadoSesion::Terminado; }, 60000));
    EXPECT_EQ(progress(), 100);

    // Both spies are attached before ElegirLineaInicio, which emits vistasLiberadas during the
    // call and trabajoCargado later.
    QSignalSpy loaded(window_.get(), &TFormSimulador::trabajoCargado);
    QSignalSpy freed(window_.get(), &TFormSimulador::vistasLiberadas);
    // The user types the line into the numeric input.
    QTimer::singleShot(0, [] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        auto* edit = dialog->findChild<QLineEdit*>("EditNumero");
        ASSERT_NE(edit, nullptr);
        edit->selectAll();
        QTest::keyClicks(edit, "5");
        QTest::keyClick(edit, Qt::Key_Return);
    });
    window_->ElegirLineaInicio();
    EXPECT_EQ(freed.count(), 1) << "the views are freed before the job is rebuilt";
    ASSERT_TRUE(loaded.wait(60000));
    EXPECT_FALSE(window_->ocupado());
    EXPECT_EQ(window_->controlador().primeraLinea(), 5);
    EXPECT_GE(window_->vista(), 0);
    EXPECT_EQ(program->document()->firstBlock().text(), "N40 G96 S180 M03") << "lines 1 to 4 are not shown";
    window_->Arrancar();
    // The line counter reaching 5 shows that playback runs from the chosen line.
    ASSERT_TRUE(waitFor([&] { return text("PanelLineNo").toInt() >= 5; }));
    window_->Parar();
}

// After an empty first line the "%" line is a row of the panel but no program line: the marked row is
// still the one of the line being played.
TEST_F(SimulatorWindow, ThePanelMarksTheLinePlayedPastAPercentLineItKeeps)
{
    const fs::path prj = copyExample("Torno/EjeTorno");
    const fs::path nc = fs::path(prj).replace_extension(".nc");
    // An empty line in front of the program makes the "%" line the panel's second row, which the
    // first assertion after opening checks.
    const std::string programa = "\r\n" + readFile(nc);
    writeFileAtomically(nc, programa);
    // lineas[n - 1] holds the text of program line n, because "%" rows are not program lines.
    QStringList lineas; // by program line: every line but the "%" ones
    for (const QString& linea : QString::fromStdString(programa).split("\r\n"))
        if (!linea.startsWith('%')) lineas << linea;
    ASSERT_TRUE(open(prj));
    auto* panel = child<QPlainTextEdit>("MemoPrograma");
    ASSERT_EQ(panel->document()->findBlockByNumber(1).text(), "%");
    child<QScrollBar>("ScrollBarSpeed")->setValue(100);

    window_->Arrancar();
    std::set<int> vistas;
    // Each new line number is checked once, when it is first seen, while the job plays to its end
    // within a minute.
    const bool terminado = waitFor(
        [&] {
            const int linea = text("PanelLineNo").toInt();
            if (linea >= 1 && vistas.insert(linea).second) {
                EXPECT_EQ(panel->textCursor().block().text().toStdString(), lineas.value(linea - 1).toStdString())
                    << "line " << linea;
                EXPECT_TRUE(child<QFrame>("MarcaSuperior")->isVisible()) << "line " << linea;
            }
            return state() == EstadoSesion::Terminado;
        },
        60000);
    ASSERT_TRUE(terminado);
    // At least five distinct lines were seen, so the check ran on more than the first line.
    EXPECT_GE(vistas.size(), 5U);
}

TEST_F(SimulatorWindow, StepsStopAtTheirCountAndACyclicJobStartsAgain)
{
    {
        IniFile ini = IniFile::load(userSettingsFile("TLV.ini"));
        ini.write("Preferencias", "Simulacion", "1");
        ini.save(userSettingsFile("TLV.ini"));
    }
    window_.reset();                              // one engine at a time
    window_ = std::make_unique<TFormSimulador>(); // reads the preference
    window_->show();
    ASSERT_TRUE(open(copyExample("Torno/EjeTorno")));
    child<QScrollBar>("ScrollBarSpeed")->setValue(100);

    // One step checks the step box and unchecks None; the session then stops by itself, in Parado
    // with the stop-mode status text.
    window_->Paso();
    EXPECT_TRUE(child<QCheckBox>("CheckBoxSteepSize")->isChecked());
    EXPECT_FALSE(child<QCheckBox>("CheckBoxNone")->isChecked());
    ASSERT_TRUE(waitFor([&] { return state() != EstadoSesion::Reproduciendo; }));
    EXPECT_EQ(state(), EstadoSesion::Parado);
    EXPECT_EQ(child<QLabel>("PanelEstado")->text(), QString::fromStdString(Mensaje(1004))) << "stopped at a stop mode";
    const int afterOneStep = progress();
    EXPECT_LT(afterOneStep, 100);

    // Clicking None clears the step mode, so the next start plays through to the end.
    QTest::mouseClick(child<QCheckBox>("CheckBoxNone"), Qt::LeftButton, {}, QPoint(8, 8));
    window_->Arrancar();
    ASSERT_TRUE(waitFor([&] { return state() == EstadoSesion::Terminado; }, 60000));
    // The cyclic timer starts the job again.
    ASSERT_TRUE(waitFor([&] { return state() == EstadoSesion::Reproduciendo; }, 5000));
    window_->Parar();
    // Progress below 100 right after the stop shows that the job restarted instead of staying at
    // its end.
    EXPECT_LT(progress(), 100);
    // Writes the preference back to 0 for the windows built later in the suite; this is reached
    // only when every ASSERT above held.
    IniFile ini = IniFile::load(userSettingsFile("TLV.ini"));
    ini.write("Preferencias", "Simulacion", "0");
    ini.save(userSettingsFile("TLV.ini"));
}

TEST_F(SimulatorWindow, ProgrammingErrorsAreListedByProgramLineAndShownInTheProgram)
{
    const fs::path prj = copyExample("Fresa/PlacaFresa");
    std::ofstream(fs::path(prj).replace_extension(".nc"), std::ios::binary | std::ios::trunc)
        << "%\r\nN10 G90 G17 G71 G94\r\nN20 T1 D1\r\nN30 M06\r\nN40 S1500 M03\r\nN50 G01 X1..2 F100\r\nN60 M30\r\n";
    // A program with errors makes the open report false, and the error window stays open.
    EXPECT_FALSE(open(prj));
    TFormError* errors = window_->ventanaErrores();
    ASSERT_NE(errors, nullptr);
    EXPECT_TRUE(errors->isVisible());
    EXPECT_EQ(errors->windowTitle(), "Syntax errors");
    ASSERT_EQ(errors->lista()->count(), 1);
    EXPECT_EQ(errors->lista()->item(0)->text(), "Line (5)- Malformed number");

    QListWidget* list = errors->lista();
    // Clicking the listed error moves the simulation's line and the program's cursor to the line
    // it names.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    EXPECT_EQ(text("PanelLineNo"), "5");
    auto* program = child<QPlainTextEdit>("MemoPrograma");
    EXPECT_EQ(program->textCursor().block().text(), "N50 G01 X1..2 F100");
    EXPECT_EQ(program->verticalScrollBar()->value(), 2);

    QTest::keyClick(errors, Qt::Key_Return);
    EXPECT_FALSE(errors->isVisible()) << "Enter presses the button";
}

TEST_F(SimulatorWindow, StopModeBoxesFollowTheirRulesAndAreKept)
{
    auto* none = child<QCheckBox>("CheckBoxNone");
    auto* m00 = child<QCheckBox>("CheckBoxM00");
    EXPECT_TRUE(none->isChecked());
    // clickBox presses on the box's square; checking M00 takes None off.
    clickBox(m00);
    EXPECT_TRUE(m00->isChecked());
    EXPECT_FALSE(none->isChecked());
    clickBox(none);
    EXPECT_TRUE(none->isChecked());
    EXPECT_FALSE(m00->isChecked());
    clickBox(none);
    EXPECT_TRUE(none->isChecked()) << "None is left only by choosing a mode";

    clickBox(child<QCheckBox>("CheckBoxToolChange"));
    child<QScrollBar>("ScrollBarSpeed")->setValue(33);
    window_.reset(); // the window keeps its state in the user's settings
    window_ = std::make_unique<TFormSimulador>();
    EXPECT_TRUE(child<QCheckBox>("CheckBoxToolChange")->isChecked());
    EXPECT_FALSE(child<QCheckBox>("CheckBoxNone")->isChecked());
    EXPECT_EQ(child<QScrollBar>("ScrollBarSpeed")->value(), 33);
    // The state is written to TLV.ini in the talvora folder under the suite's config folder, where
    // the new window reads it back.
    EXPECT_TRUE(fs::exists(root_ / "config" / "talvora" / "TLV.ini"));
}

TEST_F(SimulatorWindow, CalculationWindowCancelsTheCalculation)
{
    const fs::path prj = copyExample("Torno/EjeTorno");
    // The spy records the open's answer while the test watches for the calculation window.
    QSignalSpy opened(window_.get(), &TFormSimulador::proyectoAbierto);
    window_->AbrirSimulacion(QString::fromStdString(prj.string()));
    TFormAbortarTrayectorias* calculation = window_->ventanaCalculo();
    // The calculation can end before its window ever shows, so either event ends the wait.
    ASSERT_TRUE(waitFor([&] { return calculation->isVisible() || !opened.isEmpty(); }));
    if (calculation->isVisible()) {
        EXPECT_EQ(calculation->windowTitle(), "Calculating");
        // The notice that follows is answered as a user does.
        QString notice;
        // Polls every 20 ms for a TFormMsg modal, gathers the text of its labels and accepts it;
        // the timer keeps polling until it is destroyed at the end of this branch.
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<TFormMsg*>(QApplication::activeModalWidget())) {
                for (const QLabel* row : box->findChildren<QLabel*>()) notice += row->text();
                box->accept();
            }
        });
        answer.start(20);
        QTest::keyClick(calculation, Qt::Key_Escape); // Esc presses Cancel
        ASSERT_TRUE(waitFor([&] { return !notice.isEmpty(); }));
        ASSERT_EQ(opened.count(), 1);
        EXPECT_FALSE(opened.at(0).at(0).toBool());
        EXPECT_TRUE(notice.contains(QString::fromStdString(Mensaje(1021)))) << notice.toStdString();
    } else {
        GTEST_SKIP() << "the calculation ended before its window could be seen";
    }
    EXPECT_FALSE(calculation->isVisible());
    EXPECT_FALSE(window_->ocupado());
}

} // namespace
