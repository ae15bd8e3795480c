/*
 * Reads the edit area's font from the settings file's Font section; each key missing there keeps
 * the struct's default.
 */
#include "FuenteEditor.h"

#include "common/IniFile.h"

namespace talvora::editor {

FuenteEditor LeerFuenteEditor(const std::filesystem::path& ajustes)
{
    const IniFile ini = IniFile::load(ajustes);
    FuenteEditor f;
    f.nombre = ini.readString("Font", "Name", f.nombre);
    if (const int tamano = ini.readInt("Font", "Size", f.tamano); tamano >= 1) f.tamano = tamano;
    f.color = ini.readInt("Font", "Color", f.color);
    // A style flag is on only for exactly 1; a 2 or a -1 reads as off.
    f.negrita = ini.readInt("Font", "Bold", 0) == 1;
    f.cursiva = ini.readInt("Font", "Italic", 0) == 1;
    f.subrayado = ini.readInt("Font", "Underline", 0) == 1;
    f.tachado = ini.readInt("Font", "StrikeOut", 0) == 1;
    return f;
}

} // namespace talvora::editor
