#include "ReglasInforme.h"

#include "common/Errors.h"
#include "common/TextHelpers.h"

#include <vector>

namespace talvora {

std::string ComentarioPrograma(const std::filesystem::path& programa, int porciento)
{
    std::vector<std::string> lineas;
    try {
        lineas = readLines(programa);
    } catch (const FileError&) {
        return {};
    }
    if (lineas.empty() || lineas[0].empty() || lineas[0][0] != '%') return {};
    if (porciento == 2) return lineas.size() > 1 ? trim(lineas[1]) : std::string();
    return trim(std::string_view(lineas[0]).substr(1));
}

CajaImagen AjustarCaja(CajaImagen caja, int anchoImagen, int altoImagen)
{
    if (anchoImagen <= 0 || altoImagen <= 0 || caja.ancho <= 0 || caja.alto <= 0) return caja;
    const double proporcion = static_cast<double>(altoImagen) / anchoImagen;
    if (caja.alto / caja.ancho > proporcion) {
        caja.alto = caja.ancho * proporcion;
    } else {
        const double ancho = caja.alto / proporcion;
        caja.x += (caja.ancho - ancho) / 2;
        caja.ancho = ancho;
    }
    return caja;
}

} // namespace talvora
