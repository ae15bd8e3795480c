#include "CopiasConfiguracion.h"

#include "Errors.h"
#include "NumerosMensaje.h"
#include "Paths.h"

#include <optional>

namespace fs = std::filesystem;

namespace talvora {

void BorrarCopiasConfiguracion(const fs::path& proyecto)
{
    std::optional<fs::path> notDeleted;
    for (char form = '1'; form <= '5'; ++form) {
        const fs::path copy = resolveCaseInsensitive(withExtension(proyecto, std::string(".cf") + form));
        std::error_code error;
        if (!fs::exists(fs::symlink_status(copy, error))) continue;
        if (!fs::remove(copy, error) && !notDeleted) notDeleted = copy;
    }
    if (notDeleted) throw NumberedError(msg::CopiaConfiguracionNoBorrada, notDeleted->string());
}

} // namespace talvora
