#pragma once

#include "ObservadorSesion.h"

#include <filesystem>
#include <string>
#include <vector>

namespace talvora {

// One error of an error file: the program line it names and its code.
struct ErrorPrograma {
    int linea = 0;
    int codigo = 0;
};
// The lines "line,code" of an error file; lines of another form are skipped.
std::vector<ErrorPrograma> LeerFicheroErrores(const std::filesystem::path& fichero);

// Shows the errors of `ficheroErrores` with their texts from the control language file, line numbers
// counted from `primeraLinea`, logs each to `registro` (the project path without extension) and
// deletes the file. Returns the number of errors shown. A missing control language file is told once,
// and the errors are shown without their texts.
int MostrarErrores(ObservadorSesion& observador, const std::filesystem::path& registro,
                   const std::filesystem::path& ficheroErrores, const std::filesystem::path& ficheroIdioma,
                   bool deAnalisis, int primeraLinea);

} // namespace talvora
