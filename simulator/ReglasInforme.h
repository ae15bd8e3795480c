#pragma once

namespace talvora {

struct CajaImagen {
    double x = 0, y = 0, ancho = 0, alto = 0;
    bool operator==(const CajaImagen&) const = default;
};

// The picture box brought to the picture's proportions: a box relatively taller than the picture loses
// height; otherwise it loses width and is centred where it stood.
CajaImagen AjustarCaja(CajaImagen caja, int anchoImagen, int altoImagen);

} // namespace talvora
