#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace talvora {

// The program as the plug-ins see it when the simulation starts at `primeraLinea`: "%" header lines
// are kept and not counted; every other line is counted from 1 and kept from the first line on.
// With `porciento` 2 a "%" line is joined with the line after it, which is then not counted.
// Takes the program's text (LF or CR LF line ends) and returns it with CR LF line ends.
std::string FiltrarPrograma(std::string_view programa, int primeraLinea, int porciento);

// The number of program lines the filter counts, which bounds the first line a user may choose.
int ContarLineasPrograma(std::string_view programa, int porciento);

// The line of the file (from 1) that holds program line `lineaPrograma` as the filter counts them; the
// file's last line when the program has fewer lines.
int LineaEnFichero(std::string_view programa, int lineaPrograma, int porciento);
// The program line of each line of the file as the filter counts them; 0 for a line it does not count.
std::vector<int> NumerarLineas(std::string_view programa, int porciento);

} // namespace talvora
