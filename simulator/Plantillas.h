#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace talvora {

// The templates folder: the preference Plantillas of the user's settings, or the program folder's
// "Plantillas" when it is empty.
std::filesystem::path CarpetaPlantillas(const std::filesystem::path& ficheroIni);

// The templates of one machine kind: the "*.prj" files of `carpeta`/`subcarpeta` (subfolder name in any
// case), sorted by name; `existe` is false when that folder does not exist (its page is not shown).
struct PlantillasMaquina {
    bool existe = false;
    std::vector<std::filesystem::path> proyectos;
};
PlantillasMaquina ListarPlantillas(const std::filesystem::path& carpeta, const std::string& subcarpeta);

} // namespace talvora
