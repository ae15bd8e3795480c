#pragma once

#include <map>
#include <string>

namespace talvora::editor {

// What the editor's commands depend on.
struct SituacionEditor {
    bool hayTexto = false;          // the edit area holds text that is not blank
    bool demostracion = false;      // `DemoMode`: a demonstration project
    bool haySeleccion = false;      // a non-empty selection
    bool portapapelesTexto = false; // the clipboard holds text
    bool puedeDeshacer = false;     // the text control can undo and the text changed since it was loaded
};

// Whether the editor's state allows each command (action names, `actGuardar`...). A command is enabled
// when its state allows it and its Tag is not 0. Without text only Undo, Insert file, the function tree,
// Exit, Help and the panel's set switches are allowed; a demonstration project allows no Save, Replace,
// Insert file or Analyse.
std::map<std::string, bool> EstadosAccionesEditor(const SituacionEditor& situacion);

} // namespace talvora::editor
