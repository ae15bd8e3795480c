#pragma once

#include "SeguimientoEstado.h"

#include <string>
#include <vector>

namespace talvora {

// Where a simulation session stands. Commands are refused outside the states that allow them.
enum class EstadoSesion { SinProyecto, Abriendo, Cargado, Reproduciendo, Parado, Abortado, Terminado };

// The steps of opening a project, in their order, as the load progress shows them.
enum class PasoApertura { Analisis, Calculo, Conversion, Carga };

// How far a running calculation has come: the blocks written to the work file and the program line
// of the last one (counted in the user's program).
struct ProgresoCalculo {
    int bloques = 0;
    int linea = 0;
    double segundos = 0;
};

// Everything a session reports, for a window or the command line. Every function has an empty
// default, so an observer takes only what it shows. All of them are called on the thread that gives
// the session its commands.
class ObservadorSesion {
public:
    virtual ~ObservadorSesion() = default;

    virtual void CambioEstado(EstadoSesion /*estado*/) {}
    // Load progress: the step the opening has reached.
    virtual void Paso(PasoApertura /*paso*/) {}
    // Called a few times a second while a calculation runs.
    virtual void Calculando(const ProgresoCalculo& /*progreso*/) {}
    // The time limit ended a plug-in call; `progreso` tells where a calculation stood.
    virtual void LimiteAlcanzado(int /*segundos*/, const ProgresoCalculo& /*progreso*/) {}
    // A status record of the engine, after the session followed it.
    virtual void Informe(const InformeEstado& /*informe*/, const SeguimientoEstado* /*seguimiento*/) {}
    // The engine's second progress bar (0 to 100; 100 resets it).
    virtual void SegundoProgreso(int /*valor*/) {}
    // An engine event with its text: load failed, play failed, a collision ("program line N: ...",
    // N counted in the user's program) and the events of the views.
    virtual void EventoMotor(int /*evento*/, const std::string& /*texto*/) {}
    // While the engine works: a window repaints here.
    virtual void Bombear() {}
    // A notice for the message window: a step that failed without programming errors, a file
    // restored, a conversion that failed but left the job playable.
    virtual void Aviso(const std::string& /*texto*/) {}
    // The programming errors of one error file, one line each, for the error window.
    virtual void ErroresPrograma(const std::string& /*titulo*/, const std::vector<std::string>& /*lineas*/) {}
};

} // namespace talvora
