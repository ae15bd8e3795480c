#pragma once

#include <filesystem>
#include <string>

namespace talvora {

// The engine's configuration file System/Config.ini of the program folder: "key = value" lines.
std::filesystem::path ficheroConfiguracionMotor();

// Points the engine's jobs folder at `folder` (blanks given as "*").
void FijarRutaTrabajos(const std::string& folder);
// The engine's language (the value of its Language line), and its change to another language file's
// base name.
std::string LeerIdiomaMotor();
void FijarIdiomaMotor(const std::string& language);

} // namespace talvora
