/*
 * Stores the user's chosen language in the user's own copy of each settings file the installation
 * has, and reports whether any was written.
 */
#include "CambioIdioma.h"

#include "common/IniFile.h"
#include "common/Paths.h"

#include <system_error>

namespace talvora {

namespace fs = std::filesystem;

bool GuardarIdiomaElegido(const std::string& nombre)
{
    bool escrito = false;
    for (const char* ficheroIni : {"KVO.ini", "TLV.ini"}) {
        std::error_code error;
        // A check that fails through the error code counts as absent rather than throwing.
        if (!fs::exists(userConfigFolder() / ficheroIni, error) &&
            !fs::exists(resolveCaseInsensitive(programFolder() / ficheroIni), error))
            continue;
        const fs::path propio = userSettingsFile(ficheroIni);
        // The user's copy is loaded before the write, so its other keys are saved back with it.
        IniFile ini = IniFile::load(propio);
        ini.write("General", "Language", nombre);
        ini.save(propio);
        escrito = true;
    }
    return escrito;
}

} // namespace talvora
