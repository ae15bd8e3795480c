#pragma once

#include <filesystem>
#include <string>

namespace talvora {

class TPRJ;

// The engine's set-up file for `project`: machine, work coordinates, tool offsets, stock and tools.
// The control's analyser entry is read from CONTROLS/<control>/Control.ini of `programFolder`.
// A mill stock with an unset shape code is taken as a box, and the project keeps that code.
// Throws ConversionError when a value that arithmetic needs is not a number.
std::string TextoSetup(TPRJ& project, const std::filesystem::path& programFolder);

} // namespace talvora
