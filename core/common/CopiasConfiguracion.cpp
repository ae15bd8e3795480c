#include "CopiasConfiguracion.h"

#include "Errors.h"
#include "NumerosMensaje.h"
#include "Paths.h"
#include "TextHelpers.h"

#include <optional>
#include <string>

namespace fs = std::filesystem;

namespace talvora {

int NumeroFormulario(std::string_view nombre)
{
    constexpr std::string_view formularios[] = {"FormMain", "FormEditor", "FormSimulador", "FormGestor",
                                                "FormImpGestor"};
    for (int i = 0; i < 5; ++i)
        if (iequals(nombre, formularios[i])) return i + 1;
    return 0;
}

fs::path CopiaConfiguracion(const fs::path& proyecto, int formulario)
{
    return resolveCaseInsensitive(withExtension(proyecto, ".cf" + std::to_string(formulario)));
}

void BorrarCopiasConfiguracion(const fs::path& proyecto)
{
    std::optional<fs::path> notDeleted;
    for (int form = FormularioMain; form <= FormularioImpGestor; ++form) {
        const fs::path copy = CopiaConfiguracion(proyecto, form);
        std::error_code error;
        if (!fs::exists(fs::symlink_status(copy, error))) continue;
        if (!fs::remove(copy, error) && !notDeleted) notDeleted = copy;
    }
    if (notDeleted) throw NumberedError(msg::CopiaConfiguracionNoBorrada, notDeleted->string());
}

} // namespace talvora
