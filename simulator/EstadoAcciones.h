#pragma once

#include "pipeline/ObservadorSesion.h"

#include <map>
#include <string>

namespace talvora {

// What the main window's commands depend on.
struct SituacionSesion {
    EstadoSesion estado = EstadoSesion::SinProyecto;
    int progreso = 0;                   // job progress in percent
    int errores = 0;                    // the engine's error count
    bool lineaPendiente = false;        // a start from a chosen line failed and left the program marked as changed
    bool torno = false;                 // the job is a lathe job: two views, sections
    bool vistaNumerica = false;         // the numeric view hides the graphic one
    bool reconstruccionFallida = false; // the editor's or the manager's saved change could not be rebuilt
    bool aperturaFallida = false;       // the last project failed to open and its program is there to mend
};

// Whether the state allows each command (action names) and each menu ("miProyecto", "miVer",
// "miSimulacion", "miOpciones", "miVentana"); a name that is not listed is always allowed. A command
// is enabled when the state allows it, its menu allows it and its Tag is not 0.
std::map<std::string, bool> EstadosAcciones(const SituacionSesion& situacion);

// The menu whose state also rules a command that a tool bar button reaches directly; empty for none.
std::string MenuDeAccion(const std::string& accion);

} // namespace talvora
