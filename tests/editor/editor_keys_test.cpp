#include "EditorWindow.h"
#include "editor/AreaEdicion.h"
#include "editor/PanelTeclas.h"
#include "editor/TFormEditor.h"
#include "editor/TFormFunCNC.h"
#include "editor/TPanelTeclas.h"

#include "../widgets/VentanasPrueba.h"
#include "common/IniFile.h"
#include "common/Texts.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using namespace talvora;
using namespace talvora::editor;
using namespace talvora::prueba;

namespace {

QString Texto(int numero) { return QString::fromStdString(TextoNumerado(numero)); }

// The keys of the panel and the commands' shortcuts reach the active window only.
void Activar(QWidget* ventana)
{
    ventana->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(ventana));
}

QTreeWidgetItem* Elemento(QTreeWidget* arbol, const QString& inicio)
{
    for (QTreeWidgetItemIterator it(arbol); *it; ++it)
        if ((*it)->text(0).startsWith(inicio)) return *it;
    return nullptr;
}

TEST_F(EditorWindow, TheFunctionTreeListsTheControlsFunctionsAndInsertsTheChosenOne)
{
    Escribir(nc_, "%\nX1\n");
    auto v = Abrir();
    TFormFunCNC* ventana = v->funciones();
    // Shown at start, as the settings say by default, without taking the keyboard from the text.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ventana->isVisible(); }));
    EXPECT_EQ(ventana->windowTitle(), Texto(600225));
    EXPECT_TRUE(v->findChild<QAction*>("actListadosFuncionesISO")->isChecked());
    QTreeWidget* arbol = ventana->arbol();
    EXPECT_EQ(arbol->objectName(), "TreeViewFun");
    ASSERT_GT(arbol->topLevelItemCount(), 2);
    EXPECT_EQ(arbol->topLevelItem(0)->text(0), "Moves");
    EXPECT_EQ(arbol->topLevelItem(0)->child(0)->text(0), "G00 Rapid positioning");

    // A double-click on a function inserts its word at the cursor; a group inserts nothing.
    arbol->expandAll();
    QTreeWidgetItem* g01 = Elemento(arbol, "G01");
    ASSERT_NE(g01, nullptr);
    arbol->scrollToItem(g01);
    QApplication::processEvents();
    const QPoint centro = arbol->visualItemRect(g01).center();
    ASSERT_FALSE(arbol->visualItemRect(g01).isEmpty());
    QTest::mouseClick(arbol->viewport(), Qt::LeftButton, {}, centro);
    // The assistant builds the block, inserted where the cursor is and kept apart from the word after it.
    CuandoSeAbra("FormAsistenteEdit", [](QWidget* a) { a->findChild<QPushButton*>("ButtonAceptar")->click(); });
    QTest::mouseDClick(arbol->viewport(), Qt::LeftButton, {}, centro);
    EXPECT_EQ(v->area()->toPlainText(), "G01 X50 Z-10 F0.2 X1");
    emit arbol->itemDoubleClicked(arbol->topLevelItem(0), 0);
    EXPECT_EQ(v->area()->toPlainText(), "G01 X50 Z-10 F0.2 X1");
    EXPECT_TRUE(v->modificado());

    // Enter does the same; Escape gives the keyboard back to the text and leaves the tree shown.
    arbol->setCurrentItem(Elemento(arbol, "M03"));
    CuandoSeAbra("FormAsistenteEdit", [](QWidget* a) { a->findChild<QPushButton*>("ButtonAceptar")->click(); });
    QTest::keyClick(arbol, Qt::Key_Return);
    EXPECT_EQ(v->area()->toPlainText(), "G01 X50 Z-10 F0.2 M03 S1000 X1");
    QTest::keyClick(arbol, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return v->area()->hasFocus(); }));
    EXPECT_TRUE(ventana->isVisible());
    v->area()->document()->setModified(false);
}

TEST_F(EditorWindow, TheFunctionTreeKeepsItsPlaceAndVisibilityInTheSettings)
{
    fs::create_directories(Ajustes().parent_path());
    Escribir(Ajustes(), "[FunCNC]\nVisible=0\nLeft=40\nTop=50\nWidth=320\nHeight=380\n");
    // The cursor starts on no word.
    Escribir(nc_, "%\n X1\n");
    {
        auto v = Abrir();
        TFormFunCNC* ventana = v->funciones();
        QTest::qWait(50);
        EXPECT_FALSE(ventana->isVisible());
        EXPECT_EQ(ventana->pos(), QPoint(40, 50));
        EXPECT_EQ(ventana->size(), QSize(320, 380));
        QAction* lista = Accion(*v, "actListadosFuncionesISO");
        lista->trigger();
        EXPECT_TRUE(ventana->isVisible());
        EXPECT_TRUE(lista->isChecked());
        lista->trigger();
        EXPECT_FALSE(ventana->isVisible());
        EXPECT_FALSE(lista->isChecked());
        // F2 away from any assistant and the panel's F1 show it.
        Accion(*v, "actAyudaGM")->trigger();
        EXPECT_TRUE(ventana->isVisible());
        ventana->hide();
        Accion(*v, "actInsertarGM")->trigger();
        EXPECT_TRUE(ventana->isVisible());
        ventana->move(60, 70);
        v->close();
    }
    const IniFile ini = IniFile::load(Ajustes());
    EXPECT_EQ(ini.readInt("FunCNC", "Visible", -1), 1);
    EXPECT_EQ(ini.readInt("FunCNC", "Left", -1), 60);
    EXPECT_EQ(ini.readInt("FunCNC", "Top", -1), 70);
    EXPECT_EQ(ini.readInt("FunCNC", "Width", -1), 320);

    // Without the control's language file the tree says so and stays empty.
    fs::remove(raiz_ / "program" / "CONTROLS" / "FANUC16IT" / "FANUC16IT.sib");
    auto v = Abrir();
    QTreeWidget* arbol = v->funciones()->arbol();
    ASSERT_EQ(arbol->topLevelItemCount(), 1);
    EXPECT_TRUE(arbol->topLevelItem(0)->text(0).startsWith(QString::fromStdString(Mensaje(1018))));
    EXPECT_TRUE(arbol->topLevelItem(0)->text(0).endsWith("FANUC16IT.sib"));
}

TEST_F(EditorWindow, TheErrorWindowOpensWhereTheSettingsSayAndKeepsWhereItWasLeft)
{
    ::setenv("TALVORA_PROGRAM_FOLDER", TALVORA_PROGRAM_DIR, 1);
    fs::create_directories(Ajustes().parent_path());
    Escribir(Ajustes(), "[Error]\nTop=300\nLeft=120\nHeight=140\nWidth=500\n");
    Escribir(nc_, "%\nG01 X1 Q?\n");
    {
        auto v = Abrir();
        Accion(*v, "actAnalizar")->trigger();
        auto* ventana = v->findChild<QWidget*>("FormErrores");
        ASSERT_TRUE(ventana && ventana->isVisible());
        EXPECT_EQ(ventana->pos(), QPoint(120, 300));
        EXPECT_EQ(ventana->size(), QSize(500, 140));
        ventana->move(130, 310);
        v->close();
    }
    IniFile ini = IniFile::load(Ajustes());
    EXPECT_EQ(ini.readInt("Error", "Top", -1), 310);
    EXPECT_EQ(ini.readInt("Error", "Left", -1), 130);
    EXPECT_EQ(ini.readInt("Error", "Height", -1), 140);

    // With nothing in the settings the window opens at its design place.
    fs::remove(Ajustes());
    auto v = Abrir();
    Accion(*v, "actAnalizar")->trigger();
    auto* ventana = v->findChild<QWidget*>("FormErrores");
    ASSERT_TRUE(ventana && ventana->isVisible());
    EXPECT_EQ(ventana->geometry().size(), QSize(453, 125));
    EXPECT_EQ(ventana->pos(), QPoint(250, 500));
}

TEST_F(EditorWindow, EntryModeOneWorksFromTheFunctionKeyPanel)
{
    Escribir(nc_, "%\nG01 X1\nG01 X2\n");
    auto v = Abrir(false, 2, 1);
    Activar(v.get());
    v->PonerNombreMostrado("EjeTorno.NC");
    TPanelTeclas* panel = v->panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_FALSE(v->menuBar()->isVisible());
    EXPECT_FALSE(v->findChild<QToolBar*>("ToolBar1")->isVisible());
    EXPECT_FALSE(v->statusBar()->isVisible());
    EXPECT_EQ(v->windowTitle(), Texto(10001) + " - " + Texto(101103) + " job");

    const auto captions = [&](JuegoTeclas juego) {
        for (int i = 0; i < kTeclasPanel; ++i) {
            const TeclaPanel& t = TeclasPanel(juego)[static_cast<std::size_t>(i)];
            EXPECT_EQ(panel->boton(i)->text(), t.titulo ? Texto(t.titulo) : QString()) << i;
            EXPECT_EQ(panel->boton(i)->toolTip(), t.pista ? Texto(t.pista) : QString()) << i;
        }
    };
    captions(JuegoTeclas::Principal);
    // A key without its command yet, or whose command is off, cannot be pressed.
    EXPECT_TRUE(panel->boton(6)->isEnabled());
    EXPECT_TRUE(panel->boton(3)->isEnabled());

    // The second status bar: hint, position and the display name.
    auto* nombre = v->findChild<QLabel*>("PanelNombre");
    EXPECT_EQ(nombre->text(), "ejetorno");
    EXPECT_TRUE(nombre->font().bold());
    EXPECT_EQ(nombre->font().pointSize(), 12);
    QTest::keyClick(v->area(), Qt::Key_Down);
    EXPECT_EQ(v->findChild<QLabel*>("PanelPosicion2")->text(), " 2:1");
    QStatusTipEvent pista(panel->boton(4)->statusTip());
    QApplication::sendEvent(panel->boton(4), &pista);
    EXPECT_EQ(v->findChild<QLabel*>("PanelPista")->text(), Texto(102213));

    // F2: the edit set; F6 there is blank; Cut wants a selection.
    QTest::keyClick(v->area(), Qt::Key_F2);
    EXPECT_EQ(panel->juego(), JuegoTeclas::Edicion);
    captions(JuegoTeclas::Edicion);
    EXPECT_FALSE(panel->boton(6)->isEnabled());
    EXPECT_FALSE(panel->boton(1)->isEnabled());
    QTest::keyClick(v->area(), Qt::Key_E, Qt::ControlModifier);
    EXPECT_TRUE(panel->boton(1)->isEnabled());
    // F2 of the edit set copies, and the panel goes back to the main set.
    QApplication::clipboard()->clear();
    QTest::keyClick(v->area(), Qt::Key_F2);
    EXPECT_EQ(QApplication::clipboard()->text(), "G01 X1\nG01 X2");
    EXPECT_EQ(panel->juego(), JuegoTeclas::Principal);
    // ESC of the edit set goes back; so does a command from the context menu.
    QTest::keyClick(v->area(), Qt::Key_F2);
    QTest::keyClick(v->area(), Qt::Key_Escape);
    EXPECT_EQ(panel->juego(), JuegoTeclas::Principal);
    EXPECT_TRUE(v->isVisible());
    QTest::keyClick(v->area(), Qt::Key_F2);
    Accion(*v, "actCopiar")->trigger();
    EXPECT_EQ(panel->juego(), JuegoTeclas::Principal);

    // F1 of the main set shows the function tree; ESC of the main set leaves the editor.
    v->funciones()->hide();
    QTest::keyClick(v->area(), Qt::Key_F1);
    EXPECT_TRUE(v->funciones()->isVisible());
    QTest::keyClick(v->area(), Qt::Key_Escape);
    EXPECT_FALSE(v->isVisible());
}

TEST_F(EditorWindow, CutCopyPasteAndUndoTypedInTheTextAreTheWindowsCommands)
{
    Escribir(nc_, "%\nG01 X1\nG01 X2\n");
    auto v = Abrir(false, 2, 1);
    Activar(v.get());
    TPanelTeclas* panel = v->panel();
    AreaEdicion* area = v->area();
    struct Caso {
        Qt::Key tecla;
        const char* copiado; // put on the clipboard first; null leaves it
        const char* texto;
        const char* portapapeles;
    };
    // Each from the edit set, which the key leaves for the main set as the menus' commands do; the
    // paste is the command's, which drops an empty line between two pasted lines.
    const Caso casos[] = {
        {Qt::Key_C, "", "G01 X1\nG01 X2", "G01 X1\nG01 X2"},
        {Qt::Key_V, "G01 X3\n\nG01 X4", "G01 X3\nG01 X4", "G01 X3\n\nG01 X4"},
        {Qt::Key_Z, nullptr, "G01 X1\nG01 X2", "G01 X3\n\nG01 X4"},
        {Qt::Key_X, nullptr, "", "G01 X1\nG01 X2"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.tecla);
        if (caso.copiado) QApplication::clipboard()->setText(caso.copiado);
        QTest::keyClick(area, Qt::Key_F2);
        ASSERT_EQ(panel->juego(), JuegoTeclas::Edicion);
        area->selectAll();
        QTest::keyClick(area, caso.tecla, Qt::ControlModifier);
        EXPECT_EQ(area->toPlainText(), caso.texto);
        EXPECT_EQ(QApplication::clipboard()->text(), caso.portapapeles);
        EXPECT_EQ(panel->juego(), JuegoTeclas::Principal);
    }
    // Without text Paste is off, from the keyboard as in the menu.
    QTest::keyClick(area, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(area->toPlainText(), "");
    area->document()->setModified(false);
    v.reset();

    // A command the teacher took away is not there from the keyboard either.
    Escribir(raiz_ / "job.cfg", "Talvora;FormEditor;actPegar;Enabled;0;200\n");
    v = Abrir();
    Activar(v.get());
    QTest::keyClick(v->area(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(v->area()->toPlainText(), "G01 X1\nG01 X2");
    EXPECT_FALSE(v->modificado());
}

TEST_F(EditorWindow, PanelKeysFollowTheirCommandsPermissionAndState)
{
    Escribir(nc_, "%\nG01 X1\n");
    Escribir(raiz_ / "job.cfg", "Talvora;FormEditor;actIrALinea;Enabled;0;200\n");
    auto v = Abrir(true, 2, 2);
    Activar(v.get());
    TPanelTeclas* panel = v->panel();
    EXPECT_EQ(v->windowTitle(), Texto(101103) + " job");
    EXPECT_FALSE(panel->boton(3)->isEnabled()); // Go to line: not allowed
    EXPECT_FALSE(panel->boton(5)->isEnabled()); // Analyse: a demonstration program
    EXPECT_FALSE(panel->boton(6)->isEnabled()); // Save: the same
    EXPECT_TRUE(panel->boton(4)->isEnabled());  // Find
    // A key that cannot be pressed does nothing.
    QTest::keyClick(v->area(), Qt::Key_F3);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    v->area()->clear();
    EXPECT_FALSE(panel->boton(4)->isEnabled());
    EXPECT_TRUE(panel->boton(0)->isEnabled());
}

TEST_F(EditorWindow, InEntryModeZeroF1AndF2AreHelpAndTheAssistant)
{
    Escribir(nc_, "%\nG01 X1\n");
    auto v = Abrir();
    EXPECT_EQ(v->panel(), nullptr);
    Activar(v.get());
    EXPECT_EQ(Accion(*v, "actAyuda")->shortcut(), QKeySequence(Qt::Key_F1));
    EXPECT_EQ(Accion(*v, "actAyudaGM")->shortcut(), QKeySequence(Qt::Key_F2));
    v->funciones()->hide();
    // On a function word F2 is the assistant; elsewhere it shows the function tree.
    bool asistente = false;
    CuandoSeAbra("FormAsistenteEdit", [&](QWidget* a) {
        asistente = true;
        a->findChild<QPushButton*>("ButtonCancelar")->click();
    });
    QTest::keyClick(v->area(), Qt::Key_F2);
    EXPECT_TRUE(asistente);
    EXPECT_FALSE(v->funciones()->isVisible());
    v->area()->moveCursor(QTextCursor::End);
    QTest::keyClicks(v->area(), " ");
    QTest::keyClick(v->area(), Qt::Key_F2);
    EXPECT_TRUE(v->funciones()->isVisible());
    v->area()->document()->setModified(false);
    // The help page of the editor is missing from this program folder: the user is told which.
    QString aviso;
    CuandoSeAbra("FormMsg", [&](QWidget* mensaje) {
        for (const QLabel* fila : mensaje->findChildren<QLabel*>()) aviso += fila->text();
        mensaje->close();
    });
    QTest::keyClick(v->area(), Qt::Key_F1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !aviso.isEmpty(); }));
    EXPECT_TRUE(aviso.contains("editor.html")) << aviso.toStdString();
}

TEST_F(EditorWindow, ATeacherTakesACommandAwayInConfigurationModeAndTheStudentFindsItOff)
{
    Escribir(nc_, "%\nG01 X1\n");
    Escribir(raiz_ / "job.cfg", "Talvora;FormMain;actAbrir;Enabled;0;200\n");
    EscribirEntregaEditor(Entrega(), {"FANUC16IT", nc_.string(), "job", 1, false, 0});
    QWidget padre;
    bool visto = false;
    QTimer::singleShot(100, [&] {
        auto* editor = qobject_cast<TFormEditor*>(QApplication::activeModalWidget());
        ASSERT_NE(editor, nullptr);
        Activar(editor);
        // The editor covers the screen.
        EXPECT_TRUE(editor->windowState() & Qt::WindowMaximized);
        visto = true;
        // Typing changes nothing that counts, and commands only switch their permission.
        QTest::keyClicks(editor->area(), "N1 ");
        EXPECT_FALSE(editor->modificado());
        QTest::keyClick(editor->area(), Qt::Key_Insert);
        EXPECT_FALSE(editor->area()->overwriteMode());
        QAction* renumerar = editor->findChild<QAction*>("actRenumerar");
        renumerar->trigger();
        EXPECT_EQ(renumerar->property("Tag").toInt(), 0);
        EXPECT_TRUE(renumerar->isEnabled());
        EXPECT_FALSE(renumerar->isChecked());
        // From the panel too: F7 of the edit set is Renumber, F6 of the main set Save, switched twice.
        QTest::keyClick(editor->area(), Qt::Key_F6);
        QTest::keyClick(editor->area(), Qt::Key_F6);
        EXPECT_EQ(editor->findChild<QAction*>("actGuardar")->property("Tag").toInt(), 1);
        QTest::keyClick(editor->area(), Qt::Key_F2);
        EXPECT_FALSE(editor->panel()->boton(7)->isChecked());
        EXPECT_TRUE(editor->panel()->boton(8)->isChecked());
        QTest::keyClick(editor->area(), Qt::Key_F8);
        EXPECT_EQ(editor->findChild<QAction*>("actReemplazar")->property("Tag").toInt(), 0);
        // Closing asks nothing.
        QTest::keyClick(editor->area(), Qt::Key_Escape);
        QTest::keyClick(editor->area(), Qt::Key_Escape);
    });
    MostrarEditorModal(Entrega(), &padre);
    ASSERT_TRUE(visto);
    EXPECT_EQ(Leer(nc_), "%\nG01 X1\n");
    EXPECT_NE(Leer(raiz_ / "job.cf2").find("actRenumerar"), std::string::npos);
    const std::string cfg = Leer(raiz_ / "job.cfg");
    EXPECT_NE(cfg.find("FormMain"), std::string::npos) << cfg;

    // The student's editor of the same program.
    auto v = Abrir();
    EXPECT_EQ(Accion(*v, "actRenumerar")->property("Tag").toInt(), 0);
    EXPECT_FALSE(Accion(*v, "actRenumerar")->isEnabled());
    EXPECT_FALSE(Accion(*v, "actReemplazar")->isEnabled());
    EXPECT_TRUE(Accion(*v, "actGuardar")->isEnabled());
    EXPECT_TRUE(Accion(*v, "actBuscar")->isEnabled());
    EXPECT_FALSE(Accion(*v, "actRenumerar")->isCheckable());
}

TEST_F(EditorWindow, TheGutterMarkerFollowsTheCaret)
{
    std::string programa = "%\n";
    for (int i = 1; i <= 200; ++i) programa += "G01 X" + std::to_string(i) + "\n";
    Escribir(nc_, programa);
    auto v = Abrir();
    AreaEdicion* area = v->area();
    auto* margen = area->findChild<QWidget*>("Margen");
    const auto marcaEn = [&](int y) {
        QApplication::processEvents();
        const QImage imagen = margen->grab().toImage();
        return imagen.pixelColor(2, y + 4) == AreaEdicion::colorMarca();
    };
    EXPECT_TRUE(marcaEn(area->alturaMarca()));
    const int antes = area->alturaMarca();
    for (int i = 0; i < 5; ++i) QTest::keyClick(area, Qt::Key_Down);
    EXPECT_GT(area->alturaMarca(), antes);
    EXPECT_TRUE(marcaEn(area->alturaMarca()));
    EXPECT_FALSE(marcaEn(antes));
    // A scroll and a click on another line move it as well.
    const int abajo = area->alturaMarca();
    area->verticalScrollBar()->setValue(3);
    EXPECT_LT(area->alturaMarca(), abajo);
    EXPECT_GT(area->alturaMarca(), antes);
    EXPECT_TRUE(marcaEn(area->alturaMarca()));
    const int desplazada = area->alturaMarca();
    QTest::mouseClick(area->viewport(), Qt::LeftButton, {}, QPoint(40, antes));
    EXPECT_EQ(area->textCursor().blockNumber(), 3);
    EXPECT_LT(area->alturaMarca(), desplazada);
    EXPECT_TRUE(marcaEn(area->alturaMarca()));
    EXPECT_FALSE(marcaEn(desplazada));
}

TEST_F(EditorWindow, LinesAreColouredAsTheyComeIntoViewAndAgainWhenTheyChange)
{
    std::string programa = "%\n";
    for (int i = 1; i <= 300; ++i) programa += "N" + std::to_string(i) + " G01 X" + std::to_string(i) + "\n";
    Escribir(nc_, programa);
    auto v = Abrir();
    AreaEdicion* area = v->area();
    QApplication::processEvents();
    const auto colores = [&](int bloque) { return area->document()->findBlockByNumber(bloque).layout()->formats(); };
    ASSERT_FALSE(colores(0).isEmpty());
    EXPECT_TRUE(colores(298).isEmpty());
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    QApplication::processEvents();
    ASSERT_FALSE(colores(298).isEmpty());
    // A changed line is coloured by its new text; a new line as well.
    const int antes = static_cast<int>(colores(299).size());
    area->moveCursor(QTextCursor::End);
    QTest::keyClicks(area, " Z5");
    QApplication::processEvents();
    EXPECT_EQ(colores(299).size(), antes + 1);
    QTest::keyClick(area, Qt::Key_Return);
    QTest::keyClicks(area, "G00");
    QApplication::processEvents();
    ASSERT_EQ(colores(300).size(), 1);
    EXPECT_EQ(colores(300).front().length, 3);
    area->document()->setModified(false);
}

} // namespace
