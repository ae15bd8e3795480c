/*
 * Finds the templates folder from the user's preferences and lists the project templates of one
 * machine kind inside it.
 */
#include "Plantillas.h"

#include "common/Paths.h"
#include "common/Preferencias.h"
#include "common/TextHelpers.h"

#include <algorithm>
#include <system_error>

namespace talvora {

namespace fs = std::filesystem;

fs::path CarpetaPlantillas(const fs::path& ficheroIni)
{
    const std::string preferencia = LeerPreferencias(ficheroIni).plantillas;
    return preferencia.empty() ? programFolder() / "Plantillas" : fs::path(preferencia);
}

PlantillasMaquina ListarPlantillas(const fs::path& carpeta, const std::string& subcarpeta)
{
    PlantillasMaquina plantillas;
    const fs::path maquina = resolveCaseInsensitive(carpeta / subcarpeta);
    std::error_code error;
    // The error_code overloads report failures instead of throwing. A missing or unreadable folder
    // just returns existe false with an empty list.
    if (!fs::is_directory(maquina, error)) return plantillas;
    plantillas.existe = true;
    for (const auto& entrada : fs::directory_iterator(maquina, error))
        if (entrada.is_regular_file(error) && iequals(entrada.path().extension().string(), ".prj"))
            plantillas.proyectos.push_back(entrada.path());
    // All paths share one folder, so sorting the paths orders them by file name.
    std::sort(plantillas.proyectos.begin(), plantillas.proyectos.end());
    return plantillas;
}

} // namespace talvora
