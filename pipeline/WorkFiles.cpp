/*
 * Handles a project's work files, all named by the project's stem. BorrarTemporales removes one
 * run's files by extension, whatever their case. FicheroCadena names the command stream. The three
 * copy functions move six work files to and from their backups, or delete the backups. The
 * removals and renames pass an error_code, so a file that is absent or cannot be touched is passed
 * over.
 */
#include "WorkFiles.h"

#include "common/CopiasConfiguracion.h"
#include "common/Paths.h"
#include "common/TextHelpers.h"

#include <array>
#include <utility>

namespace fs = std::filesystem;

namespace talvora {
namespace {

// Removes every file of the project's folder named like the project with this extension, in any case.
void removeWithExtension(const fs::path& proyecto, const std::string& extension)
{
    std::error_code error;
    // With an error_code, a failure leaves the iterator at its end, so an unreadable folder
    // deletes nothing.
    for (const auto& entry : fs::directory_iterator(proyecto.parent_path(), error)) {
        const fs::path& file = entry.path();
        // Stems compare exactly and extensions without case: for P.PRJ, both P.rvp and P.RVP are
        // removed, but p.rvp stays.
        if (file.stem() == proyecto.stem() && iequals(file.extension().string(), extension)) fs::remove(file, error);
    }
}

// Work file and its backup during a partial rerun.
const std::array<std::pair<const char*, const char*>, 6> kBackups = {{
    {".$$$", ".$$A"},
    {".rvp", ".rv$"},
    {".trr", ".TR$"},
    {".trt", ".TT$"},
    {".rvr", ".$$r"},
    {".rvt", ".$$t"},
}};

void renameIfPresent(const fs::path& from, const fs::path& to)
{
    std::error_code error;
    if (fs::exists(from)) fs::rename(from, to, error);
}

} // namespace

void BorrarTemporales(const fs::path& proyecto)
{
    for (const char* extension : {".SYN", ".TOL", ".$$$", ".JOB", ".STP", ".RVP", ".RVR", ".RVT", ".TRR", ".TRT",
                                  ".ERR", ".LOG", ".TB1", ".ST2"})
        removeWithExtension(proyecto, extension);
    std::error_code error;
    fs::remove(resolveCaseInsensitive(proyecto.parent_path() / "Test.ERR"), error);
    const fs::path calculationErrors = resolveCaseInsensitive(proyecto.parent_path() / "ferrores.$$$");
    // ferrores.$$$ is removed only when it is empty, so the errors it collected are kept.
    if (fs::exists(calculationErrors) && fs::file_size(calculationErrors, error) == 0)
        fs::remove(calculationErrors, error);
    BorrarCopiasConfiguracion(proyecto);
}

fs::path FicheroCadena(const fs::path& proyecto, bool demostracion)
{
    if (!demostracion) return withExtension(proyecto, ".rvp");
    // For /w/P.PRJ, a demonstration project gives /w/P-01.rvp.
    return proyecto.parent_path() / (proyecto.stem().string() + "-01.rvp");
}

void GuardarCopiasTrabajo(const fs::path& proyecto)
{
    // A work file that does not exist is skipped, so its older backup is left as it was.
    for (const auto& [work, backup] : kBackups)
        renameIfPresent(withExtension(proyecto, work), withExtension(proyecto, backup));
}

void RestaurarCopiasTrabajo(const fs::path& proyecto)
{
    for (const auto& [work, backup] : kBackups)
        renameIfPresent(withExtension(proyecto, backup), withExtension(proyecto, work));
}

void BorrarCopiasTrabajo(const fs::path& proyecto)
{
    std::error_code error;
    for (const auto& [work, backup] : kBackups) fs::remove(withExtension(proyecto, backup), error);
}

} // namespace talvora
