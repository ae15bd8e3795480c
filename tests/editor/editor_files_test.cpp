// The editor's file commands under Xvfb: naming an unnamed program, Insert file, Copy selection to
// file, the check of the cursor's line before a save and the error marker left on closing.
#include "EditorWindow.h"
#include "editor/AreaEdicion.h"
#include "editor/TFormFunCNC.h"

#include "common/Paths.h"
#include "pipeline/TNSEE_PDR.h"
#include "project/TPRJ.h"

#include <QFileDialog>
#include <QListWidget>
#include <QTextBlock>

using namespace talvora;
using namespace talvora::editor;
using namespace talvora::prueba;

namespace {

// What the next file dialog offered, and how it was answered.
struct DialogoVisto {
    // Filled in by ResponderDialogo once the dialog appears; filtros holds the name filters joined
    // with ";;".
    QString titulo, carpeta, filtros;
    QString elegido; // empty: the dialog is cancelled
};

// Builds an answer that picks the given path; the other fields are left for the dialog to fill.
DialogoVisto Eligiendo(const fs::path& fichero)
{
    DialogoVisto visto;
    visto.elegido = QString::fromStdString(fichero.string());
    return visto;
}

// Answers the next file dialog with `visto->elegido` and notes what it offered.
void ResponderDialogo(DialogoVisto* visto)
{
    // A parentless timer polls every 20 ms because the code under test blocks in the dialog's own
    // loop. It stops and deletes itself on the first tick that finds a modal file dialog, so visto
    // must outlive that dialog.
    auto* vigia = new QTimer;
    QObject::connect(vigia, &QTimer::timeout, [vigia, visto] {
        auto* dialogo = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        // If another modal widget is active, or none yet, the timer tries again on the next tick.
        if (!dialogo) return;
        vigia->stop();
        vigia->deleteLater();
        visto->titulo = dialogo->windowTitle();
        visto->carpeta = dialogo->directory().absolutePath();
        visto->filtros = dialogo->nameFilters().join(";;");
        if (visto->elegido.isEmpty()) {
            dialogo->reject();
            return;
        }
        // selectFile followed by accept hands the path back as if the user had picked it.
        dialogo->selectFile(visto->elegido);
        static_cast<QDialog*>(dialogo)->accept();
    });
    vigia->start(20);
}

class EditorFiles : public EditorWindow {
protected:
    // The hand-over gets an empty program path, so the editor opens unnamed; waiting for exposure
    // lets key clicks reach it.
    std::unique_ptr<TFormEditor> AbrirSinNombre()
    {
        EscribirEntregaEditor(Entrega(), {"FANUC16IT", "", "", 0, false, 2});
        auto ventana = std::make_unique<TFormEditor>(Entrega());
        ventana->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(ventana.get()));
        return ventana;
    }

    // The user's folder of programs, as the preferences name it.
    fs::path CarpetaProgramas()
    {
        // Writes TLV.ini afresh with ISO pointing at the new folder, replacing any earlier
        // settings file; the save dialog is expected to open in that folder.
        const fs::path carpeta = raiz_ / "programas";
        fs::create_directories(carpeta);
        const fs::path ajustes = raiz_ / "config" / "talvora" / "TLV.ini";
        fs::create_directories(ajustes.parent_path());
        Escribir(ajustes, "[Preferencias]\nISO=" + carpeta.string() + "\n");
        return carpeta;
    }
};

TEST_F(EditorFiles, SavingAnUnnamedProgramAsksForItsFileInTheProgramsFolder)
{
    const fs::path carpeta = CarpetaProgramas();
    auto v = AbrirSinNombre();
    QTest::keyClicks(v->area(), "G01 X1");
    ASSERT_TRUE(Accion(*v, "actGuardar")->isEnabled());

    // Cancelled, nothing is written and the program stays unnamed.
    DialogoVisto cancelado;
    ResponderDialogo(&cancelado);
    // Cancelling makes Guardar return false and leaves the text modified.
    EXPECT_FALSE(v->Guardar());
    EXPECT_EQ(cancelado.titulo.toStdString(), TextoNumerado(22));
    EXPECT_EQ(cancelado.carpeta.toStdString(), carpeta.string());
    EXPECT_EQ(cancelado.filtros, "CNC programs (*.nc);;All files (*)");
    EXPECT_TRUE(v->modificado());

    // The extension of the chosen filter; the new program's header.
    DialogoVisto visto = Eligiendo(carpeta / "pieza");
    ResponderDialogo(&visto);
    EXPECT_TRUE(v->Guardar());
    EXPECT_EQ(Leer(carpeta / "pieza.nc"), "%00000\r\nG01 X1\r\n");
    EXPECT_TRUE(fs::exists(carpeta / "pieza.syn"));
    EXPECT_TRUE(v->windowTitle().endsWith(QString::fromStdString((carpeta / "pieza.nc").string())));
    EXPECT_FALSE(v->modificado());

    // From now on it saves there without asking.
    QTest::keyClicks(v->area(), " Y2");
    // No dialog answer is armed this time, because a named program is saved in place.
    EXPECT_TRUE(v->Guardar());
    EXPECT_EQ(Leer(carpeta / "pieza.nc"), "%00000\r\nG01 X1 Y2\r\n");
}

TEST_F(EditorFiles, AnExistingFileIsReplacedOnlyWhenTheUserAgrees)
{
    const fs::path carpeta = CarpetaProgramas();
    Escribir(carpeta / "otro.nc", "%\nM30\n");
    // The loop answers No, then Yes: Guardar succeeds and otro.nc is replaced only on Yes, and
    // message 57 is the question asked either way.
    for (const auto respuesta : {QMessageBox::No, QMessageBox::Yes}) {
        auto v = AbrirSinNombre();
        QTest::keyClicks(v->area(), "G00 Z5");
        DialogoVisto visto = Eligiendo(carpeta / "otro.nc");
        ResponderDialogo(&visto);
        QString pregunta;
        Responder(respuesta, &pregunta);
        EXPECT_EQ(v->Guardar(), respuesta == QMessageBox::Yes);
        EXPECT_EQ(pregunta.toStdString(), Mensaje(57));
        EXPECT_EQ(Leer(carpeta / "otro.nc"), respuesta == QMessageBox::Yes ? "%00000\r\nG00 Z5\r\n" : "%\nM30\n");
        // Cleared so that destroying the window at the end of the iteration raises no save
        // question.
        v->area()->document()->setModified(false);
    }
}

TEST_F(EditorFiles, ClosingAnUnnamedProgramWithYesAsksForTheFileAndCancellingKeepsTheEditorOpen)
{
    const fs::path carpeta = CarpetaProgramas();
    auto v = AbrirSinNombre();
    QTest::keyClicks(v->area(), "G01 X1");
    DialogoVisto cancelado;
    // Answering Yes to saving on close, then cancelling the file dialog, makes close return false
    // and keeps the window shown.
    Responder(QMessageBox::Yes);
    ResponderDialogo(&cancelado);
    EXPECT_FALSE(v->close());
    EXPECT_TRUE(v->isVisible());

    DialogoVisto visto = Eligiendo(carpeta / "cerrado.nc");
    Responder(QMessageBox::Yes);
    ResponderDialogo(&visto);
    EXPECT_TRUE(v->close());
    EXPECT_EQ(Leer(carpeta / "cerrado.nc"), "%00000\r\nG01 X1\r\n");
}

TEST_F(EditorFiles, InsertFileJoinsItsLinesAtTheCursorAndHidesTheFunctionTreeMeanwhile)
{
    Escribir(nc_, "%\nG01 Y5\nM30\n");
    // The fragment has % lines, a leading blank, an empty line and a trailing blank.
    Escribir(raiz_ / "trozo.nc", "%\n%123\n X10\n\nZ2 \n");
    auto v = Abrir();
    QWidget* arbol = v->funciones();
    arbol->show();
    QTextCursor cursor = v->area()->textCursor();
    // The area holds the text without its % header, so offset 4 is just after "G01 " in "G01 Y5".
    cursor.setPosition(4);
    v->area()->setTextCursor(cursor);
    ASSERT_TRUE(Accion(*v, "actInsertarArchivo")->isEnabled());

    bool arbolVisibleEnDialogo = true;
    // Fires while the file dialog's loop runs and records whether the tree is visible at that
    // moment.
    QTimer::singleShot(10, [&] { arbolVisibleEnDialogo = arbol->isVisible(); });
    DialogoVisto visto = Eligiendo(raiz_ / "trozo.nc");
    ResponderDialogo(&visto);
    // Worked example: "%" and "%123" are dropped, " X10" joins "G01 " to make "G01  X10", the
    // empty line stays, and "Z2 " joins "Y5" to make "Z2 Y5".
    Accion(*v, "actInsertarArchivo")->trigger();
    EXPECT_EQ(visto.titulo.toStdString(), TextoNumerado(20));
    EXPECT_FALSE(arbolVisibleEnDialogo);
    EXPECT_TRUE(arbol->isVisible());
    // Only the joined lines' ends are trimmed.
    EXPECT_EQ(v->area()->toPlainText(), "G01  X10\n\nZ2 Y5\nM30");
    EXPECT_TRUE(v->modificado());
    // A single undo removes the whole insertion.
    Accion(*v, "actDeshacer")->trigger();
    EXPECT_EQ(v->area()->toPlainText(), "G01 Y5\nM30");
}

TEST_F(EditorFiles, AMissingOrUnreadableFileIsReportedAndLeavesTheText)
{
    Escribir(nc_, "%\nG01 Y5\n");
    fs::create_directories(raiz_ / "carpeta.nc");
    auto v = Abrir();
    const struct {
        fs::path fichero;
        int mensaje;
    } casos[] = {{raiz_ / "falta.nc", 50}, {raiz_ / "carpeta.nc", 2001}};
    for (const auto& caso : casos) {
        QString aviso;
        Responder(QMessageBox::Ok, &aviso);
        EXPECT_FALSE(v->InsertarArchivo(caso.fichero));
        EXPECT_EQ(aviso.toStdString(), Mensaje(caso.mensaje, {shortenPathForMessage(caso.fichero.string())}));
        EXPECT_EQ(v->area()->toPlainText(), "G01 Y5");
        EXPECT_FALSE(v->modificado());
    }
}

TEST_F(EditorFiles, InsertingALargeFileKeepsTheWindowAliveAndCancelLeavesTheText)
{
    Escribir(nc_, "%\nG01 Y5\nM30\n");
    std::string grande = "%\n";
    // 100000 lines make the insertion long enough for its progress window to show.
    for (int i = 0; i < 100000; ++i) grande += "G01 X" + std::to_string(i) + "\n";
    Escribir(raiz_ / "grande.nc", grande);
    auto v = Abrir();

    // The progress window is seen from the event loop while the insertion runs.
    bool visto = false;
    // Parented to the window and run at interval 0, the timer fires on every pass of the event
    // loop that the insertion keeps turning. Once the progress window is visible, it checks that
    // closing is refused and then presses Cancel.
    auto* vigia = new QTimer(v.get());
    QObject::connect(vigia, &QTimer::timeout, [&] {
        auto* progreso = v->findChild<QWidget*>("FormProgreso");
        if (!progreso || !progreso->isVisible()) return;
        visto = true;
        EXPECT_FALSE(v->close());
        progreso->findChild<QPushButton*>("ButtonCancelar")->click();
    });
    vigia->start(0);
    // Once cancelled, the insertion returns false and leaves the text unmodified.
    EXPECT_FALSE(v->InsertarArchivo(raiz_ / "grande.nc"));
    vigia->stop();
    EXPECT_TRUE(visto);
    EXPECT_EQ(v->area()->toPlainText(), "G01 Y5\nM30");
    EXPECT_FALSE(v->modificado());

    EXPECT_TRUE(v->InsertarArchivo(raiz_ / "grande.nc"));
    // Inserted at offset 0, the 100000 file lines, the last of them joined with "G01 Y5", plus
    // "M30" make 100001 blocks.
    EXPECT_EQ(v->area()->blockCount(), 100001);
    EXPECT_EQ(v->area()->document()->findBlockByNumber(0).text(), "G01 X0");
    EXPECT_EQ(v->area()->document()->findBlockByNumber(99999).text(), "G01 X99999G01 Y5");
    v->area()->document()->setModified(false);
}

TEST_F(EditorFiles, CopySelectionToFileWritesTheHeaderAndTheSelectedPieces)
{
    Escribir(nc_, "%12345\nG01 X1\nG01 X2\nM30\n");
    auto v = Abrir();
    QTextCursor cursor = v->area()->textCursor();
    // "G01 X1\n" takes offsets 0-6 and "G01 X2\n" takes 7-13, so 4..14 ends at the start of "M30".
    // The copy gets the program's "%12345" header and LF line ends, and "copia" becomes copia.nc.
    cursor.setPosition(4);
    cursor.setPosition(14, QTextCursor::KeepAnchor); // "X1", the whole second line, the third line's start
    v->area()->setTextCursor(cursor);
    ASSERT_TRUE(Accion(*v, "actCopiaraArchivo")->isEnabled());
    DialogoVisto visto = Eligiendo(raiz_ / "copia");
    ResponderDialogo(&visto);
    Accion(*v, "actCopiaraArchivo")->trigger();
    EXPECT_EQ(Leer(raiz_ / "copia.nc"), "%12345\nX1\nG01 X2\n");

    // A last piece of blanks is left out.
    v->area()->setPlainText("G01 X1\n   M30");
    // In "G01 X1\n   M30", offsets 0..10 cover the first line and three blanks, and the blanks are
    // dropped. The header is still the program's "%12345", though it is not in the area's text.
    cursor = v->area()->textCursor();
    cursor.setPosition(0);
    cursor.setPosition(10, QTextCursor::KeepAnchor);
    v->area()->setTextCursor(cursor);
    // CopiarSeleccion takes the path directly and overwrites the earlier copia.nc.
    EXPECT_TRUE(v->CopiarSeleccion(raiz_ / "copia.nc"));
    EXPECT_EQ(Leer(raiz_ / "copia.nc"), "%12345\nG01 X1\n");
    v->area()->document()->setModified(false);
}

TEST_F(EditorFiles, SavingChecksTheCursorsLineWithoutFormattingIt)
{
    ::setenv("TALVORA_PROGRAM_FOLDER", TALVORA_PROGRAM_DIR, 1);
    Escribir(nc_, "%\nG01 X1\nM30\n");
    const struct {
        const char* escrito;
        bool error;
    } casos[] = {{"g01  x5", false}, {"G01 X5 Q?", true}};
    for (const auto& caso : casos) {
        auto v = Abrir();
        v->area()->moveCursor(QTextCursor::End);
        QTest::keyClick(v->area(), Qt::Key_Return);
        QTest::keyClicks(v->area(), caso.escrito);
        ASSERT_TRUE(v->Guardar());
        EXPECT_EQ(v->area()->ErrorDeLinea(2).isEmpty(), !caso.error) << caso.escrito;
        EXPECT_EQ(Leer(nc_), std::string("%\nG01 X1\nM30\n") + caso.escrito + "\n");
        // Restored so that the next case starts from the same file.
        Escribir(nc_, "%\nG01 X1\nM30\n");
        v->area()->document()->setModified(false);
    }
}

TEST_F(EditorFiles, ClosingWithTheErrorWindowShownLeavesAnEmptyErrorFile)
{
    ::setenv("TALVORA_PROGRAM_FOLDER", TALVORA_PROGRAM_DIR, 1);
    Escribir(nc_, "%\nG01 X1 Q?\nM30\n");
    // A stale error file is written first; closing with the error window shown must leave it
    // present but empty.
    Escribir(raiz_ / "errores.$$$", "1,184\n");
    auto v = Abrir();
    Accion(*v, "actAnalizar")->trigger();
    ASSERT_TRUE(v->findChild<QWidget*>("FormErrores")->isVisible());
    EXPECT_TRUE(v->close());
    ASSERT_TRUE(fs::exists(raiz_ / "errores.$$$"));
    EXPECT_EQ(fs::file_size(raiz_ / "errores.$$$"), 0u);
}

// The lathe template with its set-up file, as the launcher leaves it, and the engine to describe its inserts.
class EditorCalculation : public EditorWindow {
protected:
    // Copies the lathe template and rewrites its .prj through TPRJ with EscribirSetup; nc_ then
    // points at the template's program.
    void SetUp() override
    {
        EditorWindow::SetUp();
        ::setenv("TALVORA_PROGRAM_FOLDER", TALVORA_PROGRAM_DIR, 1);
        const fs::path plantilla = fs::path(TALVORA_PROGRAM_DIR) / "Plantillas" / "Torno";
        for (const char* extension : {".prj", ".nc"})
            fs::copy_file(plantilla / (std::string("EjeTorno") + extension),
                          raiz_ / (std::string("EjeTorno") + extension));
        TPRJ prj;
        prj.Cargar(raiz_ / "EjeTorno.prj");
        prj.EscribirSetup(raiz_ / "EjeTorno.prj");
        nc_ = raiz_ / "EjeTorno.nc";
    }

    std::unique_ptr<TFormEditor> AbrirProyecto(TNSEE_PDR& motor)
    {
        EscribirEntregaEditor(Entrega(), {"FANUC16IT", nc_.string(), "", 0, false, 2});
        auto ventana = std::make_unique<TFormEditor>(Entrega());
        // The lambda holds motor by reference, so the engine must outlive the window.
        ventana->FijarDescripcionInsertos([&motor](const RegistroInserto& r) { return motor.DescribirInserto(r); });
        ventana->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(ventana.get()));
        return ventana;
    }
};

TEST_F(EditorCalculation, OpeningRunsTheCheckAndTheCalculationAndListsItsErrorsByLine)
{
    std::string programa = Leer(nc_);
    programa.replace(programa.find("G71 P100"), 8, "G71 P900");
    Escribir(nc_, programa);
    TNSEE_PDR motor{fs::path(TALVORA_PROGRAM_DIR)};
    auto v = AbrirProyecto(motor);
    QWidget* ventana = nullptr;
    // Opening runs the check and the calculation itself; the error window is awaited for up to 60
    // s.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (ventana = v->findChild<QWidget*>("FormErrores")) && ventana->isVisible(); }, 60000));
    EXPECT_EQ(ventana->windowTitle().toStdString(), TextoNumerado(600202));
    auto* lista = ventana->findChild<QListWidget*>("ListBoxErrores");
    ASSERT_EQ(lista->count(), 1);
    EXPECT_TRUE(lista->item(0)->text().startsWith(QString::fromStdString(TextoNumerado(600203)) + "(10)- "));
    EXPECT_FALSE(v->area()->ErrorDeLinea(9).isEmpty());
    EXPECT_FALSE(fs::exists(raiz_ / "Editor"));

    // Put right, the check says so, and the text is as the user left it.
    QTextCursor cursor(v->area()->document()->findBlockByNumber(9));
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.insertText("N90 G71 P100 Q190 U0.4 W0.1 F0.25");
    const QString texto = v->area()->toPlainText();
    QString aviso;
    Responder(QMessageBox::Ok, &aviso);
    Accion(*v, "actAnalizar")->trigger();
    EXPECT_EQ(aviso.toStdString(), Mensaje(2008));
    EXPECT_FALSE(ventana->isVisible());
    EXPECT_EQ(v->area()->toPlainText(), texto);
    EXPECT_FALSE(fs::exists(raiz_ / "Editor"));
    v->area()->document()->setModified(false);
}

TEST_F(EditorFiles, LinesLongerThanTheAnalyserTakesAreListedAndMarked)
{
    ::setenv("TALVORA_PROGRAM_FOLDER", TALVORA_PROGRAM_DIR, 1);
    const std::string largo = "G01 X1 (" + std::string(247, 'A') + ")"; // 256 characters
    Escribir(nc_, "%\nG01 X1 (" + std::string(246, 'A') + ")\n" + largo + "\nM30\n");
    auto v = Abrir();
    Accion(*v, "actAnalizar")->trigger();
    auto* ventana = v->findChild<QWidget*>("FormErrores");
    ASSERT_TRUE(ventana && ventana->isVisible());
    auto* lista = ventana->findChild<QListWidget*>("ListBoxErrores");
    ASSERT_EQ(lista->count(), 1);
    const std::string esperado = Mensaje(830153, {"256", "255"});
    EXPECT_EQ(lista->item(0)->text().toStdString(), TextoNumerado(600203) + "(2)- " + esperado);
    EXPECT_TRUE(v->area()->ErrorDeLinea(0).isEmpty());

    // The live check says the same of a line made too long.
    QTextCursor cursor(v->area()->document()->findBlockByNumber(0));
    cursor.movePosition(QTextCursor::EndOfBlock);
    v->area()->setTextCursor(cursor);
    // One more X makes block 0 256 characters long; leaving the line with Down starts the live
    // check, which is awaited for up to 20 s.
    QTest::keyClicks(v->area(), "X");
    QTest::keyClick(v->area(), Qt::Key_Down);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !v->comprobando(); }, 20000));
    EXPECT_EQ(v->area()->ErrorDeLinea(0).toStdString(), esperado);
    v->area()->document()->setModified(false);
}

} // namespace
