#include "FicherosEntrega.h"

#include "editor/EntregaEditor.h"

#include "common/IniFile.h"
#include "common/Paths.h"
#include "common/TextHelpers.h"

#include <system_error>

namespace talvora {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSeccion = "General";

const char* logico(bool valor) { return valor ? "1" : "0"; }

bool demostracion(const DatosEntrega& datos) { return iequals(datos.proyecto.extension().string(), ".dem"); }

} // namespace

fs::path FicheroEditorISO() { return privateRuntimeFolder() / "EditorISO.ini"; }
fs::path FicheroGestorPRJ() { return privateRuntimeFolder() / "GestorPRJ.ini"; }

// The editor's own writer: the format has one owner. Entry mode 0 and work mode 2 are its defaults.
void EscribirEditorISO(const DatosEntrega& datos)
{
    editor::EntregaEditor entrega;
    entrega.control = datos.control;
    entrega.programa = withExtension(datos.proyecto, ".nc").string();
    entrega.titulo = datos.proyecto.string();
    entrega.demostracion = demostracion(datos);
    editor::EscribirEntregaEditor(FicheroEditorISO(), entrega);
}

// The simulator has one entry mode (0) and no configuration mode, so its work mode is always the normal
// one (2).
void EscribirGestorPRJ(const DatosEntrega& datos)
{
    IniFile ini;
    ini.write(kSeccion, "Control", datos.control);
    ini.write(kSeccion, "Program", withExtension(datos.proyecto, ".nc").string());
    ini.write(kSeccion, "Title", datos.proyecto.string());
    ini.write(kSeccion, "ModoEntrada", "0");
    ini.write(kSeccion, "TipoMaquina", "0");
    ini.write(kSeccion, "DemoMode", logico(demostracion(datos)));
    ini.write(kSeccion, "Pagina", "-1");
    ini.write(kSeccion, "Separator", ".");
    ini.write(kSeccion, "Modo", "2");
    ini.write(kSeccion, "LogEnabled", logico(datos.registro));
    writeFileAtomically(FicheroGestorPRJ(), ini.text());
}

bool HayMarcaCambio(const fs::path& proyecto)
{
    std::error_code error;
    return fs::exists(resolveCaseInsensitive(withExtension(proyecto, ".syn")), error);
}

} // namespace talvora
