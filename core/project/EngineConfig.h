#pragma once

#include <filesystem>
#include <string>

namespace talvora {

// The engine's settings folder of this user: System in the user's settings folder. Its Config.ini
// ("key = value" lines) starts as a copy of the program folder's System/Config.ini, so that runs of
// one user never write into the shared, possibly read-only, program folder.
std::filesystem::path carpetaSistemaMotor();
std::filesystem::path ficheroConfiguracionMotor();

// Points the engine's jobs folder at `folder` (blanks given as "*").
void FijarRutaTrabajos(const std::string& folder);
// The engine's language (the value of its Language line), and its change to another language file's
// base name.
std::string LeerIdiomaMotor();
void FijarIdiomaMotor(const std::string& language);

} // namespace talvora
