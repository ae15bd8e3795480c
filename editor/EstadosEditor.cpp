/*
 * Turns the editor's situation into an enabled or disabled state for each command, keyed by action
 * name. Most commands are gated on non-blank text, and those that change the program or files are
 * also gated on demonstration mode.
 */
#include "EstadosEditor.h"

namespace talvora::editor {

std::map<std::string, bool> EstadosAccionesEditor(const SituacionEditor& s)
{
    const bool texto = s.hayTexto;
    // Commands that modify text or files combine this with the text test, and are off in a
    // demonstration.
    const bool cambia = !s.demostracion;
    return {
        {"actGuardar", texto && cambia},
        {"actPreview", texto},
        {"actImprimir", texto},
        {"actSalir", true},
        {"actDeshacer", s.puedeDeshacer},
        {"actCortar", texto && s.haySeleccion},
        {"actCopiar", texto && s.haySeleccion},
        {"actPegar", texto && s.portapapelesTexto},
        {"actSeleccionarTodo", texto},
        {"actIrALinea", texto},
        {"actBuscar", texto},
        {"actReemplazar", texto && cambia},
        {"actInsertarArchivo", cambia},
        {"actCopiaraArchivo", texto && s.haySeleccion},
        {"actNombre", texto},
        {"actRenumerar", texto},
        {"actAnalizar", texto && cambia},
        {"actAyudaGM", texto},
        {"actListadosFuncionesISO", true},
        {"actAyuda", true},
        {"actProgramacionCNC", true},
        {"actInsertarGM", true},
        {"actEditar", true},
        {"actMenuEditor", true},
    };
}

} // namespace talvora::editor
