/*
 * Runs the manager's exports in-process for the tests. entregar copies a bundled example and keeps
 * its hand-over in entrega_. llamar then writes that hand-over, arms a handler for the FormGestor
 * window, calls the export from the program folder's Gesmod.so and expects the handler to have
 * run.
 */
#include "gesmod_fixture.h"

#include "VentanasPrueba.h"
#include "ejemplo_gestor.h"

#include "pipeline/Biblioteca.h"

#include <QAction>
#include <QMainWindow>

namespace fs = std::filesystem;
using namespace talvora;

GesmodFixture::GesmodFixture(std::string nombre, std::vector<std::string> delPrograma)
    : GestorFixture(std::move(nombre), std::move(delPrograma))
{
}

void GesmodFixture::SetUp()
{
    prueba::PrepararAplicacion();
    GestorFixture::SetUp();
}

fs::path GesmodFixture::entregar(const std::string& nombre)
{
    const fs::path prj = ejemplo(nombre);
    entrega_ = prueba::EntregaDe(prj);
    return prj;
}

void GesmodFixture::llamar(const char* exportacion, std::function<void(QMainWindow*)> enVentana)
{
    EscribirEntregaGestor(FicheroGestorPRJ(), entrega_);
    bool visto = false;
    // visto is set only when the manager window actually opens, so an export that opens nothing
    // fails the check after the call.
    prueba::CuandoSeAbra("FormGestor", [&](QWidget* w) {
        visto = true;
        enVentana(qobject_cast<QMainWindow*>(w));
    });
    LlamarFuncionDll(programa() / "Gesmod.so", exportacion);
    EXPECT_TRUE(visto);
}

QAction* GesmodFixture::accion(QWidget* w, const char* nombre) { return w->findChild<QAction*>(nombre); }
