#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace talvora::editor {

// Where the find and replace windows search, without regard to case.
struct Busqueda {
    bool haciaAtras = false; // `Anterior`; otherwise `Posterior`
    bool desdeCursor = true; // `Desde Cursor`; otherwise from the start (forwards) or the end (backwards)
};

// The offset of the occurrence of `buscado` to select, nullopt when there is none. Forwards from the
// cursor the search starts after the selection when the selection is the text sought (so that repeated
// searches walk on), else at the cursor; backwards from the cursor only occurrences that start before it
// count. `inicio`/`fin` are the selection, `cursor` the caret.
std::optional<std::size_t> Buscar(std::string_view texto, std::string_view buscado, std::size_t cursor,
                                  std::size_t inicio, std::size_t fin, const Busqueda& como);

} // namespace talvora::editor
