#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace talvora {

// Where programming errors are shown: the error window, or the command line's list.
class VentanaErrores {
public:
    virtual ~VentanaErrores() = default;
    virtual void Mostrar(const std::string& titulo, const std::vector<std::string>& lineas) = 0;
};

// One error of an error file: the program line it names and its code.
struct ErrorPrograma {
    int linea = 0;
    int codigo = 0;
};
// The lines "line,code" of an error file; lines of another form are skipped.
std::vector<ErrorPrograma> LeerFicheroErrores(const std::filesystem::path& fichero);

// Shows the errors of `ficheroErrores` with their texts from the control language file, line numbers
// counted from `primeraLinea`, logs each to `registro` (the project path without extension) and
// deletes the file. Returns the number of errors shown.
int MostrarErrores(VentanaErrores& ventana, const std::filesystem::path& registro,
                   const std::filesystem::path& ficheroErrores, const std::filesystem::path& ficheroIdioma,
                   bool deAnalisis, int primeraLinea);

} // namespace talvora
