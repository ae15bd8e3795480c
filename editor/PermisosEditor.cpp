#include "PermisosEditor.h"

namespace talvora::editor {

// The three commands that act, not toggle, in configuration mode.
bool ActuaEnConfiguracion(std::string_view accion)
{
    return accion == "actSalir" || accion == "actEditar" || accion == "actMenuEditor";
}

} // namespace talvora::editor
