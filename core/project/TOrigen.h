#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace talvora {

class IniFile;

// Work origins G53 to G59, each "X,Y,Z".
struct TOrigen {
    std::array<std::string, 7> Origenes; // G53 .. G59

    static std::string Clave(size_t index) { return "G5" + std::to_string(3 + index); }

    void Leer(const IniFile& ini);
    std::vector<std::string> Lineas() const;
    void Escribir(const std::filesystem::path& file) const;
};

} // namespace talvora
