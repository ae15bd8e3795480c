#pragma once

#include <filesystem>
#include <string>

namespace talvora::editor {

// Where a tool window of the editor stands, as the user's settings file keeps it.
struct PosicionVentana {
    int left = 0, top = 0, width = 0, height = 0;
    bool visible = true;
    bool operator==(const PosicionVentana&) const = default;
};

// The function tree window: section FunCNC (Visible, Left, Top, Width, Height).
PosicionVentana LeerPosicionFunciones(const std::filesystem::path& ajustes, const PosicionVentana& porDefecto);
void GuardarPosicionFunciones(const std::filesystem::path& ajustes, const PosicionVentana& posicion);

// The error window: section Error (Top, Left, Height, Width; 500, 250, 125, 453 when missing).
PosicionVentana LeerPosicionErrores(const std::filesystem::path& ajustes);
void GuardarPosicionErrores(const std::filesystem::path& ajustes, const PosicionVentana& posicion);

} // namespace talvora::editor
