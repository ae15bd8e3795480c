// The manager window through the real manager library loaded as its callers load it: page switching
// with its refusals, the changed flags and the question before leaving.
#include "VentanasPrueba.h"
#include "gesmod_fixture.h"

#include "manager/TextosGestor.h"
#include "manager/TextosHerramientas.h"

#include "common/Paths.h"
#include "common/TextHelpers.h"
#include "common/Texts.h"
#include "project/TPRJ.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace fs = std::filesystem;
using namespace talvora;
using namespace talvora::prueba;

namespace {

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
    const Caso casos[] = {
        {"", "2", gestor::texto::SinNumeroHerramienta, "EditNumHta"},
        {"2", "", gestor::texto::HerramientaRepetida, "EditCorrector"},
        {"3", "3", gestor::texto::HerramientaRepetida, "EditNumHta"}, // T3.3 is there already
        {"7", "2", 0, "ListaHtas"},
    };
    abrir([&](QMainWindow* w) {
        QWidget* htas = w->findChild<QWidget*>("TabHtasFresa");
        auto* lista = htas->findChild<QListWidget*>("ListaHtas");
        const auto identidad = [&](const char* numero, const char* corrector) {
            htas->findChild<QLineEdit*>("EditNumHta")->setText(numero);
            htas->findChild<QLineEdit*>("EditCorrector")->setText(corrector);
        };
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(c.numero) + "." + c.corrector);
            elegir(w, "TabHtasFresa");
            ASSERT_EQ(actual(w), "TabHtasFresa");
            EXPECT_EQ(w->focusWidget(), lista) << "the tool list takes the focus";
            lista->setCurrentRow(1); // T2.2
            identidad(c.numero, c.corrector);
            const std::string mensaje = elegir(w, "TabNotas", c.mensaje != 0);
            EXPECT_EQ(mensaje, c.mensaje ? Mensaje(c.mensaje) : "");
            EXPECT_EQ(actual(w), c.mensaje ? "TabHtasFresa" : "TabNotas");
            ASSERT_NE(w->focusWidget(), nullptr);
            EXPECT_EQ(w->focusWidget()->objectName(), c.mensaje ? c.foco : "MemoNotas");
            if (c.mensaje) {
                identidad("2", "2");
                elegir(w, "TabNotas");
                EXPECT_EQ(actual(w), "TabNotas") << "corrected, the page can be left";
            }
        }
        EXPECT_EQ(lista->count(), 3);
        EXPECT_EQ(lista->item(2)->text().toStdString(), "T7.2: Fresa plana 8") << "committed to its place";
        // Saved with the tool renumbered, nothing is left to ask about.
        w->findChild<QAction*>("actGuardar")->trigger();
        w->close();
        EXPECT_FALSE(w->isVisible());
    });
}

TEST_F(VentanaGestor, SwitchingIsNoEditButAnEditIsKeptAcrossSwitchesUntilSaved)
{
    abrir([&](QMainWindow* w) {
        for (const char* pagina : {"TabHtasFresa", "TabBruto", "TabProceso", "TabHtasFresa", "TabNotas"}) {
            elegir(w, pagina);
            EXPECT_EQ(actual(w), pagina);
        }
        w->close();
        EXPECT_FALSE(w->isVisible()) << "no question after switching alone";
    });
    const std::string registro = readFile(withExtension(prj_, ".rec"));
    EXPECT_NE(registro.find("FormGestor;   PageControl1;   Notes"), std::string::npos) << registro;
    EXPECT_EQ(registro.find("PageControl1;   Stock"), std::string::npos) << "the stock page is not recorded";

    abrir([&](QMainWindow* w) {
        elegir(w, "TabNotas");
        w->findChild<QPlainTextEdit*>("MemoNotas")->insertPlainText("Revisar ");
        elegir(w, "TabHtasFresa");
        elegir(w, "TabPrograma");
        std::string pregunta;
        CuandoSeAbra("FormMsg", [&](QWidget* m) {
            pregunta = TextoDe(m, "Fila1").toStdString();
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
    EXPECT_EQ(guardado.Notas.Lineas.front().rfind("Revisar ", 0), 0u);
}

} // namespace
