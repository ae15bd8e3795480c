/*
 * Reads the milling project file. LeerProyectoFresa takes machine limits, modes, the current tool
 * and the origin and position from its INI keys, with a default for each. BuscarHerramienta scans
 * the raw lines for a tool entry, and HerramientaDeTexto splits "tool.corrector" text for the
 * reader and its callers.
 */
#include "ProyectoFresa.h"

#include "common/IniFile.h"
#include "common/NumberFormat.h"
#include "common/TextHelpers.h"

#include <fstream>

namespace fs = std::filesystem;

namespace talvora::standins {

namespace {

double number(const IniFile& ini, const char* section, const char* key, double fallback)
{
    // A missing key reads as "", and any text parseNumber refuses gives the fallback.
    return parseNumber(ini.readString(section, key, "")).value_or(fallback);
}

// The whole number after `key` in `line` (up to the next blank), or nullopt.
std::optional<int> numberAfter(const std::string& line, const std::string& key)
{
    size_t at = line.find(key);
    if (at == std::string::npos) return std::nullopt;
    size_t start = at + key.size();
    size_t end = line.find_first_of(" \t\r", start);
    // Example: in "Tool=T1.1 _NumHta=12 _Corrector=3" the key "_NumHta=" gives "12". When no blank
    // follows, npos is passed as the count and substr takes the rest of the line.
    return parseInteger(std::string_view(line).substr(start, end == std::string::npos ? end : end - start));
}

} // namespace

ProyectoFresa LeerProyectoFresa(const fs::path& prj)
{
    IniFile ini = IniFile::load(prj);
    ProyectoFresa p;
    p.velocidadMaxima = number(ini, "Maquina", "VelocidadMaxima", 4000);
    p.velocidadMinima = number(ini, "Maquina", "VelocidadMinima", 10);
    p.avanceMaximo = number(ini, "Maquina", "AvanceMaximo", 1500);
    // Only a trimmed "94" selects feed per minute; any other value, and a missing key (read as
    // "95"), leaves it off.
    p.avancePorMinuto = trim(ini.readString("General", "G9495", "95")) == "94";
    p.velocidad = number(ini, "General", "SCabezal", 1000);
    if (p.velocidad == 0) p.velocidad = 1000;
    p.avance = number(ini, "General", "FAvance", 100);
    // A malformed or negative THerramienta leaves tool 0 and corrector 0.
    if (auto tool = HerramientaDeTexto(trim(ini.readString("General", "THerramienta", "0.0")))) {
        p.herramienta = tool->first;
        p.corrector = tool->second;
    }
    const char* axes[] = {"X", "Y", "Z"};
    for (int i = 0; i < 3; ++i) {
        // The keys are divided by 1000 to give the millimetres of ProyectoFresa, so OrigenX=25000
        // gives 25.
        p.origen[i] = number(ini, "General", (std::string("Origen") + axes[i]).c_str(), 0) / 1000.0;
        p.posicion[i] = number(ini, "General", (std::string("Pos") + axes[i]).c_str(), 0) / 1000.0;
    }
    return p;
}

BusquedaHerramienta BuscarHerramienta(const fs::path& prj, int herramienta, int corrector)
{
    std::ifstream in(prj, std::ios::binary);
    // An unreadable project is told apart from a project that lacks the tool.
    if (!in) return BusquedaHerramienta::SinProyecto;
    std::string line;
    while (std::getline(in, line)) {
        // Any line containing "Tool=" is checked, in whatever section, and the first match wins; a
        // missing number gives nullopt, which never equals the searched int.
        if (line.find("Tool=") == std::string::npos) continue;
        if (numberAfter(line, "_NumHta=") == herramienta && numberAfter(line, "_Corrector=") == corrector)
            return BusquedaHerramienta::Encontrada;
    }
    return BusquedaHerramienta::NoEncontrada;
}

std::optional<std::pair<int, int>> HerramientaDeTexto(const std::string& texto)
{
    size_t point = texto.find('.');
    if (point == std::string::npos) return std::nullopt;
    auto tool = parseInteger(std::string_view(texto).substr(0, point));
    auto corrector = parseInteger(std::string_view(texto).substr(point + 1));
    // Both parts must parse and neither may be negative: "1.2" gives {1, 2}, and "-1.2" gives
    // nullopt.
    if (!tool || !corrector || *tool < 0 || *corrector < 0) return std::nullopt;
    return std::pair{*tool, *corrector};
}

} // namespace talvora::standins
