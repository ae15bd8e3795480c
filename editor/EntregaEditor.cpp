#include "EntregaEditor.h"

#include "common/IniFile.h"
#include "common/TextHelpers.h"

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
    e.modo = ini.readInt("General", "Modo", 2);
    return e;
}

void EscribirEntregaEditor(const std::filesystem::path& fichero, const EntregaEditor& e)
{
    IniFile ini;
    ini.write("General", "Control", e.control);
    ini.write("General", "Program", e.programa);
    ini.write("General", "Title", e.titulo);
    ini.write("General", "ModoEntrada", std::to_string(e.modoEntrada));
    ini.write("General", "DemoMode", e.demostracion ? "1" : "0");
    ini.write("General", "Modo", std::to_string(e.modo));
    writeFileAtomically(fichero, ini.text());
}

} // namespace talvora::editor
