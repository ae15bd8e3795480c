#include "ProgramFilter.h"

namespace talvora {

std::vector<std::string> FiltrarPrograma(const std::vector<std::string>& programa, int primeraLinea, int porciento)
{
    std::vector<std::string> kept;
    int counted = 0;
    for (size_t i = 0; i < programa.size(); ++i) {
        const std::string& line = programa[i];
        if (!line.empty() && line[0] == '%') {
            if (porciento == 2 && i + 1 < programa.size()) kept.push_back("%" + programa[++i]);
            else kept.push_back(line);
            continue;
        }
        if (++counted >= primeraLinea) kept.push_back(line);
    }
    return kept;
}

} // namespace talvora
