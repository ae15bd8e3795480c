#pragma once

#include <string>
#include <vector>

namespace talvora {

// The lines the program panel shows: leading and trailing "%" lines dropped (with `porciento` 2 the
// line after each leading "%" line too), then the lines before `primeraLinea`, and four empty lines
// added so that the last lines can scroll up to the current-line mark. Panel line k is then program
// line primeraLinea + k - 1.
std::vector<std::string> TextoPanelPrograma(const std::string& programa, int porciento, int primeraLinea);

// The program line, as the simulation counts them, of panel line `fila` (from 0). The panel keeps the
// "%" lines that are not at the program's ends and the simulation does not count them, so the two
// numberings part after such a line; a panel line that is no program line gives the next one.
int LineaDeFilaPanel(const std::string& programa, int porciento, int primeraLinea, int fila);

// The program line of one line of the error window ("Line (12)- text"); 0 when it names none.
int LineaDeError(const std::string& linea);

} // namespace talvora
