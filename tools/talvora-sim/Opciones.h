#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace talvora::sim {

struct Opciones {
    std::filesystem::path proyecto;
    int desdeLinea = 1;
    std::optional<std::filesystem::path> imagen;
    std::optional<int> idioma;
    int vistas = 1;
    int limiteSegundos = 300;
};

// Parses the command line; nullopt with `error` set when it is not usable.
std::optional<Opciones> LeerOpciones(int argc, char** argv, std::string& error);

extern const char* const kUso;

} // namespace talvora::sim
