/*
 * Maps form names to copy numbers and manages the per-form copies P.cf1 to P.cf5 of the project's
 * P.cfg. Merging rewrites P.cfg without the lines for one form and then appends that form's copy.
 * Deleting removes every copy it can before it reports the first one that failed.
 */
#include "CopiasConfiguracion.h"

#include "Errors.h"
#include "NumerosMensaje.h"
#include "Paths.h"
#include "TextHelpers.h"

#include <optional>
#include <string>

namespace fs = std::filesystem;

namespace talvora {

namespace {

// The order gives the copy numbers: index plus one, so "FormMain" is 1 and "FormImpGestor" is 5.
constexpr std::string_view kFormularios[] = {"FormMain", "FormEditor", "FormSimulador", "FormGestor", "FormImpGestor"};

} // namespace

int NumeroFormulario(std::string_view nombre)
{
    for (int i = 0; i < 5; ++i)
        if (iequals(nombre, kFormularios[i])) return i + 1;
    return 0;
}

fs::path CopiaConfiguracion(const fs::path& proyecto, int formulario)
{
    return resolveCaseInsensitive(withExtension(proyecto, ".cf" + std::to_string(formulario)));
}

void UnirCopiaConfiguracion(const fs::path& proyecto, int formulario)
{
    const fs::path copia = CopiaConfiguracion(proyecto, formulario);
    std::error_code error;
    if (!fs::is_regular_file(copia, error)) return;
    const fs::path destino = resolveCaseInsensitive(withExtension(proyecto, ".cfg"));
    std::string unido;
    if (fs::exists(destino, error)) {
        for (const std::string& linea : splitLines(readFile(destino))) {
            std::string campos = linea;
            PartirEn(campos, ';');
            // The name compared is what the second PartirEn call returns, so the first field is
            // skipped; blank lines are dropped too; formulario must be 1 to 5 to index
            // kFormularios.
            if (trim(linea).empty() || iequals(trim(PartirEn(campos, ';')), kFormularios[formulario - 1])) continue;
            unido += linea + "\r\n";
        }
    }
    // The copy's text goes after the kept lines, so this form's lines end up last in P.cfg.
    unido += readFile(copia);
    writeFileAtomically(destino, unido);
}

void BorrarCopiasConfiguracion(const fs::path& proyecto)
{
    std::optional<fs::path> notDeleted;
    for (int form = FormularioMain; form <= FormularioImpGestor; ++form) {
        const fs::path copy = CopiaConfiguracion(proyecto, form);
        std::error_code error;
        // symlink_status counts a dangling link as present, so it is removed as well.
        if (!fs::exists(fs::symlink_status(copy, error))) continue;
        // Only the first failure is kept, and the throw waits until every copy has been tried.
        if (!fs::remove(copy, error) && !notDeleted) notDeleted = copy;
    }
    if (notDeleted) throw NumberedError(msg::CopiaConfiguracionNoBorrada, notDeleted->string());
}

} // namespace talvora
