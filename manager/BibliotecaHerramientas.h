#pragma once

#include "ListaHerramientas.h"

#include "common/Errors.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace talvora::gestor {

// Tool library files: tool lines, one a line, in the order of the list they were saved from.
namespace biblioteca {

// The lines up to the end of the file or its first empty line (which ends the list). Throws FileError.
std::vector<std::string> Leer(const std::filesystem::path& fichero);
// Writes every line followed by a line end, atomically. Throws FileError.
void Guardar(const std::filesystem::path& fichero, const std::vector<std::string>& lineas);

struct Anadidas {
    int leidas = 0;                       // lines taken, whether added or skipped
    std::optional<ConversionError> error; // the line without numbers that stopped the adding
};
// Adds library lines to `lista`, each at its ordered place. When the list already holds a line's tool
// number and corrector, `reemplazar(numero, corrector)` decides: true removes the old entry, false skips
// the line. A line without numeric `_NumHta` or `_Corrector` stops the adding; the lines before it stay.
Anadidas Anadir(ListaHerramientas& lista, const std::vector<std::string>& lineas,
                const std::function<bool(int, int)>& reemplazar);

// The folder the library dialogs start in: the user's "Librerias" preference when it is a folder, else the
// program folder's "lib", else the program folder.
std::filesystem::path Carpeta();

struct Filtro {
    std::string descripcion;
    std::string patron; // "*.her"
};
// The file-type filter: the description and pattern pairs of `texto`, its pieces joined by "|".
std::vector<Filtro> Filtros(const std::string& texto);
// `fichero` with the extension of `patron` in place of its own, when the pattern names one.
std::filesystem::path ConExtension(std::filesystem::path fichero, const std::string& patron);

} // namespace biblioteca

} // namespace talvora::gestor
