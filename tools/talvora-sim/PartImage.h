#pragma once

#include <filesystem>
#include <string>

namespace talvora::sim {

// Plays the job P.job to its end in an engine of this process and writes the machined part as a PNG:
// `vistas` views arranged as the simulation window arranges them (a lathe has at most two).
// Returns an empty text on success, else what went wrong.
std::string EscribirImagen(const std::filesystem::path& trabajo, const std::filesystem::path& imagen, int vistas);

} // namespace talvora::sim
