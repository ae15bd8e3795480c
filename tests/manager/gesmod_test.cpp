// The manager library as its callers use it: the real Gesmod.so loaded from a program folder, an export
// called with a hand-over file written before, the window driven while it is open, and what it leaves.
#include "VentanasPrueba.h"

#include "manager/TextosGestor.h"

#include "common/EntregaGestor.h"
#include "common/IniFile.h"
#include "common/NumerosMensaje.h"
#include "common/Paths.h"
#include "common/TextHelpers.h"
#include "common/Texts.h"
#include "pipeline/Biblioteca.h"
#include "project/TPRJ.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>
#include <QToolBar>

#include <unistd.h>

namespace fs = std::filesystem;
using namespace talvora;
using namespace talvora::prueba;

namespace {

class Gesmod : public ::testing::Test {
protected:
    void SetUp() override
    {
        PrepararAplicacion();
        dir_ = fs::temp_directory_path() / ("gesmod_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        // The program folder: the library and the texts; the user's TLV.ini chooses English.
        fs::create_directories(dir_ / "program");
        for (const char* fichero : {"Gesmod.so", "Language.sib"})
            fs::copy_file(fs::path(TALVORA_PROGRAM_DIR) / fichero, dir_ / "program" / fichero);
        fs::create_directories(dir_ / "run");
        fs::permissions(dir_ / "run", fs::perms::owner_all);
        ::setenv("TALVORA_PROGRAM_FOLDER", (dir_ / "program").c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", (dir_ / "run").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1);
        IniFile ini;
        ini.write("General", "Language", "2");
        ini.save(userSettingsFile("TLV.ini"));
        prj_ = ejemplo("Fresa/PlacaFresa");
        entrega_.control = "8050M";
        entrega_.programa = withExtension(prj_, ".nc").string();
        entrega_.titulo = prj_.string();
    }
    void TearDown() override
    {
        for (const char* variable : {"TALVORA_PROGRAM_FOLDER", "XDG_RUNTIME_DIR", "XDG_CONFIG_HOME"})
            ::unsetenv(variable);
        fs::remove_all(dir_);
    }

    fs::path ejemplo(const std::string& nombre)
    {
        const fs::path origen = fs::path(TALVORA_PROGRAM_DIR) / "Plantillas" / nombre;
        for (const char* ext : {".prj", ".nc", ".txt"})
            fs::copy_file(fs::path(origen).concat(ext), dir_ / origen.filename().concat(ext));
        return dir_ / origen.filename().concat(".prj");
    }

    // Writes the hand-over file, calls `exportacion` and lets `enVentana` work on the manager window.
    void llamar(const char* exportacion, std::function<void(QMainWindow*)> enVentana)
    {
        EscribirEntregaGestor(FicheroGestorPRJ(), entrega_);
        bool visto = false;
        CuandoSeAbra("FormGestor", [&](QWidget* w) {
            visto = true;
            enVentana(qobject_cast<QMainWindow*>(w));
        });
        LlamarFuncionDll(dir_ / "program" / "Gesmod.so", exportacion);
        EXPECT_TRUE(visto);
    }

    static QAction* accion(QWidget* w, const char* nombre) { return w->findChild<QAction*>(nombre); }

    fs::path dir_, prj_;
    EntregaGestor entrega_;
};

TEST_F(Gesmod, OpensModallyOverTheCallerWithItsCaptionAndSavingLeavesTheMarkerForTheCaller)
{
    QMainWindow anfitrion;
    anfitrion.show();
    anfitrion.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&anfitrion));
    const std::string antes = readFile(prj_);
    llamar("ShowGestor", [&](QMainWindow* w) {
        EXPECT_EQ(w->windowTitle().toStdString(), "Talvora - Project manager - " + prj_.string());
        EXPECT_EQ(w->parentWidget(), &anfitrion) << "the caller's window is the owner";
        EXPECT_EQ(w->windowModality(), Qt::ApplicationModal);
        EXPECT_TRUE(w->isMaximized());
        EXPECT_TRUE(w->findChild<QToolBar*>("ToolBar1")->isVisible());
        EXPECT_EQ(w->findChild<QWidget*>("PanelTeclas"), nullptr);
        QAction* guardar = accion(w, "actGuardar");
        ASSERT_TRUE(guardar->isEnabled());
        guardar->trigger();
        EXPECT_TRUE(fs::exists(withExtension(prj_, ".SYN"))) << "written by the save, not at closing";
        accion(w, "actSalir")->trigger();
    });
    EXPECT_EQ(readFile(withExtension(prj_, ".SYN")), "");
    EXPECT_TRUE(fs::exists(withExtension(prj_, ".stp")));
    TPRJ prj;
    prj.Cargar(prj_);
    EXPECT_EQ(readFile(prj_), prj.Texto()) << "the project as the shared model writes it";
    EXPECT_EQ(readFile(prj_), antes) << "the example is already in that form";
    const std::string log = readFile(withExtension(prj_, ".rec"));
    EXPECT_NE(log.find("FormGestor;   actGuardar"), std::string::npos) << log;

    // Leaving without saving leaves nothing for the caller.
    fs::remove(withExtension(prj_, ".SYN"));
    llamar("ShowGestor", [&](QMainWindow* w) { w->close(); });
    EXPECT_FALSE(fs::exists(withExtension(prj_, ".SYN")));
}

TEST_F(Gesmod, AHandOverWithoutAProjectOrWithAMissingOneOpensNothingAndSaysWhy)
{
    struct Caso {
        std::string programa;
        std::string mensaje;
    };
    for (const Caso& c :
         {Caso{"", Mensaje(gestor::texto::SinProyecto)},
          Caso{(dir_ / "Falta.nc").string(), Mensaje(msg::ProyectoNoExiste, {(dir_ / "Falta.prj").string()})}}) {
        SCOPED_TRACE(c.programa);
        entrega_.programa = c.programa;
        EscribirEntregaGestor(FicheroGestorPRJ(), entrega_);
        QString texto;
        CuandoSeAbra("FormMsg", [&](QWidget* m) {
            texto = TextoDe(m, "Fila1");
            m->findChild<QPushButton*>()->click();
        });
        LlamarFuncionDll(dir_ / "program" / "Gesmod.so", "ShowGestor");
        EXPECT_EQ(texto.toStdString(), c.mensaje);
    }
}

TEST_F(Gesmod, ConfigurationModeSavesTheManagersPermissionsOnlyThroughItsOwnExport)
{
    struct Caso {
        const char* exportacion;
        int modo;
        bool escrito;
    };
    const fs::path cf4 = withExtension(prj_, ".cf4");
    for (const Caso& c : {Caso{"ShowGestor", 0, false}, Caso{"ShowGestorParaGuardarCfg", 2, false},
                          Caso{"ShowGestorParaGuardarCfg", 0, true}}) {
        SCOPED_TRACE(::testing::Message() << c.exportacion << " " << c.modo);
        fs::remove(cf4);
        fs::remove(withExtension(prj_, ".SYN"));
        entrega_.modo = c.modo;
        llamar(c.exportacion, [&](QMainWindow* w) {
            QAction* guardar = accion(w, "actGuardar");
            if (c.modo == 0) {
                guardar->trigger();
                EXPECT_FALSE(fs::exists(withExtension(prj_, ".SYN"))) << "configuration mode saves no project";
                guardar->setEnabled(false); // the teacher switches the command off
            }
            w->close();
        });
        EXPECT_EQ(fs::exists(cf4), c.escrito);
    }

    // The saved file is what the next configuration call starts from.
    entrega_.modo = 0;
    const std::string guardado = readFile(withExtension(prj_, ".cf4"));
    llamar("ShowGestor", [&](QMainWindow* w) {
        EXPECT_FALSE(accion(w, "actGuardar")->isEnabled());
        EXPECT_TRUE(accion(w, "actSalir")->isEnabled());
        w->close();
    });
    EXPECT_NE(guardado.find("FormGestor"), std::string::npos);
}

TEST_F(Gesmod, TheProjectsPermissionsDemonstrationsAndTheSoftKeyEntryModes)
{
    // A teacher's permission file switches saving off.
    writeFileAtomically(withExtension(prj_, ".cfg"),
                        "Talvora;            FormGestor;         actGuardar;         Enabled;            0;    "
                        "              200;                 \r\n");
    llamar("ShowGestor", [&](QMainWindow* w) {
        EXPECT_FALSE(accion(w, "actGuardar")->isEnabled());
        w->close();
    });
    fs::remove(withExtension(prj_, ".cfg"));

    entrega_.demostracion = true;
    llamar("ShowGestor", [&](QMainWindow* w) {
        EXPECT_FALSE(accion(w, "actGuardar")->isEnabled()) << "a demonstration is never saved";
        w->close();
    });
    entrega_.demostracion = false;

    entrega_.modoEntrada = 2;
    llamar("ShowGestor", [&](QMainWindow* w) {
        EXPECT_EQ(w->windowTitle().toStdString(), "Project manager - " + prj_.string());
        EXPECT_FALSE(w->findChild<QToolBar*>("ToolBar1")->isVisible());
        ASSERT_NE(w->findChild<QWidget*>("PanelTeclas"), nullptr);
        EXPECT_TRUE(w->findChild<QWidget*>("PanelTeclas")->isVisible());
        w->findChild<QPushButton*>("BtnF1")->click();
        EXPECT_TRUE(fs::exists(withExtension(prj_, ".SYN")));
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        QTest::keyClick(w, Qt::Key_Escape);
        if (w->isVisible()) {
            ADD_FAILURE() << "Esc did not leave";
            w->close();
        }
    });
}

} // namespace
