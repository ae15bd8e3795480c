/*
 * Builds the function tree from numbered texts and gets a function's name from one of its items.
 */
#include "ArbolFunciones.h"

namespace talvora::editor {

std::vector<GrupoFunciones> ArbolFunciones(const std::function<std::string(int)>& texto)
{
    std::vector<GrupoFunciones> grupos;
    // Reads texts 1, 2, 3... until the first empty one; a lone "*" opens a group with an empty
    // title.
    for (int n = 1;; ++n) {
        std::string t = texto(n);
        if (t.empty()) break;
        if (t.front() == '*')
            grupos.push_back({t.substr(1), {}});
        else if (grupos.empty())
            grupos.push_back({{}, {std::move(t)}});
        else
            grupos.back().elementos.push_back(std::move(t));
    }
    return grupos;
}

std::string FuncionDeElemento(const std::string& elemento)
{
    std::string palabra = elemento.substr(0, elemento.find(' '));
    // "G1 rapid" gives "G01", but "G10 x" and "X1" stay as they are; an item with no space is
    // taken whole.
    if (palabra.size() == 2 && (palabra[0] == 'G' || palabra[0] == 'M')) palabra.insert(1, 1, '0');
    return palabra;
}

} // namespace talvora::editor
