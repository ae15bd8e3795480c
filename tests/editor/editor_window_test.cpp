/*
 * Drives the program editor window with Qt Test and checks what it shows and what it writes. Each
 * test writes a job program to disk, opens it with the fixture, then types keys and triggers menu
 * actions found by object name. It checks the area's text, the file written back, the texts of
 * message boxes and the side files written beside the job. Message-box answers are set up with
 * Responder before the call that shows the box. Dialogs that block their caller are handled from a
 * timer or from CuandoSeAbra. Tests that need the real control analyser first point
 * TALVORA_PROGRAM_FOLDER at the assembled program folder.
 */
#include "EditorWindow.h"
#include "editor/AreaEdicion.h"
#include "editor/EntregaEditor.h"
#include "editor/TFormEditor.h"
#include "editor/TFormImpProgCN.h"
#include "editor/TFormRenumerar.h"

#include "../widgets/VentanasPrueba.h"
#include "common/ActivityLog.h"
#include "common/Texts.h"
#include "widgets/Informe.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace talvora;
using namespace talvora::editor;
using namespace talvora::prueba;

namespace {

TEST_F(EditorWindow, ShowsTheBlocksAndSavesTheHeaderBackWithTheMarker)
{
    // The two header lines starting with "%" stay out of the edit area, but the empty line between
    // the blocks is kept there.
    Escribir(nc_, "%\r\n%12345\r\nG01 X1\r\n\r\nM30\r\n");
    auto v = Abrir();
    EXPECT_EQ(v->area()->toPlainText(), "G01 X1\n\nM30");
    EXPECT_FALSE(v->modificado());
    EXPECT_EQ(v->windowTitle(), "Talvora - Program editor job");

    v->area()->moveCursor(QTextCursor::End);
    QTest::keyClick(v->area(), Qt::Key_Return);
    QTest::keyClicks(v->area(), "G00 Z5");
    EXPECT_TRUE(v->modificado());
    // After Return and six typed characters the cursor sits on the fourth block, column 7, both
    // counted from 1.
    EXPECT_EQ(v->findChild<QLabel*>("PanelPosicion")->text(), " 4:7");
    Accion(*v, "actGuardar")->trigger();
    // Saving puts the header lines back, drops the empty line and ends every line with CRLF, as
    // the loaded file did.
    EXPECT_EQ(Leer(nc_), "%\r\n%12345\r\nG01 X1\r\nM30\r\nG00 Z5\r\n");
    // A job.syn file beside the job appears only on a save that goes through, as the next test
    // checks in the refused case.
    EXPECT_TRUE(fs::exists(raiz_ / "job.syn"));
    EXPECT_FALSE(v->modificado());
}

TEST_F(EditorWindow, AsksBeforeSavingOverAProgramChangedOnDisk)
{
    Escribir(nc_, "%\nG01 X1\n");
    auto v = Abrir();
    QTest::keyClicks(v->area(), "N1 ");
    // The file is rewritten after the editor loaded it, so the next save finds it changed on disk.
    Escribir(nc_, "%\nEDITED ELSEWHERE\n");
    QString pregunta;
    Responder(QMessageBox::No, &pregunta);
    // Answering No refuses the save: Guardar returns false, the other text stays on disk and no
    // job.syn is written.
    EXPECT_FALSE(v->Guardar());
    EXPECT_EQ(pregunta.toStdString(), Mensaje(820300));
    EXPECT_EQ(Leer(nc_), "%\nEDITED ELSEWHERE\n");
    EXPECT_FALSE(fs::exists(raiz_ / "job.syn"));

    Responder(QMessageBox::Yes);
    // Answering Yes overwrites the other text with the editor's, keeping the file's LF line ends.
    EXPECT_TRUE(v->Guardar());
    EXPECT_EQ(Leer(nc_), "%\nN1 G01 X1\n");
}

TEST_F(EditorWindow, ClosingAChangedProgramAsksAndCancelKeepsItOpen)
{
    Escribir(nc_, "%\nG01 X1\n");
    auto v = Abrir();
    QTest::keyClicks(v->area(), "N1 ");
    QString pregunta;
    Responder(QMessageBox::Cancel, &pregunta);
    // Cancel makes close() return false and leaves the window shown and the change unsaved.
    EXPECT_FALSE(v->close());
    EXPECT_EQ(pregunta.toStdString(), Mensaje(2004));
    EXPECT_TRUE(v->isVisible());

    Responder(QMessageBox::No);
    // No closes the window without writing, so the file keeps its first text.
    EXPECT_TRUE(v->close());
    EXPECT_EQ(Leer(nc_), "%\nG01 X1\n");

    // A fresh window on the same file shows that Yes saves before closing.
    auto w = Abrir();
    QTest::keyClicks(w->area(), "N2 ");
    Responder(QMessageBox::Yes);
    EXPECT_TRUE(w->close());
    EXPECT_EQ(Leer(nc_), "%\nN2 G01 X1\n");
}

TEST_F(EditorWindow, DemonstrationModeDisablesEveryChangingCommand)
{
    Escribir(nc_, "%\nG01 X1\nM30\n");
    QApplication::clipboard()->setText("X2");
    // The same steps run once normally and once in demonstration mode. The clipboard holds text so
    // paste has content in both runs.
    for (bool demostracion : {false, true}) {
        auto v = Abrir(demostracion);
        v->area()->selectAll();
        // With the whole text selected, only save depends on the mode; the five commands listed
        // next stay enabled either way.
        EXPECT_EQ(Accion(*v, "actGuardar")->isEnabled(), !demostracion);
        for (const char* siempre : {"actCortar", "actCopiar", "actPegar", "actSalir", "actIrALinea"})
            EXPECT_TRUE(Accion(*v, siempre)->isEnabled()) << siempre;
        // A demonstration program is never written, even when closed after changes.
        QTest::keyClicks(v->area(), "X");
        if (demostracion) {
            EXPECT_TRUE(v->close());
            // Closing a changed demonstration program returns true and leaves the file byte for
            // byte as written.
            EXPECT_EQ(Leer(nc_), "%\nG01 X1\nM30\n");
        } else {
            EXPECT_TRUE(Accion(*v, "actDeshacer")->isEnabled());
            // Clearing the modified flag leaves no unsaved change behind when the window is
            // destroyed at the end of the iteration.
            v->area()->document()->setModified(false);
        }
    }
}

TEST_F(EditorWindow, InsertTogglesOverwriteAndPasteDropsEmptyLines)
{
    Escribir(nc_, "%\nG01 X1\nM30\n");
    auto v = Abrir();
    auto* modo = v->findChild<QLabel*>("PanelModo");
    // The mode label starts on text 600007 and switches to 600008 when Insert is pressed.
    EXPECT_EQ(modo->text().toStdString(), TextoNumerado(600007));
    QTest::keyClick(v->area(), Qt::Key_Insert);
    EXPECT_EQ(modo->text().toStdString(), TextoNumerado(600008));
    QTest::keyClicks(v->area(), "G00");
    // In the second mode the typed "G00" replaces "G01" instead of being inserted before it.
    EXPECT_EQ(v->area()->toPlainText(), "G00 X1\nM30");
    QTest::keyClick(v->area(), Qt::Key_Insert);

    QApplication::clipboard()->setText("A\n\nB\n");
    v->area()->moveCursor(QTextCursor::End);
    Accion(*v, "actPegar")->trigger();
    // Pasting "A\n\nB\n" at the end drops the empty middle line. The trailing newline still leaves
    // an empty fourth block, blocks 0 to 3.
    EXPECT_EQ(v->area()->toPlainText(), "G00 X1\nM30A\nB\n");

    v->IrALinea(99);
    // A line past the end lands on the last block, block 3 here.
    EXPECT_EQ(v->area()->textCursor().blockNumber(), 3);
    v->IrALinea(2);
    EXPECT_EQ(v->area()->textCursor().blockNumber(), 1);
    EXPECT_EQ(v->area()->textCursor().positionInBlock(), 0);
}

TEST_F(EditorWindow, TheLauncherShowsItModallyUntilItCloses)
{
    Escribir(nc_, "%\nG01 X1\n");
    // The job file names the FANUC16IT control and the program, with "job" as its second path.
    EscribirEntregaEditor(Entrega(), {"FANUC16IT", nc_.string(), "job", 0, false, 2});
    QWidget padre;
    bool modal = false;
    // MostrarEditorModal does not return until the editor closes, so the typing, saving and exit
    // run from a timer inside its modal loop. If the active modal widget is not a TFormEditor, the
    // ASSERT leaves only the lambda, and modal stays false so the check after it fails.
    QTimer::singleShot(100, [&] {
        auto* editor = qobject_cast<TFormEditor*>(QApplication::activeModalWidget());
        ASSERT_NE(editor, nullptr);
        modal = true;
        QTest::keyClicks(editor->area(), "N1 ");
        editor->findChild<QAction*>("actGuardar")->trigger();
        editor->findChild<QAction*>("actSalir")->trigger();
    });
    MostrarEditorModal(Entrega(), &padre);
    EXPECT_TRUE(modal);
    EXPECT_EQ(Leer(nc_), "%\nN1 G01 X1\n");
    // Saving from the modally shown editor also writes job.syn.
    EXPECT_TRUE(fs::exists(raiz_ / "job.syn"));
}

TEST_F(EditorWindow, RenumbersWithJumpReferencesAndStopsAtAMissingOne)
{
    // N5 labels the first block and "G25 N5" refers back to it, with an empty line between them.
    Escribir(nc_, "%\nN5 G01 X1\n\nG25 N5\nM30\n");
    auto v = Abrir();
    // Start 10 and step 10 give four-digit labels N0010, N0020 and N0030. The empty line is
    // dropped, and the G25 reference follows its target from N5 to N0010.
    v->RenumerarPrograma(10, 10);
    EXPECT_EQ(v->area()->toPlainText(), "N0010 G01 X1\nN0020 G25 N0010\nN0030 M30");
    EXPECT_TRUE(v->modificado());
    Accion(*v, "actDeshacer")->trigger();
    // One undo brings back the whole earlier text, empty line included.
    EXPECT_EQ(v->area()->toPlainText(), "N5 G01 X1\n\nG25 N5\nM30");

    v->area()->setPlainText("N5 G01\nG25 N7\nM30");
    QString aviso;
    Responder(QMessageBox::Ok, &aviso);
    v->RenumerarPrograma(10, 10);
    EXPECT_EQ(aviso.toStdString(), Mensaje(2013, {"N7", "2"}));
    EXPECT_EQ(v->area()->toPlainText(), "N5 G01\nG25 N7\nM30");
    EXPECT_EQ(v->area()->textCursor().blockNumber(), 1);
}

TEST_F(EditorWindow, CancellingRenumberingLeavesTheTextAsItWas)
{
    std::string programa = "%\n";
    // With 60000 lines the zero-delay timer can only fire if renumbering processes events while
    // its progress window is up.
    for (int i = 0; i < 60000; ++i) programa += "G01 X" + std::to_string(i) + "\n";
    Escribir(nc_, programa);
    auto v = Abrir();
    const QString antes = v->area()->toPlainText();
    bool visto = false;
    QTimer::singleShot(0, [&] {
        auto* progreso = v->findChild<QWidget*>("FormProgreso");
        ASSERT_NE(progreso, nullptr);
        // While it runs, the progress window is visible and the menu bar is disabled.
        visto = progreso->isVisible() && !v->menuBar()->isEnabled();
        // The window cannot close meanwhile.
        EXPECT_FALSE(v->close());
        progreso->findChild<QPushButton*>("ButtonCancelar")->click();
    });
    v->RenumerarPrograma(10, 10);
    EXPECT_TRUE(visto);
    // Cancelling restores the text, clears the modified flag and enables the menu bar again.
    EXPECT_EQ(v->area()->toPlainText(), antes);
    EXPECT_FALSE(v->modificado());
    EXPECT_TRUE(v->menuBar()->isEnabled());
}

TEST_F(EditorWindow, RenumberingIsOfferedOnlyWhereTheControlAllowsIt)
{
    Escribir(nc_, "%\nG01 X1\n");
    {
        // The first window lives in its own scope, so it is gone before Control.ini is edited and
        // the second window reads the edited file.
        auto v = Abrir();
        EXPECT_TRUE(Accion(*v, "actRenumerar")->isEnabled());
    }
    const fs::path ini = raiz_ / "program" / "CONTROLS" / "FANUC16IT" / "Control.ini";
    std::string texto = Leer(ini);
    // The 11 characters replaced are exactly "Renumerar=1". Setting it to 0 hides the action
    // rather than only disabling it.
    texto.replace(texto.find("Renumerar=1"), 11, "Renumerar=0");
    Escribir(ini, texto);
    auto v = Abrir();
    EXPECT_FALSE(Accion(*v, "actRenumerar")->isVisible());
}

TEST_F(EditorWindow, TheRenumberingDialogNeedsAStartAndAStepAboveZero)
{
    struct Caso {
        QString inicio, paso;
        bool aceptable;
    };
    TFormRenumerar dialogo(10, 10);
    auto* aceptar = dialogo.findChild<QPushButton*>("ButtonAceptar");
    // A start of 0 is accepted, but an empty start, a step of 0 or an empty step keeps Accept
    // disabled.
    for (const Caso& c : {Caso{"0", "5", true}, Caso{"", "5", false}, Caso{"10", "0", false}, Caso{"10", "", false}}) {
        dialogo.findChild<QLineEdit*>("EditInicio")->setText(c.inicio);
        dialogo.findChild<QLineEdit*>("EditPaso")->setText(c.paso);
        EXPECT_EQ(aceptar->isEnabled(), c.aceptable) << c.inicio.toStdString() << " " << c.paso.toStdString();
    }
    // Whole numbers of up to four digits: other keys are dropped.
    auto* paso = dialogo.findChild<QLineEdit*>("EditPaso");
    paso->clear();
    QTest::keyClicks(paso, "-12.345");
    // From "-12.345" the minus sign and the dot are dropped, and the fifth digit is refused,
    // leaving "1234".
    EXPECT_EQ(paso->text(), "1234");
}

// The selection as "line:column+length", 1-based.
std::string Seleccion(TFormEditor& v)
{
    const QTextCursor c = v.area()->textCursor();
    QTextCursor inicio = c;
    inicio.setPosition(c.selectionStart());
    return std::to_string(inicio.blockNumber() + 1) + ":" + std::to_string(inicio.positionInBlock() + 1) + "+" +
           std::to_string(c.selectionEnd() - c.selectionStart());
}

TEST_F(EditorWindow, TheFindWindowWalksThroughTheTextByItsOriginAndDirection)
{
    // The loaded text is "g01 X1\nG01 X2\nG01 X3", with the header dropped and a lower-case first
    // line.
    Escribir(nc_, "%\ng01 X1\nG01 X2\nG01 X3\n");
    auto v = Abrir();
    QTextCursor c = v->area()->textCursor();
    c.setPosition(10); // line 2, after "G0"
    v->area()->setTextCursor(c);
    Accion(*v, "actBuscar")->trigger();
    auto* ventana = v->findChild<QWidget*>("FormFind");
    ASSERT_TRUE(ventana && ventana->isVisible());
    auto* texto = ventana->findChild<QLineEdit*>("EditTexto");
    QTest::keyClicks(texto, "g01");
    // The find field upper-cases what is typed.
    EXPECT_EQ(texto->text(), "G01");
    auto* aceptar = ventana->findChild<QPushButton*>("ButtonAceptar");
    auto* principio = ventana->findChild<QRadioButton*>("DesdePrincipio");

    // From the cursor, then on from the selection; from the start finds the lower-case one.
    aceptar->click();
    EXPECT_EQ(Seleccion(*v), "3:1+3");
    principio->setChecked(true);
    aceptar->click();
    EXPECT_EQ(Seleccion(*v), "1:1+3");
    EXPECT_TRUE(ventana->findChild<QRadioButton*>("DesdeCursor")->isChecked());
    aceptar->click();
    EXPECT_EQ(Seleccion(*v), "2:1+3");

    // Backwards: the origin's caption reads "from the end", and it finds the last one.
    ventana->findChild<QRadioButton*>("Anterior")->setChecked(true);
    // With the backward direction chosen, the origin caption switches to text 600257.
    EXPECT_EQ(principio->text().toStdString(), TextoNumerado(600257));
    principio->setChecked(true);
    aceptar->click();
    EXPECT_EQ(Seleccion(*v), "3:1+3");
    aceptar->click();
    EXPECT_EQ(Seleccion(*v), "2:1+3");

    texto->setText("X9");
    QString aviso;
    Responder(QMessageBox::Ok, &aviso);
    aceptar->click();
    // A text that is not found shows message 2011 and leaves the previous selection in place.
    EXPECT_EQ(aviso.toStdString(), Mensaje(2011));
    EXPECT_EQ(Seleccion(*v), "2:1+3");
}

TEST_F(EditorWindow, ReplaceAsksForTheNextOccurrenceAndReplaceAllTakesEveryOne)
{
    Escribir(nc_, "%\nG01 X1\nG01 X2\ng01 X3\n");
    auto v = Abrir();
    Accion(*v, "actReemplazar")->trigger();
    auto* ventana = v->findChild<QWidget*>("FormReplace");
    ASSERT_NE(ventana, nullptr);
    ventana->findChild<QLineEdit*>("EditViejo")->setText("G01");
    ventana->findChild<QLineEdit*>("EditNuevo")->setText("G02");
    QString pregunta;
    Responder(QMessageBox::Yes, &pregunta);
    ventana->findChild<QPushButton*>("ButtonAceptar")->click();
    // Replace asks with message 2006, naming the old and new texts. Yes changes only the first
    // occurrence and hides the window.
    EXPECT_EQ(pregunta.toStdString(), Mensaje(2006, {"G01", "G02"}));
    EXPECT_EQ(v->area()->toPlainText(), "G02 X1\nG01 X2\ng01 X3");
    EXPECT_FALSE(ventana->isVisible());

    // The window comes back with the last texts; Replace All counts case and may delete.
    Accion(*v, "actReemplazar")->trigger();
    EXPECT_EQ(ventana->findChild<QLineEdit*>("EditViejo")->text(), "G01");
    ventana->findChild<QLineEdit*>("EditNuevo")->clear();
    ventana->findChild<QPushButton*>("ButtonReplaceAll")->click();
    // Replace All with an empty new text deletes each "G01" and keeps the space after it. It
    // leaves "g01", so the match is case-sensitive, unlike Find.
    EXPECT_EQ(v->area()->toPlainText(), "G02 X1\n X2\ng01 X3");
    EXPECT_FALSE(ventana->isVisible());
    Accion(*v, "actDeshacer")->trigger();
    // One undo takes back every replacement made by Replace All.
    EXPECT_EQ(v->area()->toPlainText(), "G02 X1\nG01 X2\ng01 X3");
}

TEST_F(EditorWindow, LeavingAChangedLineChecksItWithTheControlsAnalyser)
{
    // The real analyser and runner of the assembled program folder.
    ::setenv("TALVORA_PROGRAM_FOLDER", TALVORA_PROGRAM_DIR, 1);
    Escribir(nc_, "%\nG01 X1\nG01 X2\nM30\n");
    auto v = Abrir();
    AreaEdicion* area = v->area();
    // These two moves put the cursor at the end of the second line, block 1.
    area->moveCursor(QTextCursor::Down);
    area->moveCursor(QTextCursor::EndOfLine);
    QTest::keyClicks(area, " Q?");
    EXPECT_TRUE(area->ErrorDeLinea(1).isEmpty()); // not while the cursor is on it
    // Leaving the changed line starts the check. comprobando() stays true until it ends, and the
    // wait gives it 20 seconds.
    QTest::keyClick(area, Qt::Key_Up);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !v->comprobando(); }, 20000));
    // The expected mark is error 184 as worded in the FANUC16IT control's .sib file.
    const auto texto = TextoError(fs::path(TALVORA_PROGRAM_DIR) / "CONTROLS" / "FANUC16IT" / "FANUC16IT.sib", 184);
    ASSERT_TRUE(texto.has_value());
    EXPECT_EQ(area->ErrorDeLinea(1).toStdString(), *texto);
    EXPECT_TRUE(area->ErrorDeLinea(0).isEmpty());
    EXPECT_TRUE(area->ErrorDeLinea(2).isEmpty());

    // Put right, the mark goes, and the line is tidied by the formatter.
    QTest::keyClick(area, Qt::Key_Down);
    area->moveCursor(QTextCursor::StartOfLine);
    area->moveCursor(QTextCursor::EndOfLine, QTextCursor::KeepAnchor);
    // The line's whole text is selected, so the typed text replaces it.
    QTest::keyClicks(area, "g01 x3");
    QTest::keyClick(area, Qt::Key_Down);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !v->comprobando(); }, 20000));
    EXPECT_TRUE(area->ErrorDeLinea(1).isEmpty());
    // The formatter upper-cases "g01 x3" to "G01 X3".
    EXPECT_EQ(area->toPlainText(), "G01 X1\nG01 X3\nM30");
    // The Down key that started the check also moved the cursor on to block 2.
    EXPECT_EQ(area->textCursor().blockNumber(), 2);
}

TEST_F(EditorWindow, TheInternalNameGoesIntoTheHeaderZeroPadded)
{
    Escribir(nc_, "%12345\nG01 X1\n");
    auto v = Abrir();
    QString ofrecido;
    // The name dialog blocks the action's trigger, so a timer reads and fills its field from
    // inside the dialog's loop.
    QTimer::singleShot(50, [&] {
        auto* dialogo = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialogo, nullptr);
        auto* campo = dialogo->findChild<QLineEdit*>("EditNombre");
        ofrecido = campo->text();
        campo->clear();
        // The letter in "7a7" is dropped, leaving 77.
        QTest::keyClicks(campo, "7a7");
        dialogo->accept();
    });
    Accion(*v, "actNombre")->trigger();
    // The control's format is four digits.
    EXPECT_EQ(ofrecido, "1234");
    EXPECT_TRUE(v->modificado());
    EXPECT_TRUE(v->Guardar());
    // The new name is written zero-padded to four digits in place of the old header.
    EXPECT_EQ(Leer(nc_), "%0077\nG01 X1\n");
}

TEST_F(EditorWindow, ThePermissionFileTurnsCommandsOffAndEveryCommandIsLogged)
{
    Escribir(nc_, "%\nG01 X1\n");
    // Each permission line names the program, the form, the action and the property to set. Here
    // save is turned off with 0 and 200 as its last fields.
    Escribir(raiz_ / "job.cfg", "Talvora;FormEditor;actGuardar;Enabled;0;200\n");
    auto v = Abrir();
    QTest::keyClicks(v->area(), "N1 ");
    EXPECT_EQ(Accion(*v, "actGuardar")->property("Tag").toInt(), 0);
    // Typing a change does not re-enable the save the permission file turned off. Other commands
    // are unaffected.
    EXPECT_FALSE(Accion(*v, "actGuardar")->isEnabled());
    EXPECT_TRUE(Accion(*v, "actSeleccionarTodo")->isEnabled());

    FijarRegistroActivo(true);
    Accion(*v, "actSeleccionarTodo")->trigger();
    const std::string registro = Leer(raiz_ / "job.rec");
    // With logging on, each triggered command adds a line to job.rec naming its form and action.
    EXPECT_NE(registro.find("FormEditor;   actSeleccionarTodo"), std::string::npos) << registro;
    v->area()->document()->setModified(false);
}

TEST_F(EditorWindow, TheFontComesFromTheUsersSettings)
{
    const fs::path ajustes = raiz_ / "config" / "talvora" / "TLV.ini";
    fs::create_directories(ajustes.parent_path());
    // Color=255 is read as red 255, green 0 and blue 0. The font is bold only because of Bold=1.
    Escribir(ajustes, "[Font]\nName=DejaVu Sans Mono\nSize=15\nBold=1\nColor=255\n");
    Escribir(nc_, "%\nG01 X1\n");
    auto v = Abrir();
    const QFont fuente = v->area()->font();
    EXPECT_EQ(fuente.family(), "DejaVu Sans Mono");
    EXPECT_EQ(fuente.pointSize(), 15);
    EXPECT_TRUE(fuente.bold());
    EXPECT_FALSE(fuente.italic());
    EXPECT_EQ(v->area()->palette().color(QPalette::Text), QColor(255, 0, 0));
}

TEST_F(EditorWindow, TheWholeProgramCheckListsTheErrorsByLine)
{
    ::setenv("TALVORA_PROGRAM_FOLDER", TALVORA_PROGRAM_DIR, 1);
    // The area gets blocks 0 to 4. Block 1 holds the unknown word "Q?", and block 3 holds "XYZ".
    Escribir(nc_, "%\nG01 X1\nG01 X1 Q?\nG01 X2\nXYZ\nM30\n");
    auto v = Abrir();
    Accion(*v, "actAnalizar")->trigger();
    auto* ventana = v->findChild<QWidget*>("FormErrores");
    ASSERT_NE(ventana, nullptr);
    EXPECT_TRUE(ventana->isVisible());
    auto* lista = ventana->findChild<QListWidget*>("ListBoxErrores");
    ASSERT_EQ(lista->count(), 2);
    const auto texto = TextoError(fs::path(TALVORA_PROGRAM_DIR) / "CONTROLS" / "FANUC16IT" / "FANUC16IT.sib", 184);
    // Each entry starts with text 600203 and the line number counted from 1. The first entry is
    // (2), with error 184's wording.
    EXPECT_EQ(lista->item(0)->text().toStdString(), TextoNumerado(600203) + "(2)- " + texto.value_or("?"));
    EXPECT_TRUE(lista->item(1)->text().startsWith(QString::fromStdString(TextoNumerado(600203)) + "(4)- "));
    for (int bloque : {0, 2, 4}) EXPECT_TRUE(v->area()->ErrorDeLinea(bloque).isEmpty()) << bloque;
    // Only the two listed lines are marked: blocks 1 and 3. Blocks 0, 2 and 4 stay unmarked.
    EXPECT_FALSE(v->area()->ErrorDeLinea(3).isEmpty());
    emit lista->itemActivated(lista->item(1));
    // Activating an entry moves the cursor to its line.
    EXPECT_EQ(v->area()->textCursor().blockNumber(), 3);

    // Put right, the check says so and the list goes.
    v->area()->setPlainText("G01 X1\nM30");
    QString aviso;
    Responder(QMessageBox::Ok, &aviso);
    Accion(*v, "actAnalizar")->trigger();
    // A check with no errors shows message 2008 and hides the error list.
    EXPECT_EQ(aviso.toStdString(), Mensaje(2008));
    EXPECT_FALSE(ventana->isVisible());
    v->area()->document()->setModified(false);
}

// The listing written as PDF and read back: its pages' text laid out as printed.
QStringList PaginasPdf(const Informe& informe, const fs::path& fichero)
{
    // The pdftotext tool must be on the PATH. With -layout and "-" it prints the text laid out by
    // columns to standard output.
    EXPECT_TRUE(GuardarInformePdf(informe, QString::fromStdString(fichero.string())));
    QProcess texto;
    texto.start(QStringLiteral("pdftotext"),
                {QStringLiteral("-layout"), QString::fromStdString(fichero.string()), "-"});
    texto.waitForFinished(30000);
    // pdftotext separates pages with form feeds. The empty piece after the last one is removed, so
    // the count equals the pages printed.
    QStringList paginas = QString::fromUtf8(texto.readAllStandardOutput()).split('\f');
    if (!paginas.isEmpty() && paginas.last().trimmed().isEmpty()) paginas.removeLast();
    return paginas;
}

TEST_F(EditorWindow, TheListingHasItsHeaderOnEveryPageEveryLineAndLongLinesWrapped)
{
    std::string programa = "%12345\r\n";
    std::vector<std::string> bloques;
    for (int i = 1; i <= 120; ++i) bloques.push_back("N" + std::to_string(i * 10) + " G01 X" + std::to_string(i));
    // A line too wide for its row: three rows of 80, 80 and 40 characters.
    bloques.insert(bloques.begin() + 60,
                   "(" + std::string(79, 'A') + std::string(80, 'B') + std::string(39, 'C') + ")");
    for (const std::string& b : bloques) programa += b + "\r\n";
    Escribir(nc_, programa);
    auto v = Abrir();
    // A line typed and not saved is listed; the internal name is the saved one.
    v->area()->moveCursor(QTextCursor::End);
    QTest::keyClick(v->area(), Qt::Key_Return);
    QTest::keyClicks(v->area(), "N9999 M30");
    bloques.push_back("N9999 M30");
    QTimer::singleShot(50, [] {
        auto* campo = QApplication::activeModalWidget()->findChild<QLineEdit*>("EditNombre");
        campo->setText("777");
        qobject_cast<QDialog*>(QApplication::activeModalWidget())->accept();
    });
    // The name dialog takes 777, but the listing header below still shows 12345, the saved name.
    Accion(*v, "actNombre")->trigger();

    const Informe informe = v->Listado().informe();
    EXPECT_EQ(informe.titulo.toStdString(), TextoNumerado(24053) + " job.nc");
    const QStringList paginas = PaginasPdf(informe, raiz_ / "listado.pdf");
    // With 122 listed lines, the unsaved one included, the PDF and the report both count three
    // pages.
    ASSERT_EQ(paginas.size(), 3);
    ASSERT_EQ(informe.paginas, 3);
    const QString fecha = QDate::currentDate().toString("dd/MM/yyyy");
    QStringList filas;
    for (int n = 0; n < paginas.size(); ++n) {
        const QStringList lineas = paginas[n].split('\n');
        EXPECT_TRUE(paginas[n].contains(QString::fromStdString(TextoNumerado(20900) + " " + nc_.string())))
            << paginas[n].toStdString();
        EXPECT_TRUE(paginas[n].contains(QString::fromStdString(TextoNumerado(20901)) + " " + fecha)) << n;
        EXPECT_TRUE(paginas[n].contains(QString::fromStdString(TextoNumerado(24055) + " 12345"))) << n;
        // The title, text 24053 followed by the file name, is printed on the first page only. The
        // file path, date and internal name appear on every page.
        EXPECT_EQ(paginas[n].count(QString::fromStdString(TextoNumerado(24053))), n == 0 ? 1 : 0) << n;
        // Rows are collected by how they start, which picks the program lines and the two wrapped
        // continuation rows out of the header text.
        for (const QString& linea : lineas)
            if (linea.trimmed().startsWith('N') || linea.trimmed().startsWith('(') ||
                linea.trimmed().startsWith("BB") || linea.trimmed().startsWith("CC"))
                filas << linea.trimmed();
    }
    QStringList esperadas;
    for (const std::string& b : bloques) {
        if (b.size() <= 80) {
            esperadas << QString::fromStdString(b);
            continue;
        }
        // Lines over 80 characters are expected cut into 80-character pieces, in order.
        for (std::size_t desde = 0; desde < b.size(); desde += 80)
            esperadas << QString::fromStdString(b.substr(desde, 80));
    }
    EXPECT_EQ(filas.join('\n').toStdString(), esperadas.join('\n').toStdString());
    EXPECT_TRUE(filas.contains(QString(39, 'C') + ")"));
    v->area()->document()->setModified(false);
}

TEST_F(EditorWindow, ThePreviewHidesTheToolWindowsMeanwhileAndAnEmptyProgramListsOnlyItsHeader)
{
    Escribir(nc_, "%\nG01 X1\nM30\n");
    auto v = Abrir();
    Accion(*v, "actBuscar")->trigger();
    auto* buscar = v->findChild<QWidget*>("FormFind");
    ASSERT_TRUE(buscar && buscar->isVisible());
    bool oculta = false;
    QString contador;
    // The callback runs once the preview opens, while the find window should be hidden. It reads
    // the page label and closes the preview.
    prueba::CuandoSeAbra("FormPreview", [&](QWidget* vista) {
        oculta = !buscar->isVisible();
        contador = prueba::TextoDe(vista, "LabelPagina");
        qobject_cast<QDialog*>(vista)->accept();
    });
    Accion(*v, "actPreview")->trigger();
    EXPECT_TRUE(oculta);
    EXPECT_FALSE(contador.isEmpty());
    // The find window shows again once the preview closes.
    EXPECT_TRUE(buscar->isVisible());

    // Without text there is nothing to list; the report itself still has its header and title.
    v->area()->clear();
    // With no text, preview and print are both disabled.
    EXPECT_FALSE(Accion(*v, "actPreview")->isEnabled());
    EXPECT_FALSE(Accion(*v, "actImprimir")->isEnabled());
    // An empty listing built straight from Preparar still gives one page carrying the title.
    const TFormImpProgCN vacio(TFormImpProgCN::Preparar({}, 1, {}));
    const QStringList paginas = PaginasPdf(vacio.informe(), raiz_ / "vacio.pdf");
    ASSERT_EQ(paginas.size(), 1);
    EXPECT_TRUE(paginas[0].contains(QString::fromStdString(TextoNumerado(24053))));
    v->area()->document()->setModified(false);
}

} // namespace
