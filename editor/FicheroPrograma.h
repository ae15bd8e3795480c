#pragma once

#include "MarcoPrograma.h"
#include "SelloFichero.h"

#include <filesystem>
#include <string_view>

namespace talvora::editor {

// The program file of the editor: loaded and saved by the control's `Porciento`, saved atomically
// (a temporary file beside it, then a rename), and never saved over a version someone else wrote since.
class FicheroPrograma {
public:
    FicheroPrograma(std::filesystem::path ruta, int porciento);

    const std::filesystem::path& ruta() const { return ruta_; }

    // Throws FileError when the file is missing or unreadable; the caller keeps what it had.
    ProgramaEditor Cargar();

    enum class Guardado { Hecho, CambiadoFuera };
    // Writes the program, removes the folder's error file and leaves the `.syn` marker for the simulator.
    // When the file changed on disk since it was loaded or last saved, nothing is written and
    // CambiadoFuera is returned, unless `aunqueCambiado`. Throws FileError when the file cannot be
    // written (a read-only program among them).
    Guardado Guardar(const ProgramaEditor& programa, bool aunqueCambiado = false);

    // The file on disk is no longer the version loaded or last saved.
    bool CambiadoFuera() const;
    // The program exists and this user may not write it.
    bool SoloLectura() const;

private:
    std::filesystem::path ruta_;
    int porciento_;
    SelloFichero sello_;
};

// Writes the selected text as a program file of its own under the program's header (atomically).
void GuardarSeleccion(const std::filesystem::path& destino, const ProgramaEditor& programa, std::string_view seleccion,
                      int porciento);

} // namespace talvora::editor
