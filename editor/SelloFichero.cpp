/*
 * Fills a stamp from stat; a path that stat cannot read gives the default stamp, with existe false
 * and every number zero.
 */
#include "SelloFichero.h"

#include <sys/stat.h>

namespace talvora::editor {

SelloFichero SelloFichero::De(const std::filesystem::path& fichero)
{
    struct stat datos {};
    if (::stat(fichero.c_str(), &datos) != 0) return {};
    return {true, static_cast<std::uint64_t>(datos.st_ino), static_cast<std::uint64_t>(datos.st_size),
            static_cast<std::int64_t>(datos.st_mtim.tv_sec), static_cast<std::int64_t>(datos.st_mtim.tv_nsec)};
}

} // namespace talvora::editor
