/*
 * Checks the edit area's unsaved lines by copying the project into a scratch folder and running
 * the plug-in host's calculation on that copy. CarpetaEditor owns the folder: it creates it and
 * removes it on destruction, so the copy is cleaned up on both return and throw. The wait object
 * follows the copy's ".$$$" file only while the calculation runs.
 */
#include "ComprobacionCalculo.h"

#include "common/Errors.h"
#include "common/Paths.h"
#include "pipeline/PluginHost.h"

#include <cstdlib>
#include <fstream>

namespace fs = std::filesystem;

namespace talvora::editor {

namespace {

// The scratch folder, removed with everything in it however the check ends.
class CarpetaEditor {
public:
    explicit CarpetaEditor(const fs::path& proyecto)
    {
        const fs::path padre = proyecto.has_parent_path() ? proyecto.parent_path() : fs::path(".");
        std::error_code error;
        // create_directory returns false when "Editor" already exists. A uniquely named sibling is
        // then made with mkdtemp, so an existing folder is never taken over and later removed.
        if (fs::create_directory(padre / "Editor", error)) {
            ruta_ = padre / "Editor";
            return;
        }
        std::string patron = (padre / "Editor-XXXXXX").string();
        if (!::mkdtemp(patron.data())) throw FileError(padre / "Editor", "Cannot create a folder");
        ruta_ = patron;
    }
    ~CarpetaEditor()
    {
        std::error_code ignorado;
        // Removal errors are ignored so the destructor never throws.
        fs::remove_all(ruta_, ignorado);
    }
    CarpetaEditor(const CarpetaEditor&) = delete;
    CarpetaEditor& operator=(const CarpetaEditor&) = delete;
    const fs::path& ruta() const { return ruta_; }

private:
    fs::path ruta_;
};

} // namespace

ResultadoCalculo ComprobarCalculo(const fs::path& proyecto, const std::string& control,
                                  const std::vector<std::string>& lineas, EsperaLimitada& espera,
                                  const DescribirInserto& describir)
{
    const CarpetaEditor carpeta(proyecto);
    const fs::path copia = carpeta.ruta() / proyecto.filename();
    fs::copy_file(proyecto, copia);
    // The .job and .stp files are found ignoring case and copied only when present.
    for (const char* extension : {".job", ".stp"}) {
        const fs::path fichero = resolveCaseInsensitive(withExtension(proyecto, extension));
        if (fs::exists(fichero)) fs::copy_file(fichero, withExtension(copia, extension));
    }
    const fs::path programa = withExtension(copia, ".nc");
    {
        std::ofstream salida(programa, std::ios::binary | std::ios::trunc);
        // Lines are written in binary mode with CRLF endings, so no newline translation takes
        // place.
        for (const std::string& linea : lineas) salida << linea << "\r\n";
        if (!salida.flush()) throw FileError(programa, "Cannot write");
    }

    ResultadoCalculo resultado;
    espera.SeguirCalculo(withExtension(copia, ".$$$"), 1);
    try {
        resultado.hecho = CalcularTrayectorias(copia, 2, programa, control, espera, describir);
    } catch (...) {
        espera.DejarDeSeguir();
        throw;
    }
    espera.DejarDeSeguir();
    if (!resultado.hecho) {
        // "errores.$$$" is read when it exists, otherwise "ferrores.$$$".
        const fs::path errores = resolveCaseInsensitive(carpeta.ruta() / "errores.$$$");
        resultado.errores =
            LeerFicheroErrores(fs::exists(errores) ? errores : resolveCaseInsensitive(carpeta.ruta() / "ferrores.$$$"));
    }
    return resultado;
}

} // namespace talvora::editor
