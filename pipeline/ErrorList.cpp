/*
 * Turns a plug-in's error file of "line,code" lines into messages: each code takes its text from
 * the control's language file, and each line number is moved to the user's program numbering. The
 * list then goes to the observer under an analysis or calculation title, and each line is written
 * to the activity log.
 */
#include "ErrorList.h"

#include "common/ActivityLog.h"
#include "common/NumberFormat.h"
#include "common/NumerosMensaje.h"
#include "common/TextHelpers.h"
#include "common/Texts.h"

#include <fstream>

namespace fs = std::filesystem;

namespace talvora {

std::vector<ErrorPrograma> LeerFicheroErrores(const fs::path& fichero)
{
    std::vector<ErrorPrograma> errors;
    std::ifstream in(fichero, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        const size_t comma = line.find(',');
        // A line without a comma, or with a part that is not an integer, is skipped; a missing
        // file reads as no errors.
        if (comma == std::string::npos) continue;
        const std::optional<int> number = parseInteger(line.substr(0, comma));
        const std::optional<int> code = parseInteger(line.substr(comma + 1));
        if (number && code) errors.push_back({*number, *code});
    }
    return errors;
}

int MostrarErrores(ObservadorSesion& observador, const fs::path& registro, const fs::path& ficheroErrores,
                   const fs::path& ficheroIdioma, bool deAnalisis, int primeraLinea)
{
    std::vector<std::string> lines;
    const std::string prefix = TextoNumerado(msg::PrefijoLineaError);
    bool missingTold = false;
    for (const ErrorPrograma& error : LeerFicheroErrores(ficheroErrores)) {
        const int shown = error.linea + primeraLinea - 1;
        const std::optional<std::string> text = TextoError(ficheroIdioma, error.codigo);
        // A missing text is warned about once per call; the error is still listed, with empty
        // text.
        if (!text && !missingTold) {
            observador.Aviso(Mensaje(msg::IdiomaControlFalta) + " " + ficheroIdioma.string());
            missingTold = true;
        }
        lines.push_back(prefix + "(" + std::to_string(shown) + ")- " + text.value_or(""));
    }
    std::error_code ignored;
    // The file is deleted even when it holds no errors, so the next run starts without these
    // errors; a failed deletion is ignored.
    fs::remove(ficheroErrores, ignored);
    if (lines.empty()) return 0;
    observador.ErroresPrograma(TextoNumerado(deAnalisis ? msg::TituloErroresAnalisis : msg::TituloErroresCalculo),
                               lines);
    for (const std::string& line : lines)
        RegistrarTexto(TextoNumerado(msg::TituloAplicacion), "FormError", deAnalisis ? "Ana" : "Cal", true, registro,
                       line);
    // The count of errors shown, 0 when the observer was not called.
    return static_cast<int>(lines.size());
}

} // namespace talvora
