/*
 * Loads and saves a program file and keeps a stamp of the file as last loaded or saved, so a save
 * can tell whether the file changed outside the editor in between. A save writes atomically,
 * restores the file's permissions, removes old error files and creates the ".syn" marker.
 */
#include "FicheroPrograma.h"

#include "common/Errors.h"
#include "common/Paths.h"
#include "common/TextHelpers.h"

#include <fstream>
#include <system_error>
#include <unistd.h>

namespace talvora::editor {

namespace fs = std::filesystem;

FicheroPrograma::FicheroPrograma(fs::path ruta, int porciento) : ruta_(std::move(ruta)), porciento_(porciento) {}

ProgramaEditor FicheroPrograma::Cargar()
{
    // The stamp is taken before reading, so a change made during the read shows up as an outside
    // change at the next save.
    const SelloFichero sello = SelloFichero::De(ruta_);
    if (!sello.existe) throw FileError(ruta_, "File not found");
    ProgramaEditor programa = SepararPrograma(readFile(ruta_), porciento_);
    // The stamp is stored only after the text was split, so a failed load keeps the previous
    // stamp.
    sello_ = sello;
    return programa;
}

bool FicheroPrograma::CambiadoFuera() const { return !(SelloFichero::De(ruta_) == sello_); }

bool FicheroPrograma::SoloLectura() const { return fs::exists(ruta_) && ::access(ruta_.c_str(), W_OK) != 0; }

FicheroPrograma::Guardado FicheroPrograma::Guardar(const ProgramaEditor& programa, bool aunqueCambiado)
{
    // Callers pass aunqueCambiado to write over an outside change.
    if (!aunqueCambiado && CambiadoFuera()) return Guardado::CambiadoFuera;
    // The rename would replace a file the user may not write: refuse as writing it would.
    if (SoloLectura()) throw FileError(ruta_, "Read-only file");
    std::error_code error;
    // Through a link the file it names is replaced, and the link stays.
    const fs::path destino = fs::is_symlink(ruta_, error) ? fs::canonical(ruta_) : ruta_;
    const auto permisos = fs::status(destino, error).permissions();
    const bool existia = !error && fs::exists(destino, error);
    writeFileAtomically(destino, ComponerPrograma(programa, porciento_));
    // The atomic write creates a new file, so the old permissions are put back; a newly created
    // file keeps its defaults.
    if (existia) fs::permissions(destino, permisos, error);
    // The stamp is taken again, so the next CambiadoFuera compares against this editor's own
    // write.
    sello_ = SelloFichero::De(ruta_);

    const fs::path carpeta = ruta_.has_parent_path() ? ruta_.parent_path() : fs::path(".");
    // Both casings are removed, and errors are ignored.
    for (const char* nombre : {"errores.$$$", "ERRORES.$$$"}) fs::remove(carpeta / nombre, error);
    const fs::path marca = withExtension(ruta_, ".syn");
    std::ofstream(marca, std::ios::binary | std::ios::trunc).flush();
    // The program is already saved when a missing marker throws.
    if (!fs::exists(marca, error)) throw FileError(marca, "Cannot create file");
    return Guardado::Hecho;
}

void GuardarSeleccion(const fs::path& destino, const ProgramaEditor& programa, std::string_view seleccion,
                      int porciento)
{
    writeFileAtomically(destino, ComponerSeleccion(programa, seleccion, porciento));
}

} // namespace talvora::editor
