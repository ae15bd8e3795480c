/*
 * Checks, copies and deletes a project's files on disk, finding its companion files by stem and
 * extension without regard to case. conExtension lists the project's folder once for each
 * extension asked for, and CopiarProyecto and BorrarProyecto build their file lists from it. Both
 * then act on each file in turn and report a failure as FileError.
 */
#include "FicherosProyecto.h"

#include "TextosMain.h"
#include "common/NumerosMensaje.h"
#include "common/Paths.h"
#include "common/TextHelpers.h"
#include "pipeline/WorkFiles.h"
#include "project/CompanionFiles.h"

#include <array>
#include <system_error>

namespace talvora {

namespace fs = std::filesystem;

namespace {

constexpr size_t kLongitudMaxima = 90;

// The project's files with `extension`, in whatever case they were written.
std::vector<fs::path> conExtension(const fs::path& proyecto, std::string_view extension)
{
    std::vector<fs::path> encontrados;
    // A bare file name has an empty parent path, so the current folder is searched.
    const fs::path carpeta = proyecto.parent_path().empty() ? fs::path(".") : proyecto.parent_path();
    const std::string base = upper(proyecto.stem().string());
    std::error_code error;
    // The error_code form keeps a missing or unreadable folder from throwing; the loop then sees
    // no entries and the result is empty.
    for (const auto& entrada : fs::directory_iterator(carpeta, error)) {
        const fs::path& f = entrada.path();
        // Stems are compared upper-cased, so for project p.prj both P.NC and p.nc match ".nc".
        if (upper(f.stem().string()) == base && iequals(f.extension().string(), extension)) encontrados.push_back(f);
    }
    return encontrados;
}

} // namespace

std::optional<NumberedError> RechazoRutaProyecto(const fs::path& proyecto)
{
    const std::string ruta = proyecto.string();
    // Length is checked before existence, so an over-long path is reported even when the file is
    // there.
    if (ruta.size() >= kLongitudMaxima) return NumberedError(txt::RutaDemasiadoLarga, std::vector<std::string>{ruta});
    std::error_code error;
    // The error is dropped, so a folder, or a path whose status cannot be read, counts as missing.
    if (!fs::is_regular_file(proyecto, error))
        return NumberedError(msg::ProyectoNoExiste, std::vector<std::string>{shortenPathForMessage(ruta)});
    return std::nullopt;
}

void CopiarProyecto(const fs::path& origen, const fs::path& destino)
{
    std::vector<fs::path> ficheros = {origen};
    for (const char* extension : {".nc", ".txt", ".pdf", ".cfg"})
        for (const fs::path& f : conExtension(origen, extension)) ficheros.push_back(f);
    // Only the first extension of kExtensionesPlano that has a file is copied, and of its files
    // only the first one the folder listing gives.
    for (const char* extension : kExtensionesPlano) {
        std::vector<fs::path> plano = conExtension(origen, extension);
        if (plano.empty()) continue;
        ficheros.push_back(plano.front());
        break;
    }
    for (const fs::path& f : ficheros) {
        // The project file takes the destination's own name; a companion takes the destination's
        // stem with its own extension as written, e.g. a/P.prj and a/p.NC go to b/Q.prj and
        // b/Q.NC.
        const fs::path copia = f == origen ? destino : withExtension(destino, f.extension().string());
        std::error_code error;
        // A file that is already its own copy is skipped, so origen and destino may name the same
        // project.
        if (fs::exists(copia, error) && fs::equivalent(f, copia, error)) continue;
        // The first failure throws, and the files copied before it stay in place.
        if (!fs::copy_file(f, copia, fs::copy_options::overwrite_existing, error) || error)
            throw FileError(copia, "Cannot copy " + f.string() + " (" + error.message() + ")");
    }
}

void BorrarProyecto(const fs::path& proyecto)
{
    // Work files are removed first; if BorrarTemporales throws, no listed file is touched.
    BorrarTemporales(proyecto);
    std::optional<fs::path> quedo;
    for (const char* extension : {".cfg", ".job", ".nc", ".prj", ".rec", ".stp", ".txt", ".wmf"})
        for (const fs::path& f : conExtension(proyecto, extension)) {
            std::error_code error;
            fs::remove(f, error);
            // Only the first file that stayed is kept for the error, and the loop goes on so that
            // every other file is still tried.
            if (error && !quedo) quedo = f;
        }
    if (quedo) throw FileError(*quedo, "Cannot delete");
}

} // namespace talvora
