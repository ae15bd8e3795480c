#pragma once

#include "FormatoLinea.h"
#include "TModoAsistente.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talvora::editor {

// Cycles written as a name and a parenthesised argument list in the free-form style.
bool EsCicloLibre(const std::string& funcion);
// Cycles whose parameters go on the line before the call.
bool EsCicloConLineaPrevia(const std::string& funcion);

// The block text of `modo` with its entered values, in the control's style: the function word, then
// each parameter's address and value; a dotted reference for repeated addresses (N10.20.3); free-form
// cycles as name(a,b,,d); cycles with a parameter line, that line and the call on the next.
std::string ConstruirLlamada(const TModoAsistente& modo, EstiloFormato estilo);

// What goes around a block inserted between `antes` and `despues` (the line's text before and after the
// cursor) so that it stays words of its own: a blank, or a line break for a block of several lines, on
// each side that touches a word; nothing beside a blank or the line's start or end.
struct Separadores {
    std::string antes, despues;
};
Separadores SepararBloque(std::string_view antes, std::string_view bloque, std::string_view despues);

// The function word under the cursor (or ending at it) and the call it starts, on the tidied line.
struct LlamadaEnLinea {
    std::string funcion; // the definition's key: "G01", "T" for T2.2, "CYCLE81"
    std::string prefijo; // the line's text before the call
    std::string llamada; // from the function word to the end of the line
};
std::optional<LlamadaEnLinea> LlamadaEnCursor(std::string_view linea, int columna, EstiloFormato estilo);

// Reads the values of `llamada` into the modes' current values and returns the index of the mode it
// is written in; nullopt when nothing of it could be read (the modes keep no current value). A cycle
// with a parameter line is read from that line joined before the call.
std::optional<size_t> LeerLlamada(std::vector<TModoAsistente>& modos, std::string_view llamada, EstiloFormato estilo);

// The call rewritten with the entered values of `modo`: values in place, a newly filled parameter after
// the nearest earlier one present (at the end of the code when none), an emptied one removed; every
// other word and the comment stay as they were.
std::string ReescribirLlamada(const TModoAsistente& modo, std::string_view llamada, EstiloFormato estilo);

} // namespace talvora::editor
