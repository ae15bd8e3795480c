/*
 * Lists each line longer than the analysers' limit with its 1-based number; a line of exactly 255
 * bytes passes.
 */
#include "LimitesPrograma.h"

namespace talvora::editor {

std::vector<LineaLarga> LineasDemasiadoLargas(const std::vector<std::string>& lineas)
{
    std::vector<LineaLarga> largas;
    for (std::size_t i = 0; i < lineas.size(); ++i)
        if (lineas[i].size() > kLargoMaximoLinea) largas.push_back({static_cast<int>(i + 1), lineas[i].size()});
    return largas;
}

} // namespace talvora::editor
