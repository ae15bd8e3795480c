/*
 * Shrinks the report's picture box to the picture's height-to-width ratio. It trims either the
 * bottom or both sides.
 */
#include "ReglasInforme.h"

namespace talvora {

CajaImagen AjustarCaja(CajaImagen caja, int anchoImagen, int altoImagen)
{
    // A zero or negative size returns the box unchanged, which also avoids dividing by zero.
    if (anchoImagen <= 0 || altoImagen <= 0 || caja.ancho <= 0 || caja.alto <= 0) return caja;
    const double proporcion = static_cast<double>(altoImagen) / anchoImagen;
    if (caja.alto / caja.ancho > proporcion) {
        caja.alto = caja.ancho * proporcion;
    } else {
        // A 200 × 100 box with a 400 × 400 picture: 0.5 is not above 1, so the width becomes 100
        // and x moves right by 50.
        const double ancho = caja.alto / proporcion;
        caja.x += (caja.ancho - ancho) / 2;
        caja.ancho = ancho;
    }
    return caja;
}

} // namespace talvora
