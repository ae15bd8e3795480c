#pragma once

#include "common/EntregaGestor.h"

#include <filesystem>
#include <string>

namespace talvora {

// What the simulator hands to the program editor and to the manager before it opens them.
struct DatosEntrega {
    std::string control;            // the project's control name
    std::filesystem::path proyecto; // the project path (P.prj or P.dem)
    bool registro = true;           // the activity log is on
};

// The editor's hand-over file, in this user's private runtime folder (never in the shared program folder,
// where another user could read or replace them), beside the manager's (FicheroGestorPRJ).
std::filesystem::path FicheroEditorISO();

// Writes the editor's hand-over file (section General: Control, Program, Title, ModoEntrada, DemoMode,
// Modo, and Linea, a key of our own, when the editor is to open on program line `linea`: the editor's line
// of the same program text) in place of any earlier one.
void EscribirEditorISO(const DatosEntrega& datos, int linea = 0);
// Writes the manager's hand-over file (the editor's keys and TipoMaquina, Pagina, Separator, LogEnabled).
void EscribirGestorPRJ(const DatosEntrega& datos);

// The change marker P.syn (any case) that the editor and the manager leave when they saved.
bool HayMarcaCambio(const std::filesystem::path& proyecto);

} // namespace talvora
