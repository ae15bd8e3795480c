#pragma once

#include "CalculationWindow.h"

#include <filesystem>

namespace talvora {

// Turns the theoretical and the real command streams P.rvt and P.rvr into the point files P.trt and
// P.trr with the program folder's RvptoTry.so. A failed conversion of the theoretical stream raises
// message 1000 (the real one is then not converted), of the real stream message 1001.
void ConvertirTrayectorias(VentanaCalculo& ventana, const std::filesystem::path& proyecto);

} // namespace talvora
