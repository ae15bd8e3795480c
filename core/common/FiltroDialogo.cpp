/*
 * Builds dialog filter strings from numbered list texts, pulls the first extension out of a
 * filter, and adds that extension to a bare file name.
 */
#include "FiltroDialogo.h"

#include "Texts.h"

#include <filesystem>

namespace talvora {

std::string FiltroNumerado(int primero, int ultimo)
{
    std::string filtro;
    for (const ElementoNumerado& elemento : ListaNumerada(primero, ultimo)) {
        // Entries are separated by ";;", with none before the first.
        if (!filtro.empty()) filtro += ";;";
        filtro += elemento.texto;
    }
    return filtro;
}

std::string ExtensionDeFiltro(const std::string& filtro)
{
    const size_t inicio = filtro.find("*.");
    if (inicio == std::string::npos) return {};
    // The scan starts at the '.' and stops at a space, ')' or ';': in "Programs (*.nc *.txt)" it
    // takes ".nc".
    size_t fin = inicio + 1;
    while (fin < filtro.size() && filtro[fin] != ' ' && filtro[fin] != ')' && filtro[fin] != ';') ++fin;
    std::string extension = filtro.substr(inicio + 1, fin - inicio - 1);
    // A wildcard filter such as "(*.*)" gives no extension.
    return extension == ".*" ? std::string() : extension;
}

std::string ConExtensionDeFiltro(const std::string& nombre, const std::string& filtro)
{
    // Names that already have an extension are kept; "pieza" with the filter above becomes
    // "pieza.nc".
    if (nombre.empty() || std::filesystem::path(nombre).has_extension()) return nombre;
    return nombre + ExtensionDeFiltro(filtro);
}

} // namespace talvora
