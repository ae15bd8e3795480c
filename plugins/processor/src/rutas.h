#pragma once

#include <string>

namespace talvora::proc {

// The path with the extension of its file name replaced (".PRJ"); no length limit.
std::string cambiar_extension(const std::string& ruta, const std::string& extension);

// The folder part of a path including its final separator, or "" for a bare name.
std::string directorio_de(const std::string& ruta);

// The path itself when it exists, else a file of the same folder whose name
// differs only in letter case, else the path unchanged.
std::string resolver_sin_mayusculas(const std::string& ruta);

} // namespace talvora::proc
