/*
 * Loads the seven work origins from the "Origen" ini section, each defaulting to "0,0,0", and
 * renders them as key=value lines keyed G53 to G59.
 */
#include "TOrigen.h"

#include "common/IniFile.h"
#include "common/TextHelpers.h"

namespace talvora {

void TOrigen::Leer(const IniFile& ini)
{
    for (size_t i = 0; i < Origenes.size(); ++i) Origenes[i] = ini.readString("Origen", Clave(i), "0,0,0");
}

std::vector<std::string> TOrigen::Lineas() const
{
    std::vector<std::string> lines;
    for (size_t i = 0; i < Origenes.size(); ++i) lines.push_back(Clave(i) + "=" + Origenes[i]);
    return lines;
}

void TOrigen::Escribir(const std::filesystem::path& file) const { AnadirSeccion(file, "[ORIGEN]", Lineas()); }

} // namespace talvora
