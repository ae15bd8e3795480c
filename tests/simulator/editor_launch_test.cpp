// From the simulation window to the editor on a program line, through the real launcher and editor:
// a double-click on an error of the error window, and the program panel's command.
#include "editor/AreaEdicion.h"
#include "editor/TFormEditor.h"
#include "simulator/FicherosEntrega.h"
#include "simulator/LanzadorEditor.h"
#include "simulator/TFormMain.h"
#include "simulator/TFormSimulador.h"

#include "common/Paths.h"
#include "common/TextHelpers.h"

#include "tlv_fixture.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>

#include <fstream>

namespace fs = std::filesystem;
using namespace talvora;

namespace {

class EditorLaunch : public TLVFixture {
protected:
    static void SetUpTestSuite() { PrepararSuite("tlve"); }
    void TearDown() override { RegistrarEditor({}); }

    // The line the editor showed its cursor on when it came up (and its text), the editor closed at once.
    static int LineaDelEditor(const std::function<void()>& abrir, QString* texto = nullptr)
    {
        int linea = 0;
        QPointer<QTimer> vigia = alAbrirseModal([&](QWidget* modal) {
            auto* editor = qobject_cast<editor::TFormEditor*>(modal);
            if (!editor) return;
            linea = editor->area()->textCursor().blockNumber() + 1;
            if (texto) *texto = editor->area()->textCursor().block().text();
            editor->close();
        });
        abrir();
        delete vigia;
        return linea;
    }

    // Template `ejemplo` ("Torno/EjeTorno") in a folder of its own, `principio` put before its program.
    static fs::path CopiarEjemplo(const std::string& nombre, const std::string& ejemplo,
                                  const std::string& principio = "")
    {
        const fs::path carpeta = raiz_ / nombre;
        fs::create_directories(carpeta);
        const fs::path origen = programa_ / "Plantillas" / ejemplo;
        const std::string base = origen.filename().string();
        fs::copy_file(fs::path(origen).concat(".prj"), carpeta / (base + ".prj"));
        writeFileAtomically(carpeta / (base + ".nc"), principio + readFile(fs::path(origen).concat(".nc")));
        return carpeta / (base + ".prj");
    }

    // The project open in the main window and its job loaded.
    static bool Abrir(TFormMain& w, const fs::path& proyecto)
    {
        w.AbrirProyecto(QString::fromStdString(proyecto.string()));
        return QTest::qWaitFor(
            [&] { return !w.simulador().ocupado() && w.simulador().controlador().estado() == EstadoSesion::Cargado; },
            120000);
    }

    // A change saved from the editor that makes the program fail: `de` becomes `a`. Returns the error
    // window's list once it shows.
    static QListWidget* CambioQueFalla(TFormMain& w, const fs::path& programa, const std::string& de,
                                       const std::string& a)
    {
        RegistrarEditor([=](QWidget*, const DescribirInserto&) {
            writeFileAtomically(programa, replaceAll(readFile(programa), de, a));
            std::ofstream(withExtension(programa, ".syn")).flush();
        });
        w.findChild<QAction*>("actEditor")->trigger();
        QListWidget* lista = nullptr;
        const bool mostrada = QTest::qWaitFor(
            [&] {
                auto* errores = w.simulador().findChild<QWidget*>("FormError");
                lista = errores && errores->isVisible() ? errores->findChild<QListWidget*>("ListBoxErrores") : nullptr;
                return lista && !w.simulador().ocupado() && w.findChild<QAction*>("actEditor")->isEnabled();
            },
            120000);
        return mostrada && lista->count() > 0 ? lista : nullptr;
    }

    static void EditorReal(QWidget* padre, const DescribirInserto& describir)
    {
        editor::MostrarEditorModal(FicheroEditorISO(), padre, describir);
    }
};

TEST_F(EditorLaunch, TheProgramPanelAndTheErrorWindowOpenTheEditorOnTheirLine)
{
    RegistrarEditor(EditorReal);
    const fs::path proyecto = CopiarEjemplo("lanzar", "Torno/EjeTorno");

    TFormMain w;
    w.resize(1100, 760);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ASSERT_TRUE(Abrir(w, proyecto));

    // The panel's line k (from 0) is program line k + 1 from the first line.
    auto* panel = w.simulador().findChild<QPlainTextEdit*>("MemoPrograma");
    ASSERT_NE(panel, nullptr);
    ASSERT_FALSE(panel->document()->isEmpty());
    panel->setTextCursor(QTextCursor(panel->document()->findBlockByNumber(4)));
    EXPECT_EQ(LineaDelEditor([&] { panel->findChild<QAction*>("actEditarLinea")->trigger(); }), 5);
    // The plain editor command opens the editor on the first line.
    EXPECT_EQ(LineaDelEditor([&] { w.findChild<QAction*>("actEditor")->trigger(); }), 1);

    // Block N90 is program line 10; it names a missing profile.
    QListWidget* lista = CambioQueFalla(w, withExtension(proyecto, ".nc"), "G71 P100", "G71 P900");
    ASSERT_NE(lista, nullptr);
    ASSERT_TRUE(lista->item(0)->text().contains("(10)"));
    RegistrarEditor(EditorReal);
    EXPECT_EQ(LineaDelEditor([&] { emit lista->itemDoubleClicked(lista->item(0)); }), 10);
}

// The simulator counts the leading empty lines as program lines, the editor keeps them (and the "%" line)
// in the program's header: the editor still opens on the line the user chose.
TEST_F(EditorLaunch, LeadingEmptyAndPercentLinesDoNotShiftTheEditorsLine)
{
    RegistrarEditor(EditorReal);
    const fs::path proyecto = CopiarEjemplo("cabecera", "Fresa/PlacaFresa", "\r\n%\r\n\r\n");

    TFormMain w;
    w.resize(1100, 760);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ASSERT_TRUE(Abrir(w, proyecto));

    auto* panel = w.simulador().findChild<QPlainTextEdit*>("MemoPrograma");
    ASSERT_NE(panel, nullptr);
    for (const char* bloque : {"; PLACA", "N30 ", "N110 "}) {
        const QTextBlock enPanel = panel->document()->find(bloque).block();
        ASSERT_TRUE(enPanel.isValid()) << bloque;
        panel->setTextCursor(QTextCursor(enPanel));
        QString texto;
        LineaDelEditor([&] { panel->findChild<QAction*>("actEditarLinea")->trigger(); }, &texto);
        EXPECT_EQ(texto, enPanel.text());
    }

    // Block N110 is program line 14 to the simulator, after the two empty lines.
    QListWidget* lista = CambioQueFalla(w, withExtension(proyecto, ".nc"), "X95 Y65 I0 J-10", "X95 Y65 Q7 J-10");
    ASSERT_NE(lista, nullptr);
    ASSERT_TRUE(lista->item(0)->text().contains("(14)")) << lista->item(0)->text().toStdString();
    RegistrarEditor(EditorReal);
    QString texto;
    LineaDelEditor([&] { emit lista->itemDoubleClicked(lista->item(0)); }, &texto);
    EXPECT_TRUE(texto.startsWith("N110 ")) << texto.toStdString();
}

// A project whose program does not calculate fails to open; its program is still mended in the editor,
// from an error of the error window or the editor command, and the project opens once it is saved.
TEST_F(EditorLaunch, AProjectThatFailedToOpenIsMendedInTheEditor)
{
    const fs::path proyecto = CopiarEjemplo("fallido", "Torno/EjeTorno");
    const fs::path programa = withExtension(proyecto, ".nc");
    writeFileAtomically(programa, replaceAll(readFile(programa), "G71 P100", "G71 P900"));
    RegistrarEditor(EditorReal);

    TFormMain w;
    w.resize(1100, 760);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.AbrirProyecto(QString::fromStdString(proyecto.string()));
    QListWidget* lista = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            auto* errores = w.simulador().findChild<QWidget*>("FormError");
            lista = errores && errores->isVisible() ? errores->findChild<QListWidget*>("ListBoxErrores") : nullptr;
            return lista && lista->count() > 0 && !w.simulador().ocupado();
        },
        120000));
    ASSERT_EQ(w.simulador().controlador().estado(), EstadoSesion::SinProyecto);
    QAction* editor = w.findChild<QAction*>("actEditor");
    EXPECT_TRUE(editor->isEnabled());
    EXPECT_FALSE(w.findChild<QAction*>("actGestor")->isEnabled());
    QString texto;
    LineaDelEditor([&] { emit lista->itemDoubleClicked(lista->item(0)); }, &texto);
    EXPECT_TRUE(texto.startsWith("N90 ")) << texto.toStdString();

    RegistrarEditor([programa](QWidget*, const DescribirInserto&) {
        writeFileAtomically(programa, replaceAll(readFile(programa), "G71 P900", "G71 P100"));
        std::ofstream(withExtension(programa, ".syn")).flush();
    });
    QSignalSpy fin(&w, &TFormMain::lanzadorTerminado);
    editor->trigger();
    ASSERT_TRUE(fin.count() > 0 || fin.wait(120000));
    EXPECT_EQ(fin.at(0).at(0).toInt(), 1);
    EXPECT_EQ(w.simulador().controlador().estado(), EstadoSesion::Cargado);
    EXPECT_TRUE(QTest::qWaitFor([&] { return editor->isEnabled(); }));
}

} // namespace
