#pragma once

#include "FormatoLinea.h"

#include "pipeline/DescripcionControl.h"

#include <filesystem>
#include <string>

class QPlainTextEdit;
class QWidget;

namespace talvora::editor {

// What the assistant needs of the editor's control and program.
struct ContextoAsistente {
    std::string control;
    std::filesystem::path ficheroIdioma; // the control's language file
    std::filesystem::path carpetaControl;
    EstiloFormato estilo = EstiloFormato::Iso;
    std::filesystem::path registro; // the program path without extension, for the activity log
};

// The assistant's context for the program `programa` (empty when unnamed) of `control`.
ContextoAsistente ContextoDelControl(const DescripcionControl& control, const std::filesystem::path& programa);

// Insert mode: the assistant on `funcion` (from the function tree); when confirmed, the block replaces
// the selection, apart from the words around it, and the cursor goes past it. A missing language file or definition is
// said instead. Returns whether text was inserted.
bool InsertarConAsistente(QPlainTextEdit& area, const ContextoAsistente& contexto, const std::string& funcion,
                          QWidget* padre);

// Edit mode: the assistant on the call at the cursor, the line rewritten when confirmed. A call it
// cannot read opens with the default values, and says so. Returns false when the cursor is on no
// function word.
bool EditarConAsistente(QPlainTextEdit& area, const ContextoAsistente& contexto, QWidget* padre);

} // namespace talvora::editor
