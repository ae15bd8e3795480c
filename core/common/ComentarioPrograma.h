#pragma once

#include <filesystem>
#include <string>

namespace talvora {

// The program's name or comment as the printed sheets show it: when the program's first line starts
// with "%", the text after it, trimmed (with `porciento` 2, the second line instead, trimmed); otherwise
// empty, as it is for a program that cannot be read.
std::string ComentarioPrograma(const std::filesystem::path& programa, int porciento);

} // namespace talvora
