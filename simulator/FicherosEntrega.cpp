#include "FicherosEntrega.h"
#include "LineaEnEditor.h"

#include "editor/EntregaEditor.h"
#include "pipeline/DescripcionControl.h"

#include "common/Paths.h"
#include "common/TextHelpers.h"

#include <system_error>

namespace talvora {

namespace fs = std::filesystem;

namespace {

bool demostracion(const DatosEntrega& datos) { return iequals(datos.proyecto.extension().string(), ".dem"); }

} // namespace

fs::path FicheroEditorISO() { return privateRuntimeFolder() / "EditorISO.ini"; }

// The editor's own writer: the format has one owner. Entry mode 0 and work mode 2 are its defaults.
void EscribirEditorISO(const DatosEntrega& datos, int linea)
{
    editor::EntregaEditor entrega;
    entrega.control = datos.control;
    entrega.programa = withExtension(datos.proyecto, ".nc").string();
    entrega.titulo = datos.proyecto.string();
    entrega.demostracion = demostracion(datos);
    if (linea > 0 && fs::exists(entrega.programa)) {
        const int porciento =
            LeerDescripcionControl(programFolder(), datos.control, ReferenciaPlugins::Analizador).porciento;
        linea = LineaEnEditor(readFile(entrega.programa), linea, porciento);
    }
    editor::EscribirEntregaEditor(FicheroEditorISO(), entrega, linea);
}

// The simulator has one entry mode (0) and no configuration mode, so its work mode is always the normal
// one (2).
void EscribirGestorPRJ(const DatosEntrega& datos)
{
    EntregaGestor e;
    e.control = datos.control;
    e.programa = withExtension(datos.proyecto, ".nc").string();
    e.titulo = datos.proyecto.string();
    e.demostracion = demostracion(datos);
    e.registro = datos.registro;
    EscribirEntregaGestor(FicheroGestorPRJ(), e);
}

bool HayMarcaCambio(const fs::path& proyecto)
{
    std::error_code error;
    return fs::exists(resolveCaseInsensitive(withExtension(proyecto, ".syn")), error);
}

} // namespace talvora
