#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace talvora::editor {

// The edit area's text (lines separated by "\n") with a file's content lines put in at byte offset
// `cursor`: the text before the cursor joined directly to the first content line, the further lines,
// and the last content line joined directly to the text after the cursor; both joined lines trimmed of
// blanks (one joined line when the file has one content line). Content lines are all lines of the file
// but those beginning with "%". A file without content lines leaves the text as it is.
std::string InsertarFichero(std::string_view texto, std::size_t cursor, std::string_view fichero);

// The text after pasting `pegado` over the selection [inicio, fin): then every pair of consecutive line
// breaks becomes one, left to right, so that an empty line between two lines disappears.
struct TextoPegado {
    std::string texto;
    std::size_t cursor; // the offset after the pasted text, within the new text
};
TextoPegado Pegar(std::string_view texto, std::size_t inicio, std::size_t fin, std::string_view pegado);

} // namespace talvora::editor
