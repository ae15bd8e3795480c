/*
 * Prints the error window's caption on standard output, then each error indented by two spaces,
 * and flushes.
 */
#include "ErroresEnConsola.h"

#include <iostream>

namespace talvora::sim {

void ErroresEnConsola::Mostrar(const std::string& titulo, const std::vector<std::string>& lineas)
{
    std::cout << titulo << "\n";
    for (const std::string& line : lineas) std::cout << "  " << line << "\n";
    std::cout.flush();
}

} // namespace talvora::sim
