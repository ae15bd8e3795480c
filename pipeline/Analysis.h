#pragma once

#include "EsperaLimitada.h"

#include <filesystem>

namespace talvora {

// Checks the program as the line filter left it, one line at a time, with the control's analyser
// `analizador`, and writes each error as "line,code" to `ficheroErrores`, which is deleted when there
// is none. Lines are counted as the calculators count them: "%" headers (which the filter has already
// joined with the line after them when the control asks for it) are not counted, empty lines are
// counted but not checked. Raises message 1006 without an analyser and 1008/1009 when it cannot be
// used. Returns true when the program has no error.
bool Analizar(EsperaLimitada& espera, const std::filesystem::path& analizador, const std::filesystem::path& programa,
              const std::filesystem::path& ficheroErrores);

// The analysis itself, as the plug-in runner makes it: every line reaches the analyser whole, however
// long it is. Returns the number of errors written.
int AnalizarLineas(const std::filesystem::path& analizador, const std::filesystem::path& programa,
                   const std::filesystem::path& ficheroErrores);

} // namespace talvora
