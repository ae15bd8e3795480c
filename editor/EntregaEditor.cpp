/*
 * Reads and writes the launcher's hand-off file, key by key from section General with defaults,
 * and writes the file whole and atomically.
 */
#include "EntregaEditor.h"

#include "common/IniFile.h"
#include "common/TextHelpers.h"

#include <algorithm>

namespace talvora::editor {

EntregaEditor LeerEntregaEditor(const std::filesystem::path& fichero)
{
    const IniFile ini = IniFile::load(fichero);
    EntregaEditor e;
    e.control = ini.readString("General", "Control", "");
    e.programa = ini.readString("General", "Program", "");
    e.titulo = ini.readString("General", "Title", "");
    e.modoEntrada = ini.readInt("General", "ModoEntrada", 0);
    e.demostracion = ini.readInt("General", "DemoMode", 0) != 0;
    // A missing `Modo` reads as 2, which is normal editing.
    e.modo = ini.readInt("General", "Modo", 2);
    return e;
}

int LeerLineaEntrega(const std::filesystem::path& fichero)
{
    // Negative values are clamped to 0, so callers get either 0 or a line number from 1.
    return std::max(0, IniFile::load(fichero).readInt("General", "Linea", 0));
}

void EscribirEntregaEditor(const std::filesystem::path& fichero, const EntregaEditor& e, int linea)
{
    IniFile ini;
    ini.write("General", "Control", e.control);
    ini.write("General", "Program", e.programa);
    ini.write("General", "Title", e.titulo);
    ini.write("General", "ModoEntrada", std::to_string(e.modoEntrada));
    ini.write("General", "DemoMode", e.demostracion ? "1" : "0");
    ini.write("General", "Modo", std::to_string(e.modo));
    // The file is built from scratch, so writing without a positive line drops any earlier
    // `Linea`.
    if (linea > 0) ini.write("General", "Linea", std::to_string(linea));
    writeFileAtomically(fichero, ini.text());
}

} // namespace talvora::editor
