/*
 * Checks one program line by writing it to "linea.ana" in the given folder and running the
 * control's analyser on it under a five-second limit. The first error code found is turned into
 * the text of the control's language file.
 */
#include "ComprobacionLinea.h"
#include "LimitesPrograma.h"
#include "TextosEditor.h"

#include "common/NumerosMensaje.h"
#include "common/Texts.h"
#include "pipeline/Analysis.h"
#include "pipeline/ErrorList.h"

#include <chrono>
#include <fstream>

namespace fs = std::filesystem;

namespace talvora::editor {

ResultadoLinea ComprobarLinea(const DescripcionControl& control, const std::string& linea, const fs::path& carpeta)
{
    // Lines above the limit get code -1 before any file is written.
    if (linea.size() > kLargoMaximoLinea)
        return {-1,
                Mensaje(texto::LineaDemasiadoLarga, {std::to_string(linea.size()), std::to_string(kLargoMaximoLinea)})};
    fs::create_directories(carpeta);
    const fs::path programa = carpeta / "linea.ana";
    const fs::path errores = carpeta / "linea.err";
    std::ofstream(programa, std::ios::binary | std::ios::trunc) << linea << "\n";
    EsperaLimitada espera(std::chrono::seconds(5));
    ResultadoLinea resultado;
    if (!Analizar(espera, control.analizador, programa, errores)) {
        const auto lista = LeerFicheroErrores(errores);
        // A failure with an empty error list keeps code 0, and the text for code 0 is still looked
        // up.
        if (!lista.empty()) resultado.codigo = lista.front().codigo;
        const auto texto = TextoError(control.ficheroIdioma, resultado.codigo);
        // When the language file has no text for the code, the message names the missing language
        // file instead.
        resultado.texto = texto ? *texto : Mensaje(msg::IdiomaControlFalta) + " " + control.ficheroIdioma.string();
    }
    std::error_code ignorado;
    // Removal errors are ignored so that a check which ran still returns its result.
    fs::remove(programa, ignorado);
    fs::remove(errores, ignorado);
    return resultado;
}

} // namespace talvora::editor
