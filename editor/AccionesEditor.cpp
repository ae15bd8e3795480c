/*
 * The editor's command table, made once on the first call as a function-local static and then
 * returned by reference on every call.
 */
#include "AccionesEditor.h"

#include "TextosEditor.h"
#include "TextosListado.h"

namespace talvora::editor {

const std::vector<AccionEditor>& AccionesEditor()
{
    using enum MenuEditor;
    // The order is menu order, not Tag order: actAnalizar (20) comes before actRenumerar (19). The
    // Ninguno entries have Tag 0 and appear in no menu; the keys, bars and context menus come from
    // the other fields.
    static const std::vector<AccionEditor> acciones = {
        {"actGuardar", 3, Archivo, true, false, "", texto::Guardar},
        {"actPreview", 5, Archivo, true, false, "", texto::Previsualizar},
        {"actImprimir", 6, Archivo, true, false, "", texto::ImprimirListado},
        {"actSalir", 25, Archivo, true, false, "", texto::Salir},
        {"actDeshacer", 7, Edicion, false, true, "Ctrl+Z", texto::Deshacer},
        {"actCortar", 8, Edicion, true, true, "Ctrl+X", texto::Cortar},
        {"actCopiar", 9, Edicion, true, true, "Ctrl+C", texto::Copiar},
        {"actPegar", 10, Edicion, true, true, "Ctrl+V", texto::Pegar},
        {"actSeleccionarTodo", 11, Edicion, false, true, "Ctrl+E", texto::SeleccionarTodo},
        {"actIrALinea", 13, Edicion, true, false, "", texto::IrALinea},
        {"actBuscar", 14, Edicion, false, false, "", texto::Buscar},
        {"actReemplazar", 15, Edicion, false, false, "", texto::Reemplazar},
        // 16: with no Tag a permission file could never turn it on.
        {"actInsertarArchivo", 16, Edicion, false, false, "", texto::InsertarArchivo},
        {"actCopiaraArchivo", 17, Edicion, false, false, "", texto::CopiarAArchivo},
        {"actNombre", 18, Opciones, false, false, "", texto::Nombre},
        {"actAnalizar", 20, Opciones, true, false, "", texto::Analizar},
        {"actRenumerar", 19, Opciones, true, false, "", texto::Renumerar},
        {"actAyudaGM", 21, Opciones, true, false, "F2", texto::AyudaGM},
        {"actListadosFuncionesISO", 22, Opciones, false, false, "", texto::ListadoFunciones},
        {"actAyuda", 23, Ayuda, true, false, "F1", texto::Ayuda},
        {"actInsertarGM", 0, Ninguno, false, false, "", texto::TeclaFunciones},
        {"actEditar", 0, Ninguno, false, false, "", texto::TeclaEditar},
        {"actMenuEditor", 0, Ninguno, false, false, "", texto::TeclaVolver},
    };
    return acciones;
}

} // namespace talvora::editor
