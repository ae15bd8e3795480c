// The help requests of TLV's windows: the contents command, F1 on a menu command and in a dialog, the
// window-help request, and a missing page. The desktop's browser is replaced by a handler for file
// addresses that keeps what it was asked to open.
#include "UrlsAbiertas.h"
#include "common/Paths.h"
#include "common/Texts.h"
#include "simulator/TFormColor.h"
#include "simulator/TFormMain.h"
#include "widgets/PedirNumero.h"

#include "tlv_fixture.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QMenu>
#include <QTest>

namespace fs = std::filesystem;
using namespace talvora;

namespace {

class Help : public TLVFixture {
protected:
    static void SetUpTestSuite() { PrepararSuite("talvora-help-"); }

    void SetUp() override
    {
        CargarIdioma(programa_ / "Language.sib", 2);
        QDesktopServices::setUrlHandler("file", &navegador_, "abrir");
    }
    void TearDown() override { QDesktopServices::unsetUrlHandler("file"); }

    // The page last opened, waiting up to a few seconds for the `n`th.
    std::string paginaAbierta(size_t n)
    {
        (void)QTest::qWaitFor([&] { return navegador_.urls.size() >= n; }, 5000);
        if (navegador_.urls.size() != n) return "(" + std::to_string(navegador_.urls.size()) + " pages opened)";
        return navegador_.urls.back().toLocalFile().toStdString();
    }

    static std::string pagina(const char* idioma, const char* nombre)
    {
        return (programa_ / "help" / idioma / nombre).string();
    }

    // The rows of the message window that opens next, read and closed.
    static void leerMensaje(QString* texto)
    {
        alAbrirseModal([texto](QWidget* modal) { leerYCerrarMensaje(modal, texto); });
    }

    static void mostrar(QWidget& ventana)
    {
        ventana.show();
        ventana.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
    }

    UrlsAbiertas navegador_;
};

TEST_F(Help, TheContentsOpenInTheUsersLanguageFromTheCommandAndFromF1)
{
    TFormMain w;
    mostrar(w);
    QAction* ayuda = w.findChild<QAction*>("actAyuda");
    ASSERT_NE(ayuda, nullptr);
    EXPECT_TRUE(ayuda->isEnabled());
    ayuda->trigger();
    EXPECT_EQ(paginaAbierta(1), pagina("en", "index.html"));

    CargarIdioma(programa_ / "Language.sib", 1);
    QTest::keyClick(&w, Qt::Key_F1);
    EXPECT_EQ(paginaAbierta(2), pagina("es", "index.html"));
    w.close();
}

TEST_F(Help, F1OnAMenuCommandOrInADialogOpensItsPage)
{
    TFormMain w;
    mostrar(w);
    auto* menu = w.findChild<QMenu*>("miProyecto");
    menu->popup(w.mapToGlobal(QPoint(40, 40)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    menu->setActiveAction(w.findChild<QAction*>("actNuevo"));
    QTest::keyClick(menu, Qt::Key_F1);
    EXPECT_EQ(paginaAbierta(1), pagina("en", "proyecto.html"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !menu->isVisible(); }, 5000));

    // A modal dialog of the program: the key reaches the field that has the focus.
    alAbrirseModal([this](QWidget* dialogo) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : dialogo, Qt::Key_F1);
        (void)QTest::qWaitFor([&] { return navegador_.urls.size() == 2; }, 5000);
        static_cast<QDialog*>(dialogo)->reject();
    });
    EXPECT_EQ(PedirNumero(120, 1), -1);
    EXPECT_EQ(paginaAbierta(2), pagina("en", "linea.html"));

    TFormColor colores(Qt::red, Qt::blue, &w);
    mostrar(colores);
    QTest::keyClick(&colores, Qt::Key_F1);
    EXPECT_EQ(paginaAbierta(3), pagina("en", "trayectorias.html"));
    w.close();
}

TEST_F(Help, ShiftF1IsAWindowHelpRequestAndOpensNoPage)
{
    TFormMain w;
    TFormColor colores(Qt::red, Qt::blue, &w);
    mostrar(colores);
    QString mensaje;
    leerMensaje(&mensaje);
    QTest::keyClick(&colores, Qt::Key_F1, Qt::ShiftModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !mensaje.isEmpty(); }, 5000));
    EXPECT_TRUE(mensaje.contains("Mensaje HELP_WM_HELP")) << mensaje.toStdString();
    EXPECT_TRUE(navegador_.urls.empty());
    colores.close();
}

TEST_F(Help, AMissingPageIsNamedToTheUserAndNothingOpens)
{
    const fs::path indice = pagina("en", "index.html");
    const fs::path apartado = raiz_ / "index.html";
    fs::rename(indice, apartado);
    TFormMain w;
    mostrar(w);
    QString mensaje;
    leerMensaje(&mensaje);
    w.findChild<QAction*>("actAyuda")->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !mensaje.isEmpty(); }, 5000));
    fs::rename(apartado, indice);
    EXPECT_TRUE(mensaje.contains(QString::fromStdString(Mensaje(820200, {indice.string()})))) << mensaje.toStdString();
    EXPECT_TRUE(navegador_.urls.empty());
    w.close();
}

} // namespace
