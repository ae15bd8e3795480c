/*
 * Splices text into the edit area: a file's content lines at the cursor, merged with the cursor's
 * line, and a paste over a selection. Offsets past the text are clamped, not rejected.
 */
#include "InsertarFichero.h"

#include "common/TextHelpers.h"

#include <algorithm>
#include <vector>

namespace talvora::editor {

std::string InsertarFichero(std::string_view texto, std::size_t cursor, std::string_view fichero)
{
    std::vector<std::string> contenido;
    for (std::string& linea : splitLines(fichero))
        if (linea.empty() || linea.front() != '%') contenido.push_back(std::move(linea));
    if (contenido.empty()) return std::string(texto);

    cursor = std::min(cursor, texto.size());
    const std::string_view antes = texto.substr(0, cursor);
    const std::string_view despues = texto.substr(cursor);
    // The cursor's line runs from just after the last break before it to the first break after it,
    // or to the text's start or end.
    const size_t inicioLinea = antes.rfind('\n') == std::string_view::npos ? 0 : antes.rfind('\n') + 1;
    const size_t finLinea = std::min(despues.find('\n'), despues.size());

    const std::string delante(antes.substr(inicioLinea));
    const std::string detras(despues.substr(0, finLinea));
    // One content line takes both halves of the cursor's line; with more, the first takes the part
    // before the cursor and the last the part after.
    if (contenido.size() == 1) {
        contenido.front() = trim(delante + contenido.front() + detras);
    } else {
        contenido.front() = trim(delante + contenido.front());
        contenido.back() = trim(contenido.back() + detras);
    }
    std::string resultado(antes.substr(0, inicioLinea));
    for (size_t i = 0; i < contenido.size(); ++i) {
        if (i > 0) resultado += '\n';
        resultado += contenido[i];
    }
    resultado += despues.substr(finLinea);
    return resultado;
}

TextoPegado Pegar(std::string_view texto, std::size_t inicio, std::size_t fin, std::string_view pegado)
{
    fin = std::min(fin, texto.size());
    inicio = std::min(inicio, fin);
    std::string nuevo = std::string(texto.substr(0, inicio)) + std::string(pegado) + std::string(texto.substr(fin));
    nuevo = replaceAll(std::move(nuevo), "\n\n", "\n");
    // Collapsing breaks can shorten the text, so the returned cursor is clamped to stay within it.
    return {nuevo, std::min(inicio + pegado.size(), nuevo.size())};
}

} // namespace talvora::editor
