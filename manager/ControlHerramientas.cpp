/*
 * Reads a control's tool-name format and the quadrant of each shape code from its ini file, and
 * maps a shape code to its quadrant.
 */
#include "ControlHerramientas.h"

#include "common/IniFile.h"

namespace talvora::gestor {

int ControlHerramientas::Cuadrante(int codigo, int actual) const
{
    // The range check keeps the index inside the ten slots; for example, code 12 returns `actual`
    // unchanged.
    return codigo >= 0 && codigo <= 9 ? cuadrantes[static_cast<size_t>(codigo)] : actual;
}

ControlHerramientas LeerControlHerramientas(const std::filesystem::path& controlIni)
{
    ControlHerramientas control;
    const IniFile ini = IniFile::load(controlIni);
    control.formato = ini.readString("HERRAMIENTAS", "Formato", control.formato);
    for (int codigo = 0; codigo <= 9; ++codigo)
        control.cuadrantes[static_cast<size_t>(codigo)] =
            ini.readInt("CODIGOS FORMA", "CodForma" + std::to_string(codigo), codigo);
    return control;
}

} // namespace talvora::gestor
