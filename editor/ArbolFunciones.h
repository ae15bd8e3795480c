#pragma once

#include <functional>
#include <string>
#include <vector>

namespace talvora::editor {

struct GrupoFunciones {
    std::string titulo;
    std::vector<std::string> elementos;
};

// The function tree of a control from its `_FUN_` texts 1, 2, 3... (`texto` gives text n, empty when
// missing; the list ends at the first missing one): a text beginning with "*" opens a group, every other
// text is an item of the group before it (items before the first group go to an untitled one).
std::vector<GrupoFunciones> ArbolFunciones(const std::function<std::string(int)>& texto);

// The function an item names: its first word, with a "0" after the letter of a two-character G or M
// word (G1 -> G01).
std::string FuncionDeElemento(const std::string& elemento);

} // namespace talvora::editor
