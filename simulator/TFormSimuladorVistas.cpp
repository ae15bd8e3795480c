// The simulation window's view commands: how many views, orientation, zoom, overlays, the engine's
// tools and dialogs, and the numeric view.
#include "PanelNumerico.h"
#include "TFormColor.h"
#include "TFormSimulador.h"
#include "TWindowPanel.h"

#include "common/IniFile.h"
#include "common/Paths.h"
#include "engine/PdrApi.h"
#include "project/TPRJ.h"
#include "widgets/ColorEntero.h"
#include "widgets/TFormMsg.h"

namespace talvora {

// Each view command here first checks vistasQuietas(), then acts on the active panel through
// grafico_ or on the engine through motor_. Most commands emit vistasCambiadas even when they did
// nothing, so listeners read back the real state. The form keeps the on/off flags of the engine
// tools (axes, light, section plane, inspection). A tool can be turned off at any time, but turned
// on only while the views are quiet. eventoDelMotor clears a flag when the engine closes a tool
// itself, and path colours are kept as integers converted through ColorDeEntero and EnteroDeColor.
QColor TFormSimulador::colorTeorica() const { return ColorDeEntero(colorT_); }

QColor TFormSimulador::colorReal() const { return ColorDeEntero(colorR_); }

bool TFormSimulador::vistasQuietas() const
{
    // All three conditions must hold. Every command below that uses grafico_->activa(), except
    // eventoDelMotor, passes through this check first, so at least one view has been created.
    return !ocupado() && grafico_->creadas() > 0 && controlador_->estado() != EstadoSesion::Reproduciendo;
}

std::intptr_t TFormSimulador::ventanaMotor() const
{
    // The engine receives the top-level window as its widget pointer cast to an integer; every
    // tool and dialog call below passes this value.
    return reinterpret_cast<std::intptr_t>(static_cast<QWidget*>(window()));
}

void TFormSimulador::MostrarVistas(int n)
{
    // While the numeric view is shown the count of views is left alone, and unlike most commands
    // no signal is emitted.
    if (!vistasQuietas() || numerica_) return;
    grafico_->MostrarVistas(n);
    emit vistasCambiadas();
}

void TFormSimulador::VistaNumerica(bool mostrar)
{
    // The signal still goes out when the request is refused or changes nothing, so listeners can
    // read back the unchanged state.
    if (!vistasQuietas() || mostrar == numerica_) {
        emit vistasCambiadas();
        return;
    }
    numerica_ = mostrar;
    // Entering the numeric view turns off both overlays of every view: first the real one (true),
    // then the theoretical one (false). Panel indices run from 1 to creadas() inclusive. Leaving
    // the numeric view does not turn them back on.
    if (mostrar)
        for (int i = 1; i <= grafico_->creadas(); ++i) {
            grafico_->panel(i)->MostrarTrayectoria(true, false);
            grafico_->panel(i)->MostrarTrayectoria(false, false);
        }
    // The graphic area and the numeric panel swap visibility, so only one is shown at a time.
    grafico_->setVisible(!mostrar);
    numerico_->setVisible(mostrar);
    emit vistasCambiadas();
}

void TFormSimulador::FijarPlano(Plano plano)
{
    if (!vistasQuietas()) return;
    grafico_->activa()->FijarPlano(plano);
    emit vistasCambiadas();
}

void TFormSimulador::Acercar()
{
    if (vistasQuietas()) grafico_->activa()->Acercar();
}

void TFormSimulador::Alejar()
{
    if (vistasQuietas()) grafico_->activa()->Alejar();
}

void TFormSimulador::ZoomVentana()
{
    if (vistasQuietas()) grafico_->activa()->ZoomVentana();
}

void TFormSimulador::ZoomInicial()
{
    if (vistasQuietas()) grafico_->activa()->ZoomInicial();
}

void TFormSimulador::MostrarTrayectoria(bool real, bool mostrar)
{
    // Overlay changes are ignored in the numeric view, but the signal is still sent.
    if (vistasQuietas() && !numerica_) grafico_->activa()->MostrarTrayectoria(real, mostrar);
    emit vistasCambiadas();
}

void TFormSimulador::Seccion34(bool activa)
{
    if (vistasQuietas()) grafico_->activa()->FijarSeccion(activa);
    emit vistasCambiadas();
}

void TFormSimulador::Transparente(bool activo)
{
    if (vistasQuietas()) grafico_->activa()->FijarTransparente(activo);
    emit vistasCambiadas();
}

void TFormSimulador::Portaherramientas(bool visible)
{
    if (vistasQuietas()) {
        // The flag only changes when the call reaches the engine; this engine call takes no view
        // argument, and the graphic area is then repainted.
        portaherramientas_ = visible;
        motor_->VerPortaherramientas(visible);
        grafico_->Repintar();
    }
    emit vistasCambiadas();
}

void TFormSimulador::Ejes(bool activos)
{
    // Turning a tool off skips the quiet check, so herramientasFuera can close tools even while
    // busy or playing.
    if (vistasQuietas() || !activos) {
        ejes_ = activos;
        motor_->Ejes(activos, ventanaMotor());
    }
    emit vistasCambiadas();
}

void TFormSimulador::Luz(bool activa)
{
    if (vistasQuietas() || !activa) {
        luz_ = activa;
        motor_->Luz(activa, ventanaMotor());
    }
    emit vistasCambiadas();
}

void TFormSimulador::PlanoSeccion(bool activo)
{
    if (vistasQuietas() || !activo) {
        planoSeccion_ = activo;
        motor_->PlanoSeccion(vista(), activo, ventanaMotor());
    }
    emit vistasCambiadas();
}

void TFormSimulador::Inspeccion(bool activa)
{
    if (vistasQuietas() || !activa) {
        inspeccion_ = activa;
        motor_->Inspeccion(vista(), activa, ventanaMotor());
    }
    emit vistasCambiadas();
}

// With todas false only the axes and light tools are closed; the section plane and inspection
// tools stay open. Each close goes through the setter, so each one emits vistasCambiadas.
void TFormSimulador::herramientasFuera(bool todas)
{
    if (ejes_) Ejes(false);
    if (luz_) Luz(false);
    if (!todas) return;
    if (planoSeccion_) PlanoSeccion(false);
    if (inspeccion_) Inspeccion(false);
}

// The engine closed a tool on its own, so only the flag is updated and the engine is not called
// back. Unknown events return without a signal.
void TFormSimulador::eventoDelMotor(int evento)
{
    switch (evento) {
    case pdr::event::AxesToolClosed: ejes_ = false; break;
    case pdr::event::LightToolClosed:
        luz_ = false;
        // After the light tool closes, the active panel rereads its zoom from the engine, if a
        // panel exists.
        if (TWindowPanel* activa = grafico_->activa()) activa->ReleerZoom();
        break;
    case pdr::event::SectionPlaneToolClosed: planoSeccion_ = false; break;
    case pdr::event::InspectionToolClosed: inspeccion_ = false; break;
    default: return;
    }
    emit vistasCambiadas();
}

void TFormSimulador::ColoresTrayectoria()
{
    // This check is weaker than vistasQuietas(): the colour dialog also opens when no view has
    // been created yet.
    if (ocupado() || controlador_->estado() == EstadoSesion::Reproduciendo) return;
    TFormColor dialogo(colorTeorica(), colorReal(), this);
    // If the dialog is cancelled, both colours stay as they were.
    if (dialogo.exec() != QDialog::Accepted) return;
    colorT_ = EnteroDeColor(dialogo.teorica());
    colorR_ = EnteroDeColor(dialogo.real());
    // Per TWindowPanel::FijarColores, only points drawn from now on take the new colours.
    grafico_->FijarColores(colorTeorica(), colorReal());
}

void TFormSimulador::ColoresHerramientas()
{
    if (!vistasQuietas()) return;
    // If the engine reports false, nothing is written to the project.
    if (!motor_->ColoresHerramientas(vista(), ventanaMotor())) return;
    // The engine wrote the colours into the set-up file; the project keeps them for the next opening.
    try {
        // The project file is loaded, takes the colours from the set-up file, and is saved again.
        // Any std::exception is shown to the user and stops here.
        const std::filesystem::path proyecto = controlador_->proyecto();
        TPRJ prj;
        prj.Cargar(proyecto);
        prj.LeerColoresSetup(proyecto);
        prj.Guardar(proyecto);
    } catch (const std::exception& error) {
        MostrarExcepcion(error);
    }
}

void TFormSimulador::ColorFondo()
{
    if (vistasQuietas()) motor_->ColorFondo(ventanaMotor());
}

void TFormSimulador::VerErrores()
{
    if (vistasQuietas()) motor_->ListaErrores(ventanaMotor());
}

} // namespace talvora
