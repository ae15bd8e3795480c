#pragma once

#include <filesystem>
#include <string>

namespace talvora::gestor {

// Whether a process sheet is a PDF, which is shown in the desktop's viewer and never rewritten.
bool EsHojaPdf(const std::string& fichero);

// The text of a sheet with LF line ends; a sheet that is not UTF-8 is read as Latin-1 (sheets written on
// older systems), so that saving it again loses no character. Throws FileError when it cannot be read.
std::string LeerHojaProceso(const std::filesystem::path& fichero);

// Rewrites the sheet line by line from `texto`, each line ending in CR LF. Throws FileError.
void EscribirHojaProceso(const std::filesystem::path& fichero, const std::string& texto);

} // namespace talvora::gestor
