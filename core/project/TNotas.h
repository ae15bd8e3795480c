#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace talvora {

// Free notes: every line after "[NOTAS]" up to the next section, empty lines included.
struct TNotas {
    std::vector<std::string> Lineas;

    void Leer(const std::filesystem::path& file);
    void Escribir(const std::filesystem::path& file) const;
};

} // namespace talvora
