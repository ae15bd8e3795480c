#pragma once

#include <string>
#include <vector>

namespace talvora {

// The file-type filter of the project dialogs: the numbered texts from 402100 on, each "Name (*.ext)",
// joined in order with ";;" as file dialogs take them.
std::string FiltroProyectos();

// The extension of a filter's first pattern ("Proyectos (*.prj)" gives ".prj"); empty for "*" or "*.*".
std::string ExtensionDeFiltro(const std::string& filtro);

// `nombre` with the extension of the selected filter when it has none.
std::string ConExtensionDeFiltro(const std::string& nombre, const std::string& filtro);

} // namespace talvora
