#pragma once

#include "pipeline/DescripcionControl.h"

#include <filesystem>
#include <string>

namespace talvora::editor {

// What the control's analyser says of one line: its error code (0 when it passed, -1 for a line longer
// than the analysers take) and the error's text from the control's language file.
struct ResultadoLinea {
    int codigo = 0;
    std::string texto;
};

// Checks one line with the control's analyser, run by the plug-in runner in `carpeta` so that an
// analyser that crashes or hangs only ends its own process. Throws NumberedError when the control has
// no analyser or it cannot be used, and when the call fails or takes more than five seconds.
ResultadoLinea ComprobarLinea(const DescripcionControl& control, const std::string& linea,
                              const std::filesystem::path& carpeta);

} // namespace talvora::editor
