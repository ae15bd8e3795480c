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

    // The line the editor showed its cursor on when it came up, the editor closed at once.
    static int LineaDelEditor(const std::function<void()>& abrir)
    {
        int linea = 0;
        QPointer<QTimer> vigia = alAbrirseModal([&](QWidget* modal) {
            auto* editor = qobject_cast<editor::TFormEditor*>(modal);
            if (!editor) return;
            linea = editor->area()->textCursor().blockNumber() + 1;
            editor->close();
        });
        abrir();
        delete vigia;
        return linea;
    }
};

TEST_F(EditorLaunch, TheProgramPanelAndTheErrorWindowOpenTheEditorOnTheirLine)
{
    const auto editorReal = [](QWidget* padre, const DescribirInserto& describir) {
        editor::MostrarEditorModal(FicheroEditorISO(), padre, describir);
    };
    RegistrarEditor(editorReal);
    const fs::path carpeta = raiz_ / "lanzar";
    fs::create_directories(carpeta);
    const fs::path origen = programa_ / "Plantillas" / "Torno" / "EjeTorno";
    for (const char* ext : {".prj", ".nc"})
        fs::copy_file(fs::path(origen).concat(ext), carpeta / (std::string("EjeTorno") + ext));
    const fs::path programa = carpeta / "EjeTorno.nc";

    TFormMain w;
    w.resize(1100, 760);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.AbrirProyecto(QString::fromStdString((carpeta / "EjeTorno.prj").string()));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !w.simulador().ocupado() && w.simulador().controlador().estado() == EstadoSesion::Cargado; },
        120000));

    // The panel's line k (from 0) is program line k + 1 from the first line.
    auto* panel = w.simulador().findChild<QPlainTextEdit*>("MemoPrograma");
    ASSERT_NE(panel, nullptr);
    ASSERT_FALSE(panel->document()->isEmpty());
    panel->setTextCursor(QTextCursor(panel->document()->findBlockByNumber(4)));
    EXPECT_EQ(LineaDelEditor([&] { panel->findChild<QAction*>("actEditarLinea")->trigger(); }), 5);
    // The plain editor command opens the editor on the first line.
    EXPECT_EQ(LineaDelEditor([&] { w.findChild<QAction*>("actEditor")->trigger(); }), 1);

    // A saved change that does not calculate: block N90 (program line 10) names a missing profile.
    RegistrarEditor([&](QWidget*, const DescribirInserto&) {
        writeFileAtomically(programa, replaceAll(readFile(programa), "G71 P100", "G71 P900"));
        std::ofstream(withExtension(programa, ".syn")).flush();
    });
    w.findChild<QAction*>("actEditor")->trigger();
    QListWidget* lista = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            auto* errores = w.simulador().findChild<QWidget*>("FormError");
            lista = errores && errores->isVisible() ? errores->findChild<QListWidget*>("ListBoxErrores") : nullptr;
            return lista && !w.simulador().ocupado() && w.findChild<QAction*>("actEditor")->isEnabled();
        },
        120000));
    ASSERT_GT(lista->count(), 0);
    ASSERT_TRUE(lista->item(0)->text().contains("(10)"));
    RegistrarEditor(editorReal);
    EXPECT_EQ(LineaDelEditor([&] { emit lista->itemDoubleClicked(lista->item(0)); }), 10);
}

} // namespace
