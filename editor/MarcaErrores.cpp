/*
 * Handles the error sign file in the program's folder on closing: both spellings of errores.$$$
 * are removed, and an empty one is written only while errors remain.
 */
#include "MarcaErrores.h"

#include "common/TextHelpers.h"

#include <system_error>

namespace talvora::editor {

namespace fs = std::filesystem;

void MarcarErroresAlCerrar(const fs::path& programa, bool ventanaErroresVisible, bool hayErrores)
{
    if (!ventanaErroresVisible) return;
    // A bare file name has no parent, so the current folder is used.
    const fs::path carpeta = programa.has_parent_path() ? programa.parent_path() : fs::path(".");
    std::error_code ignorado;
    for (const char* nombre : {"errores.$$$", "ERRORES.$$$"}) fs::remove(carpeta / nombre, ignorado);
    if (hayErrores) writeFileAtomically(carpeta / "errores.$$$", "");
}

} // namespace talvora::editor
