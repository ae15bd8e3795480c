/*
 * Reads and writes the positions of the function tree window and the error window in the user's
 * settings file, one INI section each. Reading starts from defaults, so a missing key keeps its
 * default, and a window too small to see gets its default size back. Writing loads the whole file,
 * changes only its own keys and saves it.
 */
#include "PosicionVentana.h"

#include "common/IniFile.h"

namespace talvora::editor {

namespace {

constexpr const char* kFunciones = "FunCNC";
constexpr const char* kErrores = "Error";

PosicionVentana Leer(const IniFile& ini, const char* seccion, PosicionVentana p)
{
    p.left = ini.readInt(seccion, "Left", p.left);
    p.top = ini.readInt(seccion, "Top", p.top);
    p.width = ini.readInt(seccion, "Width", p.width);
    p.height = ini.readInt(seccion, "Height", p.height);
    return p;
}

void Guardar(const std::filesystem::path& ajustes, const char* seccion, const PosicionVentana& p, bool visible)
{
    IniFile ini = IniFile::load(ajustes);
    // Only the function tree window stores Visible; the error window's visibility is never
    // written.
    if (visible) ini.write(seccion, "Visible", p.visible ? "1" : "0");
    ini.write(seccion, "Left", std::to_string(p.left));
    ini.write(seccion, "Top", std::to_string(p.top));
    ini.write(seccion, "Width", std::to_string(p.width));
    ini.write(seccion, "Height", std::to_string(p.height));
    ini.save(ajustes);
}

} // namespace

PosicionVentana LeerPosicionFunciones(const std::filesystem::path& ajustes, const PosicionVentana& porDefecto)
{
    const IniFile ini = IniFile::load(ajustes);
    PosicionVentana p = Leer(ini, kFunciones, porDefecto);
    p.visible = ini.readInt(kFunciones, "Visible", porDefecto.visible ? 1 : 0) == 1;
    // A window too small to be seen is given its design size again.
    if (p.width < 50 || p.height < 50) {
        p.width = porDefecto.width;
        p.height = porDefecto.height;
    }
    return p;
}

void GuardarPosicionFunciones(const std::filesystem::path& ajustes, const PosicionVentana& posicion)
{
    Guardar(ajustes, kFunciones, posicion, true);
}

PosicionVentana LeerPosicionErrores(const std::filesystem::path& ajustes)
{
    // The defaults are left 250, top 500, width 453 and height 125; the error window may be as
    // short as 30 before its size is reset, against 50 for the function tree window.
    PosicionVentana p = Leer(IniFile::load(ajustes), kErrores, {250, 500, 453, 125, true});
    if (p.width < 50 || p.height < 30) {
        p.width = 453;
        p.height = 125;
    }
    return p;
}

void GuardarPosicionErrores(const std::filesystem::path& ajustes, const PosicionVentana& posicion)
{
    Guardar(ajustes, kErrores, posicion, false);
}

} // namespace talvora::editor
