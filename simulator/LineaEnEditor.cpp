/*
 * Maps the simulator's line to its line in the file, then subtracts the editor's header lines,
 * clamping the result to 1.
 */
#include "LineaEnEditor.h"

#include "editor/MarcoPrograma.h"
#include "pipeline/ProgramFilter.h"

#include <algorithm>

namespace talvora {

int LineaEnEditor(std::string_view programa, int lineaPrograma, int porciento)
{
    const auto cabecera = static_cast<int>(editor::SepararPrograma(programa, porciento).cabecera.size());
    return std::max(1, LineaEnFichero(programa, lineaPrograma, porciento) - cabecera);
}

} // namespace talvora
