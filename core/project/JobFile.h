#pragma once

#include <filesystem>
#include <string>

namespace talvora {

// The engine's job file P.job for the project P.prj: which program, set-up and command stream make up
// the job. Blanks of the project path are given to the engine as "*". An empty path raises message 58.
std::string TextoTrabajo(const std::string& projectPath);
void EscribirTrabajo(const std::string& projectPath);

} // namespace talvora
