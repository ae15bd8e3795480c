#pragma once

#include <filesystem>
#include <string>

namespace talvora {

// The program's name or comment on the simulation report: when the program's first line starts with
// "%", the text after it, trimmed (with `porciento` 2, the second line instead, trimmed); otherwise
// empty, as it is for a program that cannot be read.
std::string ComentarioPrograma(const std::filesystem::path& programa, int porciento);

struct CajaImagen {
    double x = 0, y = 0, ancho = 0, alto = 0;
    bool operator==(const CajaImagen&) const = default;
};

// The picture box brought to the picture's proportions: a box relatively taller than the picture loses
// height; otherwise it loses width and is centred where it stood.
CajaImagen AjustarCaja(CajaImagen caja, int anchoImagen, int altoImagen);

} // namespace talvora
