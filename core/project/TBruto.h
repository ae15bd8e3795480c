#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace talvora {

class IniFile;

// The stock. The six dimensions are, for a mill, X Y Z minimum then X Y Z maximum; for a lathe
// Z minimum, Z maximum, outer diameter, bore length, bore diameter and an unused value.
struct TBruto {
    std::string Forma, CodForma, Fijacion, CodFijacion;
    std::array<std::string, 6> Dimensiones;

    static const std::array<const char*, 6> kClavesDimension;

    void Leer(const IniFile& ini);
    std::vector<std::string> Lineas() const;
    void Escribir(const std::filesystem::path& file) const;
};

} // namespace talvora
