/*
 * Declares the start values as plain text fields that are read from an IniFile and written back as
 * key=value lines.
 */
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace talvora {

class IniFile;

// Start values of a simulation.
struct TGeneral {
    std::string Gama, PosX, PosY, PosZ, SCabezal, FAvance, G9495, G9697, THerramienta, HtaCorrecX, HtaCorrecY,
        HtaCorrecZ, HolguraX, HolguraY, HolguraZ, TipoTorno, OrigenX, OrigenY, OrigenZ, PosCarrusel;

    void Leer(const IniFile& ini);
    std::vector<std::string> Lineas() const;
    void Escribir(const std::filesystem::path& file) const;
};

} // namespace talvora
