/*
 * Tests how per-form component settings are applied from semicolon-separated configuration files
 * onto a Qt main window, how a form is reset, and how its state is saved. A fixture builds a
 * TFormMain with two buttons, an action shown both by a tool button and in a menu, and a menu
 * item. It points TALVORA_PROGRAM_FOLDER at a temporary folder and disables a few components so
 * that changes show. Each test writes a file with Fichero, calls AplicarConfiguracion on a form
 * and checks the enabled, visible and Tag properties that result. Restringir and EsperarReinicio
 * bracket the cases where a reset is expected, and the last test saves a form with
 * GuardarConfiguracion and applies the copy to a fresh form.
 */
#include "VentanasPrueba.h"
#include "common/LineaConfiguracion.h"
#include "widgets/AplicarConfiguracion.h"

#include <QAction>
#include <QDialog>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace talvora {

// A small main window with the kinds of component the configuration files address.
class TFormMain : public QMainWindow {
    Q_OBJECT
public:
    // Every component gets an object name because configuration lines find components by that
    // name. actEditor starts with Tag 7, so an applied value or a reset to 1 can be told from its
    // starting value.
    TFormMain()
    {
        auto* centro = new QWidget(this);
        centro->setObjectName("PanelCentro");
        setCentralWidget(centro);
        botonA = new QPushButton("A", centro);
        botonA->setObjectName("BotonA");
        botonB = new QPushButton("B", centro);
        botonB->setObjectName("BotonB");
        actEditor = new QAction("Editor", this);
        actEditor->setObjectName("actEditor");
        actEditor->setProperty("Tag", 7);
        rapido = new QToolButton(centro);
        rapido->setObjectName("SpeedEditor");
        // With setDefaultAction the tool button follows actEditor's enabled state, so a line for
        // actEditor also disables SpeedEditor although no line names it.
        rapido->setDefaultAction(actEditor);
        menu = menuBar()->addMenu("Ver");
        menu->setObjectName("mnuVer");
        // The same action lives in both the menu and the tool button, while miSuelto belongs only
        // to the menu; the reset checks rely on this split.
        menu->addAction(actEditor);
        miSuelto = menu->addAction("Suelto");
        miSuelto->setObjectName("miSuelto");
    }

    QPushButton* botonA;
    QPushButton* botonB;
    QAction* actEditor;
    QToolButton* rapido;
    QMenu* menu;
    QAction* miSuelto;
};

// A form shown inside another, as the simulation window inside the main window.
class TFormIncrustado : public QWidget {
    Q_OBJECT
public:
    // Its class name gives it a form name of its own, "FormIncrustado", so lines for it are kept
    // apart from the main form's lines.
    explicit TFormIncrustado(QWidget* parent) : QWidget(parent)
    {
        boton = new QPushButton("Sim", this);
        boton->setObjectName("BotonIncrustado");
    }
    QPushButton* boton;
};

} // namespace talvora

using namespace talvora;
using namespace talvora::prueba;

namespace {

// Each test gets a fresh temporary folder and a fresh form; the folder and any files written into
// it go away with dir_ after the test.
class Configuration : public ::testing::Test {
protected:
    // Runs once, before the first fixture of the suite is built, so it comes before every form_ is
    // constructed.
    static void SetUpTestSuite() { PrepararAplicacion(); }
    void SetUp() override
    {
        // If the temporary folder could not be made, the test stops here, before its path is put
        // into the environment.
        ASSERT_TRUE(dir_.isValid());
        // The program folder holds the program's own configuration file when a test writes one.
        setenv("TALVORA_PROGRAM_FOLDER", dir_.path().toUtf8().constData(), 1);
        // BotonB, the menu and miSuelto start disabled: a line that enables BotonB then shows, and
        // EsperarReinicio can check that the menu and its item were left disabled.
        form_.botonB->setEnabled(false);
        form_.menu->setEnabled(false);
        form_.miSuelto->setEnabled(false);
    }
    // Removing the variable keeps this test's folder, which is deleted with dir_, from being used
    // by later tests.
    void TearDown() override { unsetenv("TALVORA_PROGRAM_FOLDER"); }

    // Writes contenido in binary mode so the test chooses the line ends ("\r\n", "\n" or none). A
    // file with the same name is overwritten, which the tests that write "P.cfg" twice rely on.
    // The temporary stream is closed at the end of the statement, before the path is returned.
    fs::path Fichero(const std::string& nombre, const std::string& contenido)
    {
        const fs::path fichero = fs::path(dir_.path().toStdString()) / nombre;
        std::ofstream(fichero, std::ios::binary) << contenido;
        return fichero;
    }
    // Disables every component and gives it Tag 0, so that a reset shows.
    void Restringir()
    {
        // Only BotonA, BotonB and actEditor are touched. The generic "enabled" and "Tag"
        // properties let the widgets and the action share one loop.
        for (QObject* componente : std::initializer_list<QObject*>{form_.botonA, form_.botonB, form_.actEditor}) {
            componente->setProperty("enabled", false);
            componente->setProperty("Tag", 0);
        }
    }
    // After a reset each of the three components is expected to be enabled and to have Tag 1.
    void EsperarReinicio()
    {
        for (QObject* componente : std::initializer_list<QObject*>{form_.botonA, form_.botonB, form_.actEditor}) {
            EXPECT_TRUE(componente->property("enabled").toBool()) << componente->objectName().toStdString();
            EXPECT_EQ(componente->property("Tag"), QVariant(1)) << componente->objectName().toStdString();
        }
        // Menus and their own items keep their state; the speed button follows its action.
        EXPECT_FALSE(form_.menu->isEnabled());
        EXPECT_FALSE(form_.miSuelto->isEnabled());
        // No Tag property is expected on the speed button itself, while its enabled state follows
        // the now enabled actEditor.
        EXPECT_FALSE(form_.rapido->property("Tag").isValid());
        EXPECT_TRUE(form_.rapido->isEnabled());
    }

    QTemporaryDir dir_;
    TFormMain form_;
};

// "TFormMain" inside namespace talvora gives "FormMain". QWidget has no leading T and keeps its
// name.
TEST_F(Configuration, FormNameIsTheClassNameWithoutNamespaceAndLeadingT)
{
    EXPECT_EQ(NombreFormulario(&form_), "FormMain");
    QWidget sinT;
    EXPECT_EQ(NombreFormulario(&sinT), "QWidget");
}

// Traced line by line. Padded fields still match, so BotonA gets Enabled 0 and Tag 0. "botonb"
// matches BotonB regardless of case and sets Tag 2, which enables it. The FormEditor line and the
// line naming Inexistente change nothing. The unknown property "Propiedad" leaves BotonA's Tag at
// 0. The last line has no line end and still applies. PermitidoPorTag is false for Tag 0 and true
// for Tag 2 or no Tag.
TEST_F(Configuration, LinesForTheFormSetPropertyAndTag)
{
    const fs::path cfg = Fichero(
        "P.cfg",
        "Talvora;            FormMain;           BotonA;             Enabled;            0;                  200;\r\n"
        "Talvora;FormMain;botonb;Enabled;2;200\r\n"
        "Talvora;FormEditor;actEditor;Enabled;1;200\r\n"
        "Talvora;FormMain;Inexistente;Enabled;0;200\r\n"
        "Talvora;FormMain;BotonA;Propiedad;1;200\r\n"
        "Talvora;FormMain;actEditor;Enabled;0;200");
    AplicarConfiguracion(&form_, cfg);
    EXPECT_FALSE(form_.botonA->isEnabled());
    EXPECT_EQ(form_.botonA->property("Tag"), QVariant(0));
    EXPECT_FALSE(PermitidoPorTag(form_.botonA));
    EXPECT_TRUE(form_.botonB->isEnabled());
    EXPECT_EQ(form_.botonB->property("Tag"), QVariant(2));
    EXPECT_TRUE(PermitidoPorTag(form_.botonB));
    // The action, on the last line without a line end, and the speed button that shows it.
    EXPECT_FALSE(form_.actEditor->isEnabled());
    EXPECT_EQ(form_.actEditor->property("Tag"), QVariant(0));
    EXPECT_FALSE(PermitidoPorTag(form_.actEditor));
    EXPECT_FALSE(form_.rapido->isEnabled());
    // A component no line names keeps its state; without a Tag it is permitted.
    EXPECT_FALSE(form_.menu->isEnabled());
    EXPECT_TRUE(PermitidoPorTag(form_.menu));
}

TEST_F(Configuration, VisibleLinesShowAndHide)
{
    // The form is shown so that isVisible can report true; a widget in a hidden window never
    // counts as visible.
    form_.show();
    AplicarConfiguracion(&form_, Fichero("P.cfg", "Talvora;FormMain;BotonA;Visible;0;200\n"));
    EXPECT_FALSE(form_.botonA->isVisible());
    EXPECT_EQ(form_.botonA->property("Tag"), QVariant(0));
    // Rewriting P.cfg with Visible 3 shows the button again, so the second file replaces what the
    // first one set.
    AplicarConfiguracion(&form_, Fichero("P.cfg", "Talvora;FormMain;BotonA;Visible;3;200\n"));
    EXPECT_TRUE(form_.botonA->isVisible());
}

// Every line in the file is for FormEditor, so the file has no line for FormMain, and that alone
// resets the form.
TEST_F(Configuration, FileWithoutLinesForTheFormResetsIt)
{
    Restringir();
    AplicarConfiguracion(&form_, Fichero("P.cfg", "Talvora;FormEditor;BotonA;Enabled;0;200\n"
                                                  "Talvora;FormEditor;actEditor;Enabled;0;200\n"));
    EsperarReinicio();
}

// A named file that does not exist falls back to "<program name>.cfg" in TALVORA_PROGRAM_FOLDER.
// Its single line then disables BotonA with Tag 0.
TEST_F(Configuration, MissingFileFallsBackToTheProgramsOwnFile)
{
    // The program is the test program itself: its file is <program name>.cfg in the program folder.
    const std::string programa = "widgets_tests";
    Fichero(programa + ".cfg", "Talvora;FormMain;BotonA;Enabled;0;200\n");
    EXPECT_EQ(ConfiguracionPrograma(), fs::path(dir_.path().toStdString()) / (programa + ".cfg"));
    AplicarConfiguracion(&form_, fs::path(dir_.path().toStdString()) / "NoExiste.cfg");
    EXPECT_FALSE(form_.botonA->isEnabled());
    EXPECT_EQ(form_.botonA->property("Tag"), QVariant(0));

    // Neither file: reset.
    fs::remove(ConfiguracionPrograma());
    Restringir();
    AplicarConfiguracion(&form_, fs::path(dir_.path().toStdString()) / "NoExiste.cfg");
    EsperarReinicio();
    Restringir();
    AplicarConfiguracion(&form_, {});
    EsperarReinicio();
}

// The outer form's lines skip components that belong to an inner form (TFormIncrustado) or to a
// child QDialog, even when they name those components. The FormIncrustado line is also ignored
// while form_ is being configured.
TEST_F(Configuration, FormsAndDialogsInsideTheFormKeepTheirOwnComponents)
{
    auto* incrustado = new TFormIncrustado(form_.centralWidget());
    incrustado->boton->setEnabled(false);
    auto* dialogo = new QDialog(&form_);
    auto* botonDialogo = new QPushButton("D", dialogo);
    botonDialogo->setObjectName("BotonDialogo");
    botonDialogo->setEnabled(false);

    AplicarConfiguracion(&form_, Fichero("P.cfg", "Talvora;FormMain;BotonIncrustado;Enabled;1;200\n"
                                                  "Talvora;FormMain;BotonDialogo;Enabled;1;200\n"
                                                  "Talvora;FormMain;BotonA;Enabled;0;200\n"
                                                  "Talvora;FormIncrustado;BotonIncrustado;Enabled;2;200\n"));
    EXPECT_FALSE(form_.botonA->isEnabled());
    EXPECT_FALSE(incrustado->boton->isEnabled());
    EXPECT_FALSE(botonDialogo->isEnabled());

    // A reset of the outer form leaves them as they are, too.
    AplicarConfiguracion(&form_, {});
    EXPECT_TRUE(form_.botonA->isEnabled());
    EXPECT_FALSE(incrustado->boton->isEnabled());
    EXPECT_FALSE(botonDialogo->isEnabled());

    // The inner form takes its own lines.
    AplicarConfiguracion(incrustado, Fichero("P.cfg", "Talvora;FormIncrustado;BotonIncrustado;Enabled;2;200\n"));
    EXPECT_TRUE(incrustado->boton->isEnabled());
    EXPECT_EQ(incrustado->boton->property("Tag"), QVariant(2));
}

// The saved values come from each component's own state, not from the state it shows: BotonB is
// saved as enabled although the disabled panel makes isEnabled false.
TEST_F(Configuration, SavedStateIsAppliedBackToANewForm)
{
    form_.show();
    form_.botonA->setEnabled(false);
    form_.actEditor->setEnabled(false);
    form_.botonB->setEnabled(true);
    form_.botonB->hide();
    // The panel's state is its own: BotonA and BotonB keep theirs, although they show the panel's.
    form_.centralWidget()->setEnabled(false);
    const fs::path copia = fs::path(dir_.path().toStdString()) / "P.cf1";
    // Only the listed properties, Enabled and Visible, are written to P.cf1.
    GuardarConfiguracion(&form_, copia, {"Enabled", "Visible"});

    // Only the lines whose form name is FormMain are read back.
    const std::vector<LineaConfiguracion> lineas = LeerFicheroConfiguracion(copia, "FormMain");
    // Returns -1 when no line names the component and property, which is how the test tells that a
    // component was not written.
    auto valor = [&lineas](const std::string& componente, const std::string& propiedad) {
        for (const LineaConfiguracion& linea : lineas)
            if (linea.componente == componente && linea.propiedad == propiedad) return linea.valor;
        return -1;
    };
    EXPECT_EQ(valor("BotonA", "Enabled"), 0);
    EXPECT_EQ(valor("BotonB", "Enabled"), 1);
    EXPECT_EQ(valor("BotonB", "Visible"), 0);
    EXPECT_EQ(valor("BotonA", "Visible"), 1);
    EXPECT_EQ(valor("PanelCentro", "Enabled"), 0);
    EXPECT_EQ(valor("actEditor", "Enabled"), 0);
    EXPECT_EQ(valor("actEditor", "Visible"), 1);
    // Menus, their items and the speed button that shows an action are not written.
    for (const char* fuera : {"mnuVer", "miSuelto", "SpeedEditor"}) EXPECT_EQ(valor(fuera, "Enabled"), -1) << fuera;

    TFormMain otro;
    otro.show();
    AplicarConfiguracion(&otro, copia);
    // isEnabledTo(centralWidget) looks only at the button's own flag and ignores the panel, which
    // the file has also disabled.
    EXPECT_FALSE(otro.botonA->isEnabledTo(otro.centralWidget()));
    EXPECT_TRUE(otro.botonB->isEnabledTo(otro.centralWidget()));
    // isHidden checks that the button was hidden explicitly, whatever the window's own visibility.
    EXPECT_TRUE(otro.botonB->isHidden());
    EXPECT_FALSE(otro.centralWidget()->isEnabled());
    EXPECT_FALSE(otro.actEditor->isEnabled());
    EXPECT_FALSE(PermitidoPorTag(otro.actEditor));
}

} // namespace

#include "configuration_test.moc"
