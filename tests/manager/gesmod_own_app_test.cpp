// The manager library called by a program without a window system of its own (as Gestor calls it): the
// library makes the application for the call. And the Gestor program's refusals.
#include "gestor_fixture.h"

#include "common/EntregaGestor.h"
#include "common/IniFile.h"
#include "common/Paths.h"
#include "common/TextHelpers.h"
#include "pipeline/Biblioteca.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\nleak:libfontconfig.so\n"; }

namespace fs = std::filesystem;
using namespace talvora;

namespace {

bool gGuardado = false;

// Runs when the library makes its application: saves and leaves as soon as the manager is up.
void AlCrearseLaAplicacion()
{
    auto* vigia = new QTimer;
    QObject::connect(vigia, &QTimer::timeout, [vigia] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || w->objectName() != "FormGestor") return;
        vigia->stop();
        vigia->deleteLater();
        w->findChild<QAction*>("actGuardar")->trigger();
        gGuardado = true;
        w->close();
    });
    vigia->start(10);
}

struct Salida {
    int estado;
    std::string texto;
};

Salida ejecutar(const std::string& orden)
{
    Salida s{-1, {}};
    FILE* tubo = ::popen((orden + " 2>&1").c_str(), "r");
    char bloque[256];
    while (size_t n = std::fread(bloque, 1, sizeof bloque, tubo)) s.texto.append(bloque, n);
    const int estado = ::pclose(tubo);
    s.estado = WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
    return s;
}

class SinAplicacion : public GestorFixture {
protected:
    SinAplicacion() : GestorFixture("gesmod_app_") {}
    void SetUp() override
    {
        GestorFixture::SetUp();
        ejemplo("Torno/EjeTorno");
    }
};

TEST_F(SinAplicacion, TheLibraryMakesItsOwnApplicationForTheCall)
{
    // The installed controls too: a machine without its control is not saved.
    for (const char* fichero : {"Gesmod.so", "Language.sib", "CONTROLS"})
        fs::copy(fs::path(TALVORA_PROGRAM_DIR) / fichero, programa() / fichero, fs::copy_options::recursive);
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    qAddPreRoutine(AlCrearseLaAplicacion);
    EntregaGestor e;
    e.programa = (dir_ / "EjeTorno.nc").string();
    EscribirEntregaGestor(FicheroGestorPRJ(), e);
    LlamarFuncionDll(programa() / "Gesmod.so", "ShowGestor");
    EXPECT_TRUE(gGuardado);
    EXPECT_TRUE(fs::exists(dir_ / "EjeTorno.SYN"));
    EXPECT_EQ(QCoreApplication::instance(), nullptr) << "the call's application is gone with the call";
}

TEST_F(SinAplicacion, TheGestorProgramRefusesABadCommandLineAndNamesAMissingLibrary)
{
    const std::string gestor = (fs::path(TALVORA_PROGRAM_DIR) / "Gestor").string();
    const Salida uso = ejecutar(gestor + " --pagina");
    EXPECT_EQ(uso.estado, 2);
    EXPECT_NE(uso.texto.find("usage: Gestor"), std::string::npos) << uso.texto;

    // The program folder named here has no library.
    const Salida falta = ejecutar(gestor + " " + (dir_ / "EjeTorno.prj").string());
    EXPECT_EQ(falta.estado, 1);
    EXPECT_NE(falta.texto.find("DLL no encontrada: " + (programa() / "Gesmod.so").string()), std::string::npos)
        << falta.texto;
    const EntregaGestor escrita = LeerEntregaGestor(FicheroGestorPRJ());
    EXPECT_EQ(escrita.control, "FANUC16IT") << "the hand-over was written before the call";
    EXPECT_EQ(escrita.programa, (dir_ / "EjeTorno.nc").string());
}

} // namespace
