#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace talvora::editor {

// A program as the editor holds it: the framing lines kept out of the edit area and the blocks. Lines are
// the file's bytes as they were (no decoding), so text that is not UTF-8 is written back unchanged.
struct ProgramaEditor {
    std::vector<std::string> cabecera;
    std::vector<std::string> lineas;
    // How the file ended its lines, and whether its last line had an end: kept on saving.
    std::string finDeLinea = "\r\n";
    bool finalConSalto = true;
};

// The control's `Porciento` framing: leading empty and "%" lines are header lines; with 2 the program
// name line after them too, and trailing empty and "%" lines are dropped (the closing "%" is written anew).
ProgramaEditor SepararPrograma(std::string_view contenido, int porciento);

// The file text: the header lines, the lines that are not blank, and a closing "%" with `Porciento` 2.
std::string ComponerPrograma(const ProgramaEditor& programa, int porciento);

// The header of a new program: "%00000", or "%" and "00000" with `Porciento` 2.
std::vector<std::string> CabeceraNueva(int porciento);

// A file made of the selected text of the edit area under the program's header: the selection's lines,
// its last piece only when it is not blank, and a closing "%" with `Porciento` 2.
std::string ComponerSeleccion(const ProgramaEditor& programa, std::string_view seleccion, int porciento);

} // namespace talvora::editor
