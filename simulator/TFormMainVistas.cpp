// The main window's view commands: each calls the simulation window, whose views then tell what the
// checked commands show.
#include "TFormMain.h"
#include "TFormSimulador.h"
#include "TWindowPanel.h"

#include <QAction>

namespace talvora {

void TFormMain::ConectarVistas()
{
    // Every view command goes through this wrapper: the click is logged, the simulation window is
    // called with the action's checked state, and then SincronizarVistas sets the checks from what
    // the window reports, not from the click alone.
    auto orden = [this](const char* nombre, std::function<void(bool)> hacer) {
        QAction* accion = acciones_[nombre];
        connect(accion, &QAction::triggered, this, [this, accion, hacer = std::move(hacer)](bool marcada) {
            Registrar(accion);
            hacer(marcada);
            SincronizarVistas();
        });
    };
    // The simulation window's pointer is captured by value, so each command calls the window that
    // was current at connection time.
    TFormSimulador* s = simulador_;
    // For n = 3 this connects "actVista3" to MostrarVistas(3); the temporary string's c_str stays
    // valid while orden runs, since it lives to the end of the full expression.
    for (int n = 1; n <= 4; ++n) orden(("actVista" + std::to_string(n)).c_str(), [s, n](bool) { s->MostrarVistas(n); });
    orden("actVistaNumerica", [s](bool marcada) { s->VistaNumerica(marcada); });
    orden("actAxis", [s](bool marcada) { s->Ejes(marcada); });
    orden("actLight", [s](bool marcada) { s->Luz(marcada); });
    orden("actZoomMas", [s](bool) { s->Acercar(); });
    orden("actZoomMenos", [s](bool) { s->Alejar(); });
    orden("actZoomVentana", [s](bool) { s->ZoomVentana(); });
    orden("actZoomInicial", [s](bool) { s->ZoomInicial(); });
    orden("actAxis3D", [s](bool) { s->FijarPlano(Plano::Libre); });
    orden("actAxisXY", [s](bool) { s->FijarPlano(Plano::XY); });
    orden("actAxisXZ", [s](bool) { s->FijarPlano(Plano::XZ); });
    orden("actAxisYZ", [s](bool) { s->FijarPlano(Plano::YZ); });
    // The first argument selects which trajectory the checked state applies to: true for actTryR,
    // false for actTryT.
    orden("actTryR", [s](bool marcada) { s->MostrarTrayectoria(true, marcada); });
    orden("actTryT", [s](bool marcada) { s->MostrarTrayectoria(false, marcada); });
    orden("actSeccion34", [s](bool marcada) { s->Seccion34(marcada); });
    orden("actSeccionPlano", [s](bool marcada) { s->PlanoSeccion(marcada); });
    orden("actTransparente", [s](bool marcada) { s->Transparente(marcada); });
    orden("actPorta", [s](bool marcada) { s->Portaherramientas(marcada); });
    orden("actInspeccion", [s](bool marcada) { s->Inspeccion(marcada); });
    orden("actColorTRY", [s](bool) { s->ColoresTrayectoria(); });
    orden("actColorHerramientas", [s](bool) { s->ColoresHerramientas(); });
    orden("actColorFondo", [s](bool) { s->ColorFondo(); });
    orden("actVerErrores", [s](bool) { s->VerErrores(); });
    // Changes announced by the simulation window itself also resynchronise the checks, not only
    // those made through these commands.
    connect(simulador_, &TFormSimulador::vistasCambiadas, this, &TFormMain::SincronizarVistas);
}

void TFormMain::SincronizarVistas()
{
    // The first six checks follow the simulation window's own settings; the rest follow the active
    // panel and are all cleared when no panel is active.
    const TWindowPanel* activa = simulador_->areaGrafica()->activa();
    const auto marcar = [this](const char* nombre, bool marcada) { acciones_[nombre]->setChecked(marcada); };
    marcar("actVistaNumerica", simulador_->vistaNumerica());
    marcar("actAxis", simulador_->ejes());
    marcar("actLight", simulador_->luz());
    marcar("actSeccionPlano", simulador_->planoSeccion());
    marcar("actInspeccion", simulador_->inspeccion());
    marcar("actPorta", simulador_->portaherramientas());
    marcar("actTryR", activa && activa->TrayecR());
    marcar("actTryT", activa && activa->TrayecT());
    marcar("actSeccion34", activa && activa->seccion());
    marcar("actTransparente", activa && activa->transparente());
    marcar("actAxis3D", activa && activa->MuestraPlano(Plano::Libre));
    marcar("actAxisXY", activa && activa->MuestraPlano(Plano::XY));
    marcar("actAxisXZ", activa && activa->MuestraPlano(Plano::XZ));
    marcar("actAxisYZ", activa && activa->MuestraPlano(Plano::YZ));
    // Runs after the checks are set, so the enabled state of the commands is refreshed from the
    // new state.
    ActualizarAcciones();
}

} // namespace talvora
