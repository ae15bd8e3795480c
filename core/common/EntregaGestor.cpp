/*
 * Reads and writes the General section of the hand-over ini file through IniFile. Every key has a
 * default in the reader, and the writer emits every key except an empty Machine. The writer then
 * replaces the file atomically, so a reader never sees a half-written file.
 */
#include "EntregaGestor.h"

#include "IniFile.h"
#include "Paths.h"
#include "TextHelpers.h"

namespace talvora {

namespace {
constexpr const char* kSeccion = "General";
// Booleans are stored as "1" and "0".
const char* logico(bool valor) { return valor ? "1" : "0"; }
} // namespace

std::filesystem::path FicheroGestorPRJ() { return privateRuntimeFolder() / "GestorPRJ.ini"; }

EntregaGestor LeerEntregaGestor(const std::filesystem::path& fichero)
{
    const IniFile ini = IniFile::load(fichero);
    EntregaGestor e;
    e.control = ini.readString(kSeccion, "Control", "");
    e.programa = ini.readString(kSeccion, "Program", "");
    e.titulo = ini.readString(kSeccion, "Title", "");
    e.maquina = ini.readString(kSeccion, "Machine", "");
    e.modoEntrada = ini.readInt(kSeccion, "ModoEntrada", 0);
    e.tipoMaquina = ini.readInt(kSeccion, "TipoMaquina", 0);
    e.demostracion = ini.readBool(kSeccion, "DemoMode", false);
    // -1 is the default, which the structure's comments read as all pages.
    e.pagina = ini.readInt(kSeccion, "Pagina", -1);
    const std::string separador = ini.readString(kSeccion, "Separator", ".");
    // Only the first character counts: ",x" gives ','; an empty value falls back to '.'.
    e.separador = separador.empty() ? '.' : separador.front();
    e.modo = ini.readInt(kSeccion, "Modo", 2);
    e.registro = ini.readBool(kSeccion, "LogEnabled", true);
    return e;
}

void EscribirEntregaGestor(const std::filesystem::path& fichero, const EntregaGestor& e)
{
    IniFile ini;
    ini.write(kSeccion, "Control", e.control);
    ini.write(kSeccion, "Program", e.programa);
    ini.write(kSeccion, "Title", e.titulo);
    // Leaving out an empty Machine still reads back as "", the reader's default.
    if (!e.maquina.empty()) ini.write(kSeccion, "Machine", e.maquina);
    ini.write(kSeccion, "ModoEntrada", std::to_string(e.modoEntrada));
    ini.write(kSeccion, "TipoMaquina", std::to_string(e.tipoMaquina));
    ini.write(kSeccion, "DemoMode", logico(e.demostracion));
    ini.write(kSeccion, "Pagina", std::to_string(e.pagina));
    ini.write(kSeccion, "Separator", std::string(1, e.separador));
    ini.write(kSeccion, "Modo", std::to_string(e.modo));
    ini.write(kSeccion, "LogEnabled", logico(e.registro));
    // The whole text replaces the file at once.
    writeFileAtomically(fichero, ini.text());
}

} // namespace talvora
