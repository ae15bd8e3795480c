#pragma once

#include <string>
#include <vector>

namespace talvora::editor {

enum class MenuEditor { Ninguno, Archivo, Edicion, Opciones, Ayuda };

// One command of the editor: its action name, its Tag (the permission flag), where the window shows it,
// its key and the number of its caption.
struct AccionEditor {
    std::string nombre;
    int tag;
    MenuEditor menu;
    bool barra;        // on the tool bar
    bool contextual;   // on the edit area's context menu
    std::string atajo; // key sequence, empty for none
    int texto;
};

// Every command of the editor in menu order.
const std::vector<AccionEditor>& AccionesEditor();

} // namespace talvora::editor
