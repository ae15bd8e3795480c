/*
 * Checks a filtered program with a control's analyser library. Analizar runs the check through
 * LlamarAislado and cleans up when there are no errors; AnalizarLineas loads the library itself
 * and feeds it the program line by line.
 */
#include "Analysis.h"

#include "Biblioteca.h"
#include "PeticionesRunner.h"
#include "PluginCalls.h"
#include "PluginHost.h"

#include "common/Errors.h"
#include "common/NumerosMensaje.h"
#include "common/TextHelpers.h"

#include <fstream>

namespace fs = std::filesystem;

namespace talvora {

bool Analizar(EsperaLimitada& espera, const fs::path& analizador, const fs::path& programa,
              const fs::path& ficheroErrores)
{
    // An empty analyser path is rejected before anything is run.
    if (analizador.empty()) throw NumberedError(msg::ControlSinLibrerias);
    const fs::path folder = ficheroErrores.parent_path();
    // The error count comes back from LlamarAislado running the request that PeticionAnalisis
    // builds.
    const int errors =
        LlamarAislado(espera, PeticionAnalisis(folder, analizador, programa, ficheroErrores), analizador);
    if (errors == 0) {
        // A failed removal is ignored; the result still reports success.
        std::error_code ignored;
        fs::remove(ficheroErrores, ignored);
    }
    return errors == 0;
}

int AnalizarLineas(const fs::path& analizador, const fs::path& programa, const fs::path& ficheroErrores)
{
    Biblioteca library = CargarLibreria(analizador);
    auto analizar = BuscarFuncion<FnAnalizador>(library, "analizador");
    std::ifstream in(programa, std::ios::binary);
    if (!in) throw FileError(programa, "Cannot read the program");
    std::ofstream out(ficheroErrores, std::ios::binary | std::ios::trunc);
    if (!out) throw FileError(ficheroErrores, "Cannot write");
    int written = 0;
    int counted = 0;
    std::string line;
    while (std::getline(in, line)) {
        // Removing a trailing carriage return lets programs with CRLF line endings parse the same.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line[0] == '%') continue;
        ++counted;
        if (line.empty()) continue;
        const std::string upperLine = upper(line);
        std::int32_t code = 0, ignored = 0;
        if (analizar(upperLine.c_str(), &code, &ignored) == -1 && code >= 1) {
            out << counted << "," << code << "\n";
            ++written;
        }
    }
    out.flush();
    return written;
}

} // namespace talvora
