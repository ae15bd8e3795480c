#pragma once

#include <string>

namespace talvora::gestor {

// The identity a tool name holds: tool number, corrector (-1 when absent or not a number) and description.
struct PartesNombre {
    int numero = -1;
    int corrector = -1;
    std::string descripcion;
};

// The control's tool-name format with its "%d" replaced by `numero` and `corrector` in turn, then ": " and
// the description. Only "%d" and "%%" are expanded: the format comes from a control's file, never from code.
std::string NombreHerramienta(const std::string& formato, int numero, int corrector, const std::string& descripcion);

// The name read back: the text before ":" parsed with `formato` (with "T%d.%d" when it does not parse), the
// text after ": " as the description.
PartesNombre LeerNombre(const std::string& formato, const std::string& nombre);

} // namespace talvora::gestor
