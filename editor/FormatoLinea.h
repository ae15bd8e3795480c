#pragma once

#include <string>
#include <string_view>

namespace talvora::editor {

// The control's `Formatear`: 0 and 1 tidy ISO blocks, 2 blocks of free form.
enum class EstiloFormato { Iso = 0, IsoComentario = 1, Libre = 2 };
EstiloFormato EstiloDeFormatear(int formatear);

struct LineaFormateada {
    std::string texto;
    // Characters added (negative when the formatter removed more than it added): the caller moves the
    // cursor on by it when the line starts before the cursor.
    int anadidos = 0;
};

// One block tidied after it passed the syntax check: the code part upper-cased and spaced word by word,
// the comment tail kept (style 1 upper-cases a leading parenthesis).
LineaFormateada FormatearLinea(std::string_view linea, EstiloFormato estilo);

} // namespace talvora::editor
