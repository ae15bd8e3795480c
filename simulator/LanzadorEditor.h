#pragma once

#include "project/ToolFile.h"

#include <functional>

class QWidget;

namespace talvora {

// The program editor as TLV opens it: shown modally over `padre`, it reads its arguments from the
// hand-over file (FicheroEditorISO) and returns when it closes, leaving the program's marker P.syn when
// it saved a change. `describir` is the engine's description of a lathe insert, which the editor's
// calculation check needs for the project's tool file.
using MostrarEditor = std::function<void(QWidget* padre, const DescribirInserto& describir)>;

// The editor registers itself before the main window is made; without an editor the editor command
// is not available.
void RegistrarEditor(MostrarEditor mostrar);
const MostrarEditor& EditorRegistrado();

} // namespace talvora
