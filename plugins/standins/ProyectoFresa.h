#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>

namespace talvora::standins {

// What the milling calculator takes from the project file (P.prj beside the work file).
struct ProyectoFresa {
    double velocidadMaxima = 4000;
    double velocidadMinima = 10;
    double avanceMaximo = 1500;
    bool avancePorMinuto = false; // G9495 "94"
    double velocidad = 1000;      // SCabezal; 0 is taken as 1000
    double avance = 100;          // FAvance, per minute or per revolution as the mode says
    int herramienta = 0;          // THerramienta "tool.corrector"; tool 0 is no tool
    int corrector = 0;
    std::array<double, 3> origen{};   // OrigenX/Y/Z, mm
    std::array<double, 3> posicion{}; // PosX/Y/Z, mm, relative to the origin
};

// Reads the keys of the project `prj`; a missing file gives the defaults.
ProyectoFresa LeerProyectoFresa(const std::filesystem::path& prj);

enum class BusquedaHerramienta { Encontrada, NoEncontrada, SinProyecto };

// Looks for the tool line of tool `herramienta` with corrector `corrector` in the project's tool list.
BusquedaHerramienta BuscarHerramienta(const std::filesystem::path& prj, int herramienta, int corrector);

// "T1.2" style text: tool and corrector; nullopt when it is not two whole numbers joined by ".".
std::optional<std::pair<int, int>> HerramientaDeTexto(const std::string& texto);

} // namespace talvora::standins
