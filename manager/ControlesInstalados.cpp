/*
 * Lists the controls in the program's CONTROLS folder. Each subfolder with a Control.ini goes into
 * the mill or lathe list by its TipoMaquina value, and each list is then sorted by name.
 */
#include "ControlesInstalados.h"

#include "common/IniFile.h"
#include "common/Paths.h"

#include <algorithm>

namespace talvora::gestor {

namespace fs = std::filesystem;

ControlesInstalados LeerControlesInstalados(const fs::path& carpetaPrograma)
{
    ControlesInstalados controles;
    const fs::path carpeta = resolveCaseInsensitive(carpetaPrograma / "CONTROLS");
    std::error_code error;
    // The error_code overloads end the loop on a missing or unreadable folder instead of throwing,
    // which leaves the lists empty.
    for (fs::directory_iterator it(carpeta, error), fin; !error && it != fin; it.increment(error)) {
        if (!it->is_directory(error)) continue;
        const fs::path ini = resolveCaseInsensitive(it->path() / "Control.ini");
        if (!fs::is_regular_file(ini, error)) continue;
        const std::string nombre = it->path().filename().string();
        try {
            // Any TipoMaquina other than 1 or 2, including the default 0 for an absent key, lists
            // the control nowhere.
            switch (IniFile::load(ini).readInt("CONTROL", "TipoMaquina", 0)) {
            case 1: controles.fresa.push_back(nombre); break;
            case 2: controles.torno.push_back(nombre); break;
            default: break;
            }
        } catch (const std::exception&) {
            // An unreadable Control.ini lists no control: the others are still offered.
        }
    }
    std::sort(controles.fresa.begin(), controles.fresa.end());
    std::sort(controles.torno.begin(), controles.torno.end());
    return controles;
}

} // namespace talvora::gestor
