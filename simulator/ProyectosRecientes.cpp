/*
 * Reads, reorders and writes the recent-projects list. The list is kept under keys Reciente1 to
 * Reciente6. AnadirReciente works on a copy and touches no file, so a caller reads, updates, then
 * calls GuardarRecientes to persist.
 */
#include "ProyectosRecientes.h"

#include "common/IniFile.h"

#include <algorithm>

namespace talvora {

namespace {

// i is zero-based and the key is one-based: i = 0 gives "Reciente1".
std::string clave(size_t i) { return "Reciente" + std::to_string(i + 1); }

} // namespace

std::vector<std::string> LeerRecientes(const std::filesystem::path& ficheroIni)
{
    const IniFile ini = IniFile::load(ficheroIni);
    std::vector<std::string> recientes;
    for (size_t i = 0; i < kMaximoRecientes; ++i) {
        std::string proyecto = ini.readString("FormMain", clave(i), "");
        // Empty keys are skipped and the gaps close up: with only Reciente1 and Reciente3 set, the
        // list has two entries.
        if (!proyecto.empty()) recientes.push_back(proyecto);
    }
    return recientes;
}

std::vector<std::string> AnadirReciente(std::vector<std::string> recientes, const std::string& proyecto)
{
    // Every earlier copy is removed, so the project appears once. The match is exact, so paths
    // differing in case or separators count as different projects.
    recientes.erase(std::remove(recientes.begin(), recientes.end(), proyecto), recientes.end());
    recientes.insert(recientes.begin(), proyecto);
    // Six entries plus a new one make seven; the oldest, now last, is dropped.
    if (recientes.size() > kMaximoRecientes) recientes.resize(kMaximoRecientes);
    return recientes;
}

void GuardarRecientes(const std::filesystem::path& ficheroIni, const std::vector<std::string>& recientes)
{
    IniFile ini = IniFile::load(ficheroIni);
    for (size_t i = 0; i < kMaximoRecientes; ++i)
        ini.write("FormMain", clave(i), i < recientes.size() ? recientes[i] : "");
    ini.save(ficheroIni);
}

} // namespace talvora
