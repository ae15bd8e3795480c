/*
 * Works on '/'-separated paths: replaces the extension of the file name, takes the folder part,
 * and looks for a file whose name differs only in letter case from the one asked for.
 */
#include "rutas.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace talvora::proc {

std::string cambiar_extension(const std::string& ruta, const std::string& extension)
{
    const auto barra = ruta.find_last_of('/');
    const auto inicio_nombre = barra == std::string::npos ? 0 : barra + 1;
    const auto punto = ruta.find_last_of('.');
    // A dot inside a folder name is not an extension: "a.b/c" becomes "a.b/c.PRJ", while "d/c.txt"
    // becomes "d/c.PRJ".
    if (punto == std::string::npos || punto < inicio_nombre) return ruta + extension;
    return ruta.substr(0, punto) + extension;
}

std::string directorio_de(const std::string& ruta)
{
    const auto barra = ruta.find_last_of('/');
    return barra == std::string::npos ? std::string() : ruta.substr(0, barra + 1);
}

namespace {
bool iguales_sin_mayusculas(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}
} // namespace

std::string resolver_sin_mayusculas(const std::string& ruta)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::exists(ruta, ec)) return ruta;
    const std::string dir = directorio_de(ruta);
    const std::string nombre = ruta.substr(dir.size());
    // Errors from exists and from the directory scan are kept in ec instead of being thrown; any
    // error ends the search, and the path is returned unchanged. The first match in iteration
    // order wins.
    for (fs::directory_iterator it(dir.empty() ? "." : dir, ec), fin; !ec && it != fin; it.increment(ec)) {
        const std::string candidato = it->path().filename().string();
        if (iguales_sin_mayusculas(candidato, nombre)) return dir + candidato;
    }
    return ruta;
}

} // namespace talvora::proc
