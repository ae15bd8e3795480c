/*
 * Finds the companion files that sit beside a project under its base name, namely the drawing, the
 * process sheet and the part program, and copies them to another project's base name. Leer records
 * the found path in Fichero, and Copiar uses that path. Filesystem errors are swallowed through
 * error codes, so neither step throws for a missing or uncopyable file.
 */
#include "CompanionFiles.h"

#include "common/Paths.h"
#include "common/TextHelpers.h"

#include <system_error>

namespace talvora {

namespace fs = std::filesystem;

namespace {

bool isFile(const fs::path& file)
{
    std::error_code ignored;
    // The error-code overload returns false instead of throwing for a path it cannot inspect.
    return fs::is_regular_file(file, ignored);
}

// Copy failures (onto the file itself, a missing folder) are not the save's concern.
void copyIgnoringFailures(const fs::path& from, const fs::path& to)
{
    std::error_code ignored;
    // Copying a file onto itself would fail, so it is skipped when source and target are the same
    // file.
    if (fs::equivalent(from, to, ignored)) return;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ignored);
}

} // namespace

void TPlano::Leer(const fs::path& project)
{
    // The first extension found wins, and the search returns at once.
    for (const char* extension : kExtensionesPlano) {
        // Drawings made on other systems often carry upper-case extensions.
        const fs::path candidate = resolveCaseInsensitive(withExtension(project, extension));
        if (isFile(candidate)) {
            Fichero = candidate.string();
            return;
        }
    }
}

void TPlano::Copiar(const fs::path& project) const
{
    // The copy keeps the drawing's own extension.
    if (!Fichero.empty() && isFile(Fichero))
        copyIgnoringFailures(Fichero, withExtension(project, fs::path(Fichero).extension().string()));
}

void TProceso::Leer(const fs::path& project)
{
    for (const char* extension : {".txt", ".pdf"}) {
        const fs::path candidate = withExtension(project, extension);
        // The loop does not stop at a match, so a .pdf found after the .txt replaces it.
        if (isFile(candidate)) Fichero = candidate.string();
    }
}

void TProceso::Copiar(const fs::path& project) const
{
    // The extension is upper-cased, so a PDF in any case is left uncopied.
    if (!Fichero.empty() && isFile(Fichero) && upper(fs::path(Fichero).extension().string()) != ".PDF")
        copyIgnoringFailures(Fichero, withExtension(project, ".txt"));
}

void TISO::Leer(const fs::path& project)
{
    const fs::path candidate = withExtension(project, ".nc");
    if (isFile(candidate)) Fichero = candidate.string();
}

void TISO::Copiar(const fs::path& project) const
{
    if (!Fichero.empty() && isFile(Fichero)) copyIgnoringFailures(Fichero, withExtension(project, ".nc"));
}

} // namespace talvora
