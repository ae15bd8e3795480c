#pragma once

#include <string>
#include <vector>

namespace talvora {

// The program as the plug-ins see it when the simulation starts at `primeraLinea`: "%" header lines
// are kept and not counted; every other line is counted from 1 and kept from the first line on.
// With `porciento` 2 a "%" line is joined with the line after it, which is then not counted.
std::vector<std::string> FiltrarPrograma(const std::vector<std::string>& programa, int primeraLinea, int porciento);

} // namespace talvora
