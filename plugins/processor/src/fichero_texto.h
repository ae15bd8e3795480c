#pragma once

#include <string>
#include <vector>

namespace talvora::proc {

// All lines of a small text file without their line ends (LF or CR LF), of any
// length. False when the file cannot be opened.
bool leer_lineas_fichero(const std::string& ruta, std::vector<std::string>& lineas);

} // namespace talvora::proc
