/*
 * Reads the program's lines and returns the trimmed text after a leading "%", or the trimmed
 * second line when porciento is 2; an unreadable program gives empty text.
 */
#include "ComentarioPrograma.h"

#include "Errors.h"
#include "TextHelpers.h"

#include <vector>

namespace talvora {

std::string ComentarioPrograma(const std::filesystem::path& programa, int porciento)
{
    std::vector<std::string> lineas;
    try {
        lineas = readLines(programa);
    } catch (const FileError&) {
        return {};
    }
    if (lineas.empty() || lineas[0].empty() || lineas[0][0] != '%') return {};
    if (porciento == 2) return lineas.size() > 1 ? trim(lineas[1]) : std::string();
    return trim(std::string_view(lineas[0]).substr(1));
}

} // namespace talvora
