#pragma once

#include "TModoAsistente.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace talvora::editor {

// The modes of a definition text of the control's language file, looked up by function `funcion`.
// Parameter lines may carry a default value after their decimal digits ("=X +4 3 25.5").
std::vector<TModoAsistente> LeerDefinicion(std::string_view texto, const std::string& funcion);

// The definition of `funcion` (key <control>_AST_<funcion>) in language `idioma` of the control's
// language file. Throws NumberedError 1018 with the file when the file is missing or unreadable, and 2002
// with the key when it holds no such definition.
std::vector<TModoAsistente> CargarDefinicion(const std::filesystem::path& ficheroIdioma, const std::string& control,
                                             const std::string& funcion, int idioma);

} // namespace talvora::editor
