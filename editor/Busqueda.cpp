/*
 * Finds a case-insensitive occurrence by upper-casing both the text and the pattern and then
 * searching forwards or backwards, starting from the caret, the start or the end.
 */
#include "Busqueda.h"

#include "common/TextHelpers.h"

#include <algorithm>
#include <string>

namespace talvora::editor {

std::optional<std::size_t> Buscar(std::string_view texto, std::string_view buscado, std::size_t cursor,
                                  std::size_t inicio, std::size_t fin, const Busqueda& como)
{
    // An empty pattern, or one longer than the text, finds nothing.
    if (buscado.empty() || buscado.size() > texto.size()) return std::nullopt;
    const std::string mayusculas = upper(texto);
    const std::string aguja = upper(buscado);
    cursor = std::min(cursor, texto.size());
    size_t pos;
    if (como.haciaAtras) {
        if (!como.desdeCursor) {
            pos = mayusculas.rfind(aguja);
        } else {
            // Backwards from the caret, rfind from cursor-1 admits only matches starting before
            // the caret, e.g. caret 5 allows starts 0 to 4. Caret 0 has nothing before it.
            if (cursor == 0) return std::nullopt;
            pos = mayusculas.rfind(aguja, cursor - 1);
        }
    } else {
        size_t desde = 0;
        if (como.desdeCursor) {
            fin = std::min(fin, texto.size());
            inicio = std::min(inicio, fin);
            // When the selection already equals the pattern (ignoring case), the search starts
            // past it, so repeated searches move on.
            desde = iequals(texto.substr(inicio, fin - inicio), buscado) ? fin : cursor;
        }
        pos = mayusculas.find(aguja, desde);
    }
    if (pos == std::string::npos) return std::nullopt;
    return pos;
}

} // namespace talvora::editor
