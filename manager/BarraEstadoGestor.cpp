/*
 * Turns project values into the text numbers and names the status bar shows.
 */
#include "BarraEstadoGestor.h"

#include "TextosGestor.h"

#include "common/NumberFormat.h"
#include "common/TextHelpers.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace talvora::gestor {

int TextoTipoTorno(const std::string& valor)
{
    const auto codigo = parseInteger(trim(valor));
    // Codes 1 to 3 are also known by their characters' codes 49 to 51.
    if (codigo && *codigo >= 0 && *codigo <= 3) return texto::TipoTorno + *codigo;
    // For example, "50" gives TipoTorno + 2, the same as "2".
    if (codigo && *codigo >= 49 && *codigo <= 51) return texto::TipoTorno + *codigo - 48;
    // Unparsable text and any other number give 0.
    return 0;
}

std::string NombreMostrado(const std::string& texto)
{
    // replace_extension() strips only the last extension and keeps any directory part;
    // "Pieza.Tar.TXT" becomes "pieza.tar".
    std::string nombre = std::filesystem::path(texto).replace_extension().string();
    std::transform(nombre.begin(), nombre.end(), nombre.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return nombre;
}

} // namespace talvora::gestor
