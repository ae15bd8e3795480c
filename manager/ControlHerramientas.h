#pragma once

#include <array>
#include <filesystem>
#include <string>

namespace talvora::gestor {

// What a control's "Control.ini" says about tools: the tool-name format and the lathe quadrant of each
// shape code.
struct ControlHerramientas {
    std::string formato = "T%d.%d";
    std::array<int, 10> cuadrantes{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};

    // The quadrant of a shape code; a code outside 0..9 keeps `actual`.
    int Cuadrante(int codigo, int actual) const;
};

// Section "HERRAMIENTAS" key "Formato" and section "CODIGOS FORMA" keys "CodForma0" to "CodForma9"; a missing
// file or key keeps the default.
ControlHerramientas LeerControlHerramientas(const std::filesystem::path& controlIni);

} // namespace talvora::gestor
