#pragma once

#include <filesystem>
#include <string>

namespace talvora::editor {

// What the launcher hands the editor in `EditorISO.ini`, section General.
struct EntregaEditor {
    std::string control;       // `Control`: the control's folder under CONTROLS
    std::string programa;      // `Program`: full path; empty for an unnamed program
    std::string titulo;        // `Title`: the caption after the prefix
    int modoEntrada = 0;       // `ModoEntrada`: 0 menus and tool bar, 1 and 2 the function-key panel
    bool demostracion = false; // `DemoMode`
    int modo = 2;              // `Modo`: 0 is configuration mode, anything else normal editing
};

// Missing keys (or a missing file) read as their defaults; throws FileError when the file cannot be read.
EntregaEditor LeerEntregaEditor(const std::filesystem::path& fichero);
// The program line (from 1) the editor opens on: the key `Linea` of section General, a key of our own
// that the simulator writes when the user asked for the editor on a line; 0 when missing or not a number.
int LeerLineaEntrega(const std::filesystem::path& fichero);
// Writes the file whole (atomically); throws FileError when it cannot.
// `linea` above 0 is written as `Linea`.
void EscribirEntregaEditor(const std::filesystem::path& fichero, const EntregaEditor& entrega, int linea = 0);

} // namespace talvora::editor
