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
// Writes the file whole (atomically); throws FileError when it cannot.
void EscribirEntregaEditor(const std::filesystem::path& fichero, const EntregaEditor& entrega);

} // namespace talvora::editor
