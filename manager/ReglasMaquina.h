#pragma once

#include "ValoresMaquina.h"

#include "project/TMaquina.h"

#include <filesystem>
#include <string>
#include <vector>

namespace talvora::gestor {

// Which of the machine page's controls the machine kind and the entry mode let the user change (each still
// subject to the control's configured permission).
struct HabilitacionMaquina {
    bool ejeY = true;         // Y limits, Y clearance, Y reference zero and Y PREF
    bool programacion = true; // the G02 sense and X-dimension groups
    bool torreta = true;      // the turret position
    bool carrusel = true;     // the carousel inner page is shown
    bool cambioY = true;      // the tool change position's Y
    bool listas = true;       // machine type, control and units lists, model load and save
};
HabilitacionMaquina HabilitacionDe(TipoMaquina clase, int modoEntrada);

// The machine kind a machine type's code gives.
TipoMaquina ClaseDeCodigo(int codigo);

// Whether choosing another machine type must be confirmed first: it moves between mill and lathe, whose
// tools cannot follow.
bool CambioDeClase(TipoMaquina antes, TipoMaquina despues);

// The position to reselect in a list refilled with `cuenta` entries: the previous one when there is such an
// entry, else the first; nothing stays nothing.
int Reseleccion(int anterior, int cuenta);

// The type list position a project's `Tipo` selects, given the codes of the list's entries: the position
// itself when its code gives the project's kind, else the first entry of that kind, so that a project is
// never saved as another kind than it has. A project without a kind takes the position as it is.
int TipoAlCargar(const std::vector<int>& codigos, int tipo, TipoMaquina clase);

// A file name shortened for a message: while it is longer than 25 characters and holds a folder, its first
// folder goes; a name that was longer starts with its first three characters and "...".
std::string NombreCorto(const std::string& fichero);

namespace modelo {
// Reads a machine-model file into `maquina`, whose model file it becomes. Throws FileError.
void Leer(const std::filesystem::path& fichero, TMaquina& maquina);
// Writes the machine page's values as the machine-model file `fichero`, replacing it; the file names
// itself as the model. Throws FileError.
void Guardar(const std::filesystem::path& fichero, ValoresMaquina valores);
} // namespace modelo

} // namespace talvora::gestor
