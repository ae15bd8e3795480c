#pragma once

#include <string>
#include <vector>

namespace talvora {

// The program panel's rows and the program lines, as the simulation counts them, they stand for. The
// panel drops the leading and trailing "%" lines (with `porciento` 2 the line after each leading "%" line
// too) and the lines before program line `primeraLinea`, and adds four empty rows so that the last lines
// can scroll up to the current-line mark. A "%" line further in stays as a row but is no program line, so
// rows and program lines part after it.
class TextoPanelPrograma {
public:
    TextoPanelPrograma() = default;
    TextoPanelPrograma(const std::string& programa, int porciento, int primeraLinea);

    const std::vector<std::string>& filas() const { return filas_; }
    // The row (from 0) of program line `lineaPrograma`; -1 when the panel does not show it.
    int Fila(int lineaPrograma) const;
    // The program line of row `fila` (from 0); a row that is no program line gives the next one.
    int Linea(int fila) const;

private:
    std::vector<std::string> filas_;
    std::vector<int> lineas_; // by row: its program line, or the next one
    std::vector<int> filaDe_; // by program line shown, from primera_: its row
    int primera_ = 1;
};

// The program line of one line of the error window ("Line (12)- text"); 0 when it names none.
int LineaDeError(const std::string& linea);

} // namespace talvora
