#pragma once

#include <string>

namespace talvora::gestor {

// The text number the status bar shows for the project's lathe tool-type code (`TipoTorno`): 101110 to
// 101113 for the codes 0 to 3; 0 for any other value, which shows nothing.
int TextoTipoTorno(const std::string& valor);

// A text as the status bar shows it: a file name without its extension, in lower case.
std::string NombreMostrado(const std::string& texto);

} // namespace talvora::gestor
