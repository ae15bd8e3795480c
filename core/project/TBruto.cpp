/*
 * Reads and writes the stock's values as text. Leer takes each field from the ini section "Bruto",
 * falling back to "-1" for the codes and "0.000" for the six dimensions. Lineas produces key=value
 * lines in a fixed order, and Escribir appends them to a file as a [BRUTO] section.
 */
#include "TBruto.h"

#include "common/IniFile.h"
#include "common/TextHelpers.h"

namespace talvora {

// Each key names the dimension's mill meaning before the "/" and its lathe meaning after it.
const std::array<const char*, 6> TBruto::kClavesDimension = {"XMax/ZMin", "YMax/ZMax", "ZMax/DExt",
                                                             "XMin/Long", "YMin/D",    "ZMin/Nada"};

void TBruto::Leer(const IniFile& ini)
{
    const char* section = "Bruto";
    Forma = ini.readString(section, "Forma", "-1");
    CodForma = ini.readString(section, "CodForma", "-1");
    Fijacion = ini.readString(section, "Fijacion", "-1");
    CodFijacion = ini.readString(section, "CodFijacion", "-1");
    for (size_t i = 0; i < Dimensiones.size(); ++i)
        Dimensiones[i] = ini.readString(section, kClavesDimension[i], "0.000");
}

std::vector<std::string> TBruto::Lineas() const
{
    std::vector<std::string> lines{"Forma=" + Forma, "CodForma=" + CodForma, "Fijacion=" + Fijacion,
                                   "CodFijacion=" + CodFijacion};
    // The first key is written with a lower-case "m" as it always has been; readers ignore case.
    lines.push_back("XMax/Zmin=" + Dimensiones[0]);
    for (size_t i = 1; i < Dimensiones.size(); ++i)
        lines.push_back(std::string(kClavesDimension[i]) + "=" + Dimensiones[i]);
    return lines;
}

void TBruto::Escribir(const std::filesystem::path& file) const { AnadirSeccion(file, "[BRUTO]", Lineas()); }

} // namespace talvora
