/*
 * Drives one simulation session as a state machine. Each public command first checks the current
 * state and the running-command flag and refuses with a message naming the command and the state,
 * then hands the work to SesionSimulacion and moves estado_ through cambiar. Opening and
 * rebuilding follow one pattern: mark a command as running, go to Abriendo, rearm the wait, turn
 * numbered and other errors into a Fallo answer, then end in Cargado when the session holds a job,
 * or unload, release the project lock and end in SinProyecto. Commands that arrive while another
 * runs (from an observer's event loop) become requests: a close during opening cancels it, and
 * stop or abort are passed to the session.
 */
#include "ControladorSesion.h"

#include "ProgramFilter.h"

#include "common/Errors.h"
#include "common/NumerosMensaje.h"
#include "common/Paths.h"
#include "common/TextHelpers.h"
#include "common/Texts.h"
#include "project/TPRJ.h"

namespace fs = std::filesystem;

namespace talvora {
namespace {

// The text of a state is the message numbered EstadoSinProyecto plus the enum's ordinal, so the
// state messages must be numbered consecutively in the enum's order.
int TextoEstado(EstadoSesion estado) { return msg::EstadoSinProyecto + static_cast<int>(estado); }

// Marks a command as running, so that a command given from inside it (an observer that lets the
// window's events run) is taken as a request or refused.
class EnOrden {
public:
    explicit EnOrden(bool& bandera) : bandera_(bandera) { bandera_ = true; }
    // The flag is cleared on every exit from the scope, including the early returns in abrir, so
    // no later command is refused because of a stale flag.
    ~EnOrden() { bandera_ = false; }
    EnOrden(const EnOrden&) = delete;
    EnOrden& operator=(const EnOrden&) = delete;

private:
    bool& bandera_;
};

} // namespace

// sesion_ receives espera_, which is only valid because espera_ is declared before sesion_ in the
// class; reordering these members would pass it an unconstructed wait.
ControladorSesion::ControladorSesion(TNSEE_PDR& motor, ObservadorSesion& observador, Ajustes ajustes)
    : observador_(observador), espera_(ajustes.limiteLlamada, ajustes.gracia, &observador),
      sesion_(motor, espera_, observador)
{
}

ControladorSesion::~ControladorSesion() = default;

Respuesta ControladorSesion::rechazar(int orden) const
{
    // The refusal text fills OrdenNoDisponible with the command's own message and the current
    // state's text.
    return {Respuesta::Tipo::Rechazada,
            Mensaje(msg::OrdenNoDisponible, {Mensaje(orden), Mensaje(TextoEstado(estado_))})};
}

Respuesta ControladorSesion::fallo(const std::string& texto) { return {Respuesta::Tipo::Fallo, texto}; }

// After a failure: the work files go; one that cannot be deleted is told, the failure stays the answer.
void ControladorSesion::descargar()
{
    try {
        sesion_.CerrarSimulacion();
    } catch (const NumberedError& error) {
        observador_.Aviso(TextoMensaje(error));
    } catch (const std::exception& error) {
        observador_.Aviso(error.what());
    }
}

void ControladorSesion::cambiar(EstadoSesion estado)
{
    // Setting the same state again is silent, so the observer hears only of real transitions.
    if (estado == estado_) return;
    estado_ = estado;
    observador_.CambioEstado(estado);
}

bool ControladorSesion::conTrabajo() const
{
    // These are the states in which a job is loaded and idle; Abriendo and Reproduciendo are
    // excluded, so commands that need an idle job are refused during them.
    return estado_ == EstadoSesion::Cargado || estado_ == EstadoSesion::Parado || estado_ == EstadoSesion::Abortado ||
           estado_ == EstadoSesion::Terminado;
}

// Without tracking data (no job), the progress reads 0.
int ControladorSesion::progreso() const { return sesion_.seguimiento() ? sesion_.seguimiento()->progresoTrabajo() : 0; }

Respuesta ControladorSesion::Abrir(const fs::path& proyecto)
{
    // A new project can be opened only when idle with a job or with none; opening or playing must
    // end first.
    if (dentroDeOrden_ || !(conTrabajo() || estado_ == EstadoSesion::SinProyecto)) return rechazar(msg::OrdenAbrir);
    // The extension check ignores case, so "x.Prj" and "x.DEM" are accepted.
    const std::string extension = upper(proyecto.extension().string());
    if (extension != ".PRJ" && extension != ".DEM")
        return {Respuesta::Tipo::Rechazada, Mensaje(msg::ExtensionNoSimulable, {proyecto.string()})};
    if (!fs::is_regular_file(proyecto))
        return {Respuesta::Tipo::Rechazada, Mensaje(msg::ProyectoNoExiste, {shortenPathForMessage(proyecto.string())})};
    std::string content;
    try {
        content = readFile(proyecto);
    } catch (const std::exception& error) {
        return {Respuesta::Tipo::Rechazada, error.what()};
    }
    if (!EsTextoProyecto(content)) return {Respuesta::Tipo::Rechazada, Mensaje(msg::NoEsProyecto, {proyecto.string()})};
    // Every check above can reject without touching the open project; the current job is closed
    // only once the new file is known to be a project, and a failure to close it becomes a
    // warning, not the answer.
    if (conTrabajo()) {
        const Respuesta closed = Cerrar();
        if (!closed.texto.empty()) observador_.Aviso(closed.texto);
    }
    // The name is cleared before the lock is tried, so a project held elsewhere leaves no project
    // named and nothing open.
    proyecto_.clear();
    if (!bloqueo_.Tomar(proyecto))
        return {Respuesta::Tipo::Rechazada, Mensaje(msg::ProyectoEnUso, {proyecto.string()})};
    proyecto_ = proyecto;
    return abrir(proyecto);
}

// The opening proper, once the project is known to be one and is held.
Respuesta ControladorSesion::abrir(const fs::path& proyecto)
{
    EnOrden running(dentroDeOrden_);
    cambiar(EstadoSesion::Abriendo);
    espera_.Rearmar();
    // A cancel left over from an earlier opening must not end this one.
    cerrarAlAbrir_ = false;
    Respuesta answer;
    try {
        TPRJ prj;
        prj.Cargar(proyecto);
        if (!sesion_.AbrirSimulacion(proyecto, prj)) {
            // A false result counts as programming errors only when the session showed some;
            // otherwise it is a Fallo with no text.
            answer.tipo = sesion_.erroresMostrados() > 0 ? Respuesta::Tipo::ErroresPrograma : Respuesta::Tipo::Fallo;
        }
    } catch (const NumberedError& error) {
        answer = fallo(TextoMensaje(error));
    } catch (const std::exception& error) {
        answer = fallo(error.what());
    }
    // A cancel wins over any outcome, even a successful load: the job is unloaded and the project
    // is forgotten.
    if (cerrarAlAbrir_) {
        descargar();
        bloqueo_.Soltar();
        proyecto_.clear();
        cambiar(EstadoSesion::SinProyecto);
        return fallo(Mensaje(msg::CalculoCancelado));
    }
    // The project stays named after a failed opening, so Reconstruir can reopen it once the user
    // has edited it; a load reported as done with no job in the engine becomes
    // MotorNoCargaTrabajo.
    if (!sesion_.cargado()) {
        descargar();
        bloqueo_.Soltar();
        cambiar(EstadoSesion::SinProyecto);
        if (answer.hecho()) answer = fallo(Mensaje(msg::MotorNoCargaTrabajo));
        return answer;
    }
    cambiar(EstadoSesion::Cargado);
    return answer;
}

Respuesta ControladorSesion::Cerrar()
{
    if (estado_ == EstadoSesion::Abriendo && dentroDeOrden_) {
        // Asked while the opening waits for a plug-in: the opening is cancelled and ends closed.
        cerrarAlAbrir_ = true;
        espera_.Interrumpir();
        return {};
    }
    // Any other close from inside a running command, such as during play-back slices, is refused.
    if (dentroDeOrden_) return rechazar(msg::OrdenCerrar);
    if (estado_ == EstadoSesion::SinProyecto) {
        // With nothing loaded, a close only forgets the name left by a failed opening; the lock
        // was already released then.
        if (proyecto_.empty()) return rechazar(msg::OrdenCerrar);
        proyecto_.clear();
        return {};
    }
    // Play-back must be stopped before a close is accepted.
    if (!conTrabajo()) return rechazar(msg::OrdenCerrar);
    Respuesta answer;
    try {
        sesion_.CerrarSimulacion();
    } catch (const NumberedError& error) {
        answer = fallo(TextoMensaje(error));
    } catch (const std::exception& error) {
        answer = fallo(error.what());
    }
    // The job is gone whatever was left on disk.
    bloqueo_.Soltar();
    proyecto_.clear();
    cambiar(EstadoSesion::SinProyecto);
    return answer;
}

Respuesta ControladorSesion::Arrancar()
{
    if (dentroDeOrden_ || !conTrabajo()) return rechazar(msg::OrdenArrancar);
    // A program changed since the job was built from a later first line is rebuilt first.
    if (sesion_.primeraLinea() > 1 && fs::exists(resolveCaseInsensitive(withExtension(proyecto_, ".syn")))) {
        Respuesta rebuilt = reconstruir(sesion_.primeraLinea());
        // If the rebuild fails, its answer is returned and play-back does not start.
        if (!rebuilt.hecho()) return rebuilt;
    }
    sesion_.OlvidarPeticiones();
    // A stopped job with some progress resumes where it stopped; an ended or aborted job, or one
    // with progress 0, restarts from its beginning.
    if (estado_ == EstadoSesion::Abortado || estado_ == EstadoSesion::Terminado || progreso() == 0)
        sesion_.ReiniciarTrabajo();
    cambiar(EstadoSesion::Reproduciendo);
    return {};
}

Respuesta ControladorSesion::Reproducir(std::chrono::milliseconds porcion)
{
    if (dentroDeOrden_ || estado_ != EstadoSesion::Reproduciendo) return rechazar(msg::OrdenReproducir);
    // While the slice runs, Parar, Abortar and Cerrar from the observer see the flag and turn into
    // requests.
    EnOrden running(dentroDeOrden_);
    switch (sesion_.ReproducirPorcion(porcion)) {
    case FinPorcion::Sigue: return {};
    case FinPorcion::Terminado: cambiar(EstadoSesion::Terminado); return {};
    case FinPorcion::Parado:
    // A stop from the stop modes (for example after Paso's steps) is the same as a user stop.
    case FinPorcion::ModoParada: cambiar(EstadoSesion::Parado); return {};
    case FinPorcion::Abortado: cambiar(EstadoSesion::Abortado); return {};
    case FinPorcion::Fallo: break;
    }
    // The engine told what failed through its play-failed event.
    cambiar(EstadoSesion::Parado);
    // The answer is Fallo with empty text, and the job stays loaded in Parado.
    return fallo({});
}

Respuesta ControladorSesion::Parar()
{
    if (estado_ != EstadoSesion::Reproduciendo) return rechazar(msg::OrdenParar);
    // Inside a slice only a request can be made; between slices no slice is running, so the state
    // changes at once and the next Reproducir is refused.
    if (dentroDeOrden_)
        sesion_.PedirParada();
    else
        cambiar(EstadoSesion::Parado);
    return {};
}

Respuesta ControladorSesion::Abortar()
{
    const int progress = progreso();
    // A stopped job can be aborted only part-way: progress 0 (not started) or 100 (finished) is
    // refused, 1 to 99 is accepted.
    const bool midJob = estado_ == EstadoSesion::Parado && progress >= 1 && progress <= 99;
    if (estado_ != EstadoSesion::Reproduciendo && !midJob) return rechazar(msg::OrdenAbortar);
    if (dentroDeOrden_)
        sesion_.PedirAborto();
    else
        cambiar(EstadoSesion::Abortado);
    return {};
}

Respuesta ControladorSesion::Paso(int pasos)
{
    if (dentroDeOrden_ || !conTrabajo()) return rechazar(msg::OrdenPaso);
    sesion_.FijarPasos(pasos);
    // Stop mode 5 is switched on, and the steps then run through Arrancar, whose refusals and
    // rebuild apply too.
    sesion_.FijarModoParada(5, true);
    return Arrancar();
}

Respuesta ControladorSesion::DesdeLinea(int linea)
{
    if (dentroDeOrden_ || !conTrabajo()) return rechazar(msg::OrdenDesdeLinea);
    int lines = 0;
    try {
        // The lines are counted in the project's .nc program with the control's "%" rule, so the
        // count matches what the user sees.
        lines = ContarLineasPrograma(readFile(withExtension(proyecto_, ".nc")), sesion_.porciento());
    } catch (const std::exception& error) {
        return fallo(error.what());
    }
    if (linea < 1)
        return {Respuesta::Tipo::Rechazada, Mensaje(msg::LineaNoValida, {std::to_string(std::max(lines, 1))})};
    if (linea > lines) linea = 1;
    // The same first line needs no rebuild and is answered as done.
    if (linea == sesion_.primeraLinea()) return {};
    return reconstruir(linea);
}

Respuesta ControladorSesion::Reconstruir() { return Reconstruir(sesion_.primeraLinea()); }

Respuesta ControladorSesion::Reconstruir(int primeraLinea)
{
    if (dentroDeOrden_) return rechazar(msg::OrdenReconstruir);
    // After a failed opening, a rebuild is a full reopening: the lock is taken again and
    // primeraLinea is not used.
    if (estado_ == EstadoSesion::SinProyecto && !proyecto_.empty()) {
        if (!bloqueo_.Tomar(proyecto_))
            return {Respuesta::Tipo::Rechazada, Mensaje(msg::ProyectoEnUso, {proyecto_.string()})};
        return abrir(proyecto_);
    }
    if (!conTrabajo()) return rechazar(msg::OrdenReconstruir);
    return reconstruir(primeraLinea);
}

Respuesta ControladorSesion::reconstruir(int primeraLinea)
{
    EnOrden running(dentroDeOrden_);
    cambiar(EstadoSesion::Abriendo);
    espera_.Rearmar();
    Respuesta answer;
    try {
        TPRJ prj;
        prj.Cargar(proyecto_);
        if (!sesion_.RecalcularDesdeLinea(primeraLinea, prj))
            answer.tipo = sesion_.erroresMostrados() > 0 ? Respuesta::Tipo::ErroresPrograma : Respuesta::Tipo::Fallo;
    } catch (const NumberedError& error) {
        answer = fallo(TextoMensaje(error));
    } catch (const std::exception& error) {
        answer = fallo(error.what());
    }
    // The job can still be loaded after a failed partial rebuild; the state is then Cargado while
    // the answer carries the failure.
    if (sesion_.cargado()) {
        cambiar(EstadoSesion::Cargado);
        return answer;
    }
    // A full rebuild that failed leaves no job: the project stays named for the user to mend it.
    descargar();
    bloqueo_.Soltar();
    cambiar(EstadoSesion::SinProyecto);
    if (answer.hecho()) answer = fallo(Mensaje(msg::MotorNoCargaTrabajo));
    return answer;
}

void ControladorSesion::Interrumpir()
{
    // Both steps are needed: a plug-in call may be waiting, or a slice may be playing.
    espera_.Interrumpir();
    sesion_.PedirParada();
}

} // namespace talvora
