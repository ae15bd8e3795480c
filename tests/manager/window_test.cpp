// The manager window through the real manager library loaded as its callers load it: page switching
// with its refusals, the changed flags and the question before leaving.
#include "UrlsAbiertas.h"
#include "VentanasPrueba.h"
#include "gesmod_fixture.h"

#include "manager/TeclasGestor.h"
#include "manager/TextosGestor.h"
#include "manager/TextosHerramientas.h"

#include "common/Paths.h"
#include "common/TextHelpers.h"
#include "common/Texts.h"
#include "project/TPRJ.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QUrl>

namespace fs = std::filesystem;
using namespace talvora;
using namespace talvora::prueba;

namespace {

// SetUp hands every test a fresh copy of the mill example in prj_; a test that needs the lathe
// example replaces it.
class VentanaGestor : public GesmodFixture {
protected:
    VentanaGestor() : GesmodFixture("ventana_gestor_", {"Gesmod.so", "Language.sib", "CONTROLS", "help"}) {}
    void SetUp() override
    {
        GesmodFixture::SetUp();
        prj_ = entregar("Fresa/PlacaFresa");
    }

    // Clicks the tab of page `nombre` as the user does; with `rechazo`, answers the message that refuses
    // the switch and returns it.
    static std::string elegir(QMainWindow* w, const char* nombre, bool rechazo = false)
    {
        auto* paginas = w->findChild<QTabWidget*>("PageControl1");
        const int indice = paginas->indexOf(w->findChild<QWidget*>(nombre));
        std::string mensaje;
        if (rechazo)
            CuandoSeAbra("FormMsg", [&](QWidget* m) {
                mensaje = TextoDe(m, "Fila1").toStdString();
                m->findChild<QPushButton*>()->click();
            });
        QTest::mouseClick(paginas->tabBar(), Qt::LeftButton, {}, paginas->tabBar()->tabRect(indice).center());
        return mensaje;
    }

    static QString actual(QMainWindow* w)
    {
        return w->findChild<QTabWidget*>("PageControl1")->currentWidget()->objectName();
    }

    fs::path prj_;
};

TEST_F(VentanaGestor, LeavingTheToolPageCommitsTheToolOrKeepsThePageWithTheReason)
{
    struct Caso {
        const char* numero;
        const char* corrector;
        int mensaje; // 0: the switch goes through
        const char* foco;
    };
    // An empty corrector is refused as a repeated tool, with the focus on EditCorrector. Only 7.2
    // gets through, and the focus lands on the notes memo.
    const Caso casos[] = {
        {"", "2", gestor::texto::SinNumeroHerramienta, "EditNumHta"},
        {"2", "", gestor::texto::HerramientaRepetida, "EditCorrector"},
        {"3", "3", gestor::texto::HerramientaRepetida, "EditNumHta"}, // T3.3 is there already
        {"7", "2", 0, "ListaHtas"},
    };
    abrir([&](QMainWindow* w) {
        QWidget* htas = w->findChild<QWidget*>("TabHtasFresa");
        auto* lista = htas->findChild<QListWidget*>("ListaHtas");
        // setText changes the fields without typing, so the number is checked only when the page
        // is left.
        const auto identidad = [&](const char* numero, const char* corrector) {
            htas->findChild<QLineEdit*>("EditNumHta")->setText(numero);
            htas->findChild<QLineEdit*>("EditCorrector")->setText(corrector);
        };
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(c.numero) + "." + c.corrector);
            elegir(w, "TabHtasFresa");
            ASSERT_EQ(actual(w), "TabHtasFresa");
            EXPECT_EQ(w->focusWidget(), lista) << "the tool list takes the focus";
            // Row 1 is T2.2 each time, because every refused case is put back to 2.2 before the
            // next one.
            lista->setCurrentRow(1); // T2.2
            identidad(c.numero, c.corrector);
            const std::string mensaje = elegir(w, "TabNotas", c.mensaje != 0);
            EXPECT_EQ(mensaje, c.mensaje ? Mensaje(c.mensaje) : "");
            EXPECT_EQ(actual(w), c.mensaje ? "TabHtasFresa" : "TabNotas");
            ASSERT_NE(w->focusWidget(), nullptr);
            EXPECT_EQ(w->focusWidget()->objectName(), c.mensaje ? c.foco : "MemoNotas");
            // Put back to 2.2, the tool is valid again and the switch succeeds.
            if (c.mensaje) {
                identidad("2", "2");
                elegir(w, "TabNotas");
                EXPECT_EQ(actual(w), "TabNotas") << "corrected, the page can be left";
            }
        }
        EXPECT_EQ(lista->count(), 3);
        // Renumbered to 7.2, the tool sorts after T3.3 and so moves to the last row.
        EXPECT_EQ(lista->item(2)->text().toStdString(), "T7.2: Fresa plana 8") << "committed to its place";
        // Saved with the tool renumbered, nothing is left to ask about.
        w->findChild<QAction*>("actGuardar")->trigger();
        w->close();
        // Closing right after the save asks nothing, so the window is no longer visible.
        EXPECT_FALSE(w->isVisible());
    });
}

TEST_F(VentanaGestor, SwitchingIsNoEditButAnEditIsKeptAcrossSwitchesUntilSaved)
{
    abrir([&](QMainWindow* w) {
        // Switching pages alone must not count as a change, so closing afterwards asks nothing.
        for (const char* pagina : {"TabHtasFresa", "TabBruto", "TabProceso", "TabHtasFresa", "TabNotas"}) {
            elegir(w, pagina);
            EXPECT_EQ(actual(w), pagina);
        }
        w->close();
        EXPECT_FALSE(w->isVisible()) << "no question after switching alone";
    });
    const std::string registro = readFile(withExtension(prj_, ".rec"));
    // The record file writes the form, the control and the page's English title, separated by ";"
    // plus three spaces.
    EXPECT_NE(registro.find("FormGestor;   PageControl1;   Notes"), std::string::npos) << registro;
    EXPECT_EQ(registro.find("PageControl1;   Stock"), std::string::npos) << "the stock page is not recorded";

    abrir([&](QMainWindow* w) {
        elegir(w, "TabNotas");
        // Only the notes edit is a change, and it must survive the later switches until it is
        // saved.
        w->findChild<QPlainTextEdit*>("MemoNotas")->insertPlainText("Revisar ");
        elegir(w, "TabHtasFresa");
        elegir(w, "TabPrograma");
        std::string pregunta;
        CuandoSeAbra("FormMsg", [&](QWidget* m) {
            pregunta = TextoDe(m, "Fila1").toStdString();
            // Cancel keeps the window open with the change still unsaved.
            m->findChild<QPushButton*>("BotonCancelar")->click();
        });
        w->close();
        EXPECT_EQ(pregunta, Mensaje(gestor::texto::GuardarCambios));
        ASSERT_TRUE(w->isVisible());
        w->findChild<QAction*>("actGuardar")->trigger();
        elegir(w, "TabNotas");
        w->close();
        EXPECT_FALSE(w->isVisible()) << "saved: no question";
    });
    TPRJ guardado;
    guardado.Cargar(prj_);
    // rfind with start 0 checks that the first notes line begins with the inserted text.
    EXPECT_EQ(guardado.Notas.Lineas.front().rfind("Revisar ", 0), 0u);
}

TEST_F(VentanaGestor, TheToolBarsCommandsWithHelpOnTheManagersPageAndPrintWaitingForTheReports)
{
    UrlsAbiertas navegador;
    // Sends file URLs to navegador's "abrir" slot, so the help requests are collected instead of
    // being opened.
    QDesktopServices::setUrlHandler("file", &navegador, "abrir");
    abrir([&](QMainWindow* w) {
        QStringList acciones, titulos;
        for (QAction* a : w->findChild<QToolBar*>("ToolBar1")->actions()) {
            acciones << a->objectName();
            titulos << a->text();
        }
        EXPECT_EQ(acciones, (QStringList{"actGuardar", "actImprimir", "actAyuda", "actSalir"}));
        EXPECT_EQ(titulos, (QStringList{"Save", "Print", "Help", "Leave"}));
        QAction* imprimir = w->findChild<QAction*>("actImprimir");
        // With no reports, Print is disabled and its tooltip gives the reason.
        EXPECT_FALSE(imprimir->isEnabled());
        EXPECT_EQ(imprimir->toolTip().toStdString(), TextoNumerado(gestor::texto::SinInformes));
        w->findChild<QAction*>("actAyuda")->trigger();
        // The window must be active before F1 is pressed so that the key reaches it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        QTest::keyClick(w, Qt::Key_F1);
        elegir(w, "TabHtasFresa");
        w->findChild<QWidget*>("TabHtasFresa")->findChild<QPushButton*>("BtnAyuda")->click();
        w->close();
    });
    QDesktopServices::unsetUrlHandler("file");
    // Three help requests are expected: the command, F1, and the tool page's button. All three
    // must open the same English manager page.
    ASSERT_EQ(navegador.urls.size(), 3u) << "the command, F1 and the tool page's button";
    for (const QUrl& url : navegador.urls)
        EXPECT_EQ(url.toLocalFile().toStdString(), (programa() / "help" / "en" / "gestor.html").string());
    EXPECT_NE(readFile(withExtension(prj_, ".rec")).find("FormGestor;   actAyuda"), std::string::npos);
}

TEST_F(VentanaGestor, AControlsKeyboardHasSoftKeysAndAStatusBarNamingTheLatheToolType)
{
    prj_ = entregar("Torno/EjeTorno");
    // Set before abrir, which hands the delivery to the window.
    entrega_.modoEntrada = 1;
    entrega_.tipoMaquina = 2;
    abrir([&](QMainWindow* w) {
        EXPECT_FALSE(w->findChild<QToolBar*>("ToolBar1")->isVisible());
        auto* panel = w->findChild<QWidget*>("PanelTeclas");
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(panel->isVisible());
        // The same geometry function as in the rules test, fed with the window's own logical dpi.
        const gestor::GeometriaTeclas g = gestor::GeometriaPanelTeclas(w->logicalDpiY());
        EXPECT_EQ(panel->height(), g.alto);
        const std::pair<const char*, const char*> teclas[] = {{"ESC", "Leave"}, {"F1", "Save"}, {"F2", "Print"},
                                                              {"F3", ""},       {"F5", ""},     {"F8", ""}};
        for (const auto& [tecla, titulo] : teclas) {
            SCOPED_TRACE(tecla);
            auto* boton = panel->findChild<QPushButton*>(QStringLiteral("Btn") + tecla);
            auto* etiqueta = panel->findChild<QLabel*>(QStringLiteral("Label") + tecla);
            ASSERT_NE(boton, nullptr);
            ASSERT_NE(etiqueta, nullptr);
            EXPECT_EQ(boton->text(), titulo);
            // Only Leave and Save are enabled; Print stays off because there are no reports.
            EXPECT_EQ(boton->isEnabled(), std::string(titulo) == "Leave" || std::string(titulo) == "Save");
            EXPECT_EQ(boton->size(), QSize(g.anchoBoton, g.altoBoton));
            EXPECT_EQ(etiqueta->text(), tecla);
            EXPECT_EQ(etiqueta->x(), boton->x());
            EXPECT_GE(etiqueta->y(), boton->geometry().bottom()) << "the key's name under its button";
        }
        EXPECT_EQ(panel->findChild<QPushButton*>("BtnESC")->x(), g.izquierda[0]);
        // ESC sits at the first position and F8 at the ninth, index 8.
        EXPECT_EQ(panel->findChild<QPushButton*>("BtnF8")->x(), g.izquierda[8]);

        auto* barra = w->findChild<QStatusBar*>("StatusBar1");
        ASSERT_NE(barra, nullptr);
        EXPECT_TRUE(barra->isVisible());
        auto* tipo = barra->findChild<QLabel*>("PanelTipoTorno");
        EXPECT_EQ(tipo->text(), "standard") << "text 101110 for TipoTorno 0, lower case, without its extension";
        EXPECT_EQ(tipo->width(), 200);
        EXPECT_TRUE(tipo->font().bold());
        EXPECT_EQ(tipo->font().pointSize(), 12);
        EXPECT_EQ(tipo->palette().color(QPalette::WindowText), QColor(0xAA, 0x00, 0x00));
        auto* logo = barra->findChild<QLabel*>("PanelLogo");
        EXPECT_EQ(logo->width(), 50);
        EXPECT_FALSE(logo->pixmap().isNull());
        // Panel 0: the hint of the key under the pointer.
        QTest::mouseMove(panel->findChild<QPushButton*>("BtnF1"));
        // The hint appears only after the hover events are processed, so the test waits for it.
        EXPECT_TRUE(QTest::qWaitFor([&] { return barra->currentMessage() == "Save the project"; }))
            << barra->currentMessage().toStdString();

        // Once shown, the window keeps its size.
        EXPECT_TRUE(QTest::qWaitFor([&] { return w->minimumSize() == w->maximumSize(); }));
        EXPECT_EQ(w->maximumSize(), w->size());

        // Not an ASSERT: returning with the window open would leave its call waiting for ever.
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        QTest::keyClick(w, Qt::Key_F2); // no reports yet: nothing happens
        QTest::keyClick(w, Qt::Key_Escape);
        if (w->isVisible()) {
            ADD_FAILURE() << "ESC did not leave";
            w->close();
        }
    });
}

TEST_F(VentanaGestor, EveryCommandChoiceAndCheckIsRecordedWithItsNewValue)
{
    QString forma;
    abrir([&](QMainWindow* w) {
        elegir(w, "TabBruto");
        auto* volumen = w->findChild<QCheckBox*>("CheckVolumen");
        // Clicked 6 pixels from the left edge, halfway down, inside the checkbox itself.
        QTest::mouseClick(volumen, Qt::LeftButton, {}, QPoint(6, volumen->height() / 2));
        ASSERT_TRUE(volumen->isChecked());
        auto* lista = w->findChild<QComboBox*>("ComboForma");
        lista->setFocus();
        QTest::keyClick(lista, Qt::Key_Down);
        // The chosen text is read back so that the expected record line matches whichever item
        // Down selected.
        forma = lista->currentText();
        elegir(w, "TabHtasFresa");
        w->findChild<QWidget*>("TabHtasFresa")->findChild<QListWidget*>("ListaHtas")->setCurrentRow(2);
        w->findChild<QAction*>("actGuardar")->trigger();
        w->close();
    });
    const std::string registro = readFile(withExtension(prj_, ".rec"));
    // Each command, choice and check appears as form;control;value, and a command has no value.
    for (const std::string& linea : std::vector<std::string>{
             "FormGestor;   CheckVolumen;   1", "FormGestor;   ComboForma;   " + forma.toStdString(),
             "FormGestor;   PageControl1;   Mill tools", "FormGestor;   ListaHtas;   T3.3: Broca 6.8",
             "FormGestor;   actGuardar"})
        EXPECT_NE(registro.find(linea), std::string::npos) << linea << "\n" << registro;
}

TEST_F(VentanaGestor, EnteringTheToolPageWithoutAControlGoesToTheMachinePageFirst)
{
    // A project whose control is not installed here: none is chosen on the machine page.
    std::string texto = readFile(prj_);
    // 19 is the length of "ControlText = 8050M" (11 + 3 + 5). If that text were missing, find
    // would return npos and replace would throw std::out_of_range.
    texto.replace(texto.find("ControlText = 8050M"), 19, "ControlText = 8099M");
    writeFileAtomically(prj_, texto);
    abrir([&](QMainWindow* w) {
        auto* controles = w->findChild<QComboBox*>("ComboControl");
        // Index -1 means no control is chosen on the machine page.
        EXPECT_EQ(controles->currentIndex(), -1);
        elegir(w, "TabNotas");
        // Entering the tools page without a control is refused with SinControl, and the window
        // shows the machine page.
        EXPECT_EQ(elegir(w, "TabHtasFresa", true), Mensaje(gestor::texto::SinControl));
        EXPECT_EQ(actual(w), "TabMaquina");
        controles->setCurrentIndex(1);
        // setCurrentIndex does not emit activated, so it is emitted by hand to make the choice
        // count as the user's.
        emit controles->activated(1);
        elegir(w, "TabHtasFresa");
        EXPECT_EQ(actual(w), "TabHtasFresa") << "with a control the tools can be edited";
        // Choosing the control is a change, so the close asks a question, and it is answered No.
        CuandoSeAbra("FormMsg", [](QWidget* m) { m->findChild<QPushButton*>("BotonNo")->click(); });
        w->close();
    });
}

} // namespace
