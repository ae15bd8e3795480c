#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace talvora::editor {

// What the edit area colours in a block.
enum class Categoria { NumeroBloque, FuncionGM, Coordenada, Parametro, Comentario };

// How a control's dialect writes the parts the edit area colours.
struct TablaSintaxis {
    std::string parametro; // letters that start a parameter ("#1", "P100")
    std::string aperturas; // characters that open a comment
    std::string cierres;   // the closing character of each opener; a blank runs to the end of the line
};

// The table of a control, by its folder name; controls not listed read as the FANUC-like dialect.
TablaSintaxis TablaSintaxisDe(std::string_view control);

struct Tramo {
    std::size_t inicio;
    std::size_t longitud;
    Categoria categoria;
};

// The coloured pieces of one line, in order: the block number at the start, G and M words, the other
// address letters with their value, parameters and comments.
std::vector<Tramo> Colorear(std::string_view linea, const TablaSintaxis& tabla);

} // namespace talvora::editor
