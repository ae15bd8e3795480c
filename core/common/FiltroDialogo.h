#pragma once

#include <string>

namespace talvora {

// The file-type filter of a file dialog from the numbered texts primero..ultimo, each "<n>-Name (*.ext)",
// joined in order with ";;" as file dialogs take them; the list ends at its first missing text.
std::string FiltroNumerado(int primero, int ultimo);

// The extension of a filter's first pattern ("Proyectos (*.prj)" gives ".prj"); empty for "*" or "*.*".
std::string ExtensionDeFiltro(const std::string& filtro);

// `nombre` with the extension of the selected filter when it has none.
std::string ConExtensionDeFiltro(const std::string& nombre, const std::string& filtro);

} // namespace talvora
