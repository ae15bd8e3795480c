/*
 * Gathers a project's files for mail and builds the mail command's arguments. AdjuntosCorreo tries
 * the project name with five extensions, and ArgumentosCorreo turns the files found into one
 * subject and one "--attach" pair per file.
 */
#include "CorreoProyecto.h"

#include "common/Paths.h"

namespace talvora {

namespace fs = std::filesystem;

std::vector<fs::path> AdjuntosCorreo(const fs::path& proyecto)
{
    std::vector<fs::path> adjuntos;
    for (const char* extension : {".prj", ".rec", ".nc", ".txt", ".wmf"}) {
        const fs::path fichero = resolveCaseInsensitive(withExtension(proyecto, extension));
        std::error_code error;
        // Only regular files count; a failed check leaves the file out instead of throwing. The
        // absolute path lets the mail command find the file whatever its working directory.
        if (fs::is_regular_file(fichero, error)) adjuntos.push_back(fs::absolute(fichero, error));
    }
    return adjuntos;
}

std::vector<std::string> ArgumentosCorreo(const fs::path& proyecto)
{
    // The subject uses only the file name, without its folders.
    std::vector<std::string> argumentos = {"--utf8", "--subject", "Proyecto: " + proyecto.filename().string()};
    for (const fs::path& fichero : AdjuntosCorreo(proyecto)) {
        argumentos.push_back("--attach");
        argumentos.push_back(fichero.string());
    }
    return argumentos;
}

} // namespace talvora
