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

// The language asked for with --language, looked for before anything else so that every other text,
// the complaints about the command line included, is in that language.
std::optional<int> IdiomaPedido(int argc, char** argv);

// Parses the command line; nullopt with `error` set (in the user's language) when it is not usable.
std::optional<Opciones> LeerOpciones(int argc, char** argv, std::string& error);

} // namespace talvora::sim
