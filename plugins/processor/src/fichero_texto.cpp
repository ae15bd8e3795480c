/*
 * Reads a text file line by line into a vector.
 */
#include "fichero_texto.h"

#include <fstream>

namespace talvora::proc {

bool leer_lineas_fichero(const std::string& ruta, std::vector<std::string>& lineas)
{
    lineas.clear();
    std::ifstream f(ruta, std::ios::binary);
    if (!f) return false;
    std::string linea;
    while (std::getline(f, linea)) {
        // The stream is binary, so a CR before the LF survives getline and is removed here.
        if (!linea.empty() && linea.back() == '\r') linea.pop_back();
        lineas.push_back(std::move(linea));
    }
    return true;
}

} // namespace talvora::proc
