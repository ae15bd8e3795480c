#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talvora::editor {

// The control's `NombreInterno`: "N" first means digits only, anything else any characters; the rest
// is the length. Empty (or a length that is not a positive number) reads as "N5".
struct FormatoNombre {
    bool soloDigitos = true;
    int longitud = 5;
};
FormatoNombre LeerFormatoNombre(std::string_view texto);

// The name the header holds: n zeros without header; the first header line with `Porciento` 0, its
// characters 2 to n+1 with 1, the first n characters of the second line with 2.
std::string NombreActual(const std::vector<std::string>& cabecera, int porciento, const FormatoNombre& formato);

// What the name dialog gives back: digits zero-padded on the left to n (nullopt when the entry is not
// digits); any characters cut to their last n.
std::optional<std::string> AjustarNombre(std::string_view entrada, const FormatoNombre& formato);

// Stores the name in the header: "%" + name as the first line with `Porciento` 1; "%" and the name as
// the first two lines with 2; nothing with 0.
void GuardarNombre(std::vector<std::string>& cabecera, int porciento, const std::string& nombre);

} // namespace talvora::editor
