#pragma once

#include "BloqueoProyecto.h"
#include "EsperaLimitada.h"
#include "ObservadorSesion.h"
#include "SesionSimulacion.h"
#include "TNSEE_PDR.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace talvora {

// The answer to a command: done, refused in this state or for this input (nothing was changed), or
// tried and failed. `texto` says why in the user's language.
struct Respuesta {
    enum class Tipo { Hecho, Rechazada, ErroresPrograma, Fallo };
    Tipo tipo = Tipo::Hecho;
    std::string texto;

    bool hecho() const { return tipo == Tipo::Hecho; }
};

// The one place that drives a simulation: it opens, plays, stops, rebuilds and closes a project for a
// window or the command line, refuses every command outside the states that allow it, and passes
// everything that happens to its observer. Play-back runs in slices (Reproducir), so the caller's
// event loop keeps running and a stop is seen within one slice. Commands are given on one thread at a
// time (a window may open a project on a worker thread and play on its own); estado() and Interrumpir
// may be called from any thread, Interrumpir also from a signal handler.
class ControladorSesion {
public:
    struct Ajustes {
        std::chrono::milliseconds limiteLlamada = std::chrono::seconds(300); // per plug-in call
        std::chrono::milliseconds gracia = std::chrono::seconds(2);          // after a cancel request
    };

    ControladorSesion(TNSEE_PDR& motor, ObservadorSesion& observador, Ajustes ajustes);
    ControladorSesion(TNSEE_PDR& motor, ObservadorSesion& observador) : ControladorSesion(motor, observador, {}) {}
    ~ControladorSesion();
    ControladorSesion(const ControladorSesion&) = delete;
    ControladorSesion& operator=(const ControladorSesion&) = delete;

    // Opens a project (.prj) or a demonstration (.dem), closing the one open before.
    Respuesta Abrir(const std::filesystem::path& proyecto);
    Respuesta Cerrar();
    // Starts play-back, or resumes it; from the start of the job when it ended or was aborted.
    Respuesta Arrancar();
    // Plays one slice of about `porcion` while playing; the state says what happened.
    Respuesta Reproducir(std::chrono::milliseconds porcion);
    Respuesta Parar();
    Respuesta Abortar();
    // Plays `pasos` moves and stops.
    Respuesta Paso(int pasos);
    // Rebuilds the job from program line `linea`; a line beyond the program is line 1.
    Respuesta DesdeLinea(int linea);
    // Rebuilds the job for the current first line (after the program or the project changed).
    Respuesta Reconstruir();
    // The same from program line `primeraLinea` (1: the whole program).
    Respuesta Reconstruir(int primeraLinea);

    // Safe from any thread and from a signal handler: cancels a running plug-in call and stops
    // play-back at the engine's next poll.
    void Interrumpir();

    void FijarVelocidad(int velocidad) { sesion_.FijarVelocidad(velocidad); }
    void FijarModoParada(int modo, bool activo) { sesion_.FijarModoParada(modo, activo); }
    void InvertirModoNinguno() { sesion_.InvertirModoNinguno(); }
    void FijarPasos(int pasos) { sesion_.FijarPasos(pasos); }

    EstadoSesion estado() const { return estado_; }
    // The project open, or the last one whose opening failed on its programming errors (the user
    // goes on from there, editing it).
    const std::filesystem::path& proyecto() const { return proyecto_; }
    int primeraLinea() const { return sesion_.primeraLinea(); }
    // The control's "%" rule (2: a "%" line is joined with the next), for showing the program.
    int porciento() const { return sesion_.porciento(); }
    int erroresMostrados() const { return sesion_.erroresMostrados(); }
    const SeguimientoEstado* seguimiento() const { return sesion_.seguimiento(); }
    const InformeEstado& ultimoInforme() const { return sesion_.ultimoInforme(); }
    const std::vector<Colision>& colisiones() const { return sesion_.colisiones(); }
    // Job progress in percent, as the progress bar shows it.
    int progreso() const;

private:
    Respuesta rechazar(int orden) const;
    Respuesta abrir(const std::filesystem::path& proyecto);
    Respuesta reconstruir(int primeraLinea);
    Respuesta fallo(const std::string& texto);
    void cambiar(EstadoSesion estado);
    void descargar();
    bool conTrabajo() const;

    ObservadorSesion& observador_;
    EsperaLimitada espera_;
    SesionSimulacion sesion_;
    BloqueoProyecto bloqueo_;
    std::atomic<EstadoSesion> estado_{EstadoSesion::SinProyecto};
    std::filesystem::path proyecto_;
    bool dentroDeOrden_ = false;
    bool cerrarAlAbrir_ = false;
};

} // namespace talvora
