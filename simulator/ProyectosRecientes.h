#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace talvora {

// The recently opened projects, newest first, kept in section FormMain of the user's TLV.ini.
constexpr size_t kMaximoRecientes = 6;

std::vector<std::string> LeerRecientes(const std::filesystem::path& ficheroIni);
// `proyecto` moved (or added) to the front; the oldest beyond the maximum dropped.
std::vector<std::string> AnadirReciente(std::vector<std::string> recientes, const std::string& proyecto);
void GuardarRecientes(const std::filesystem::path& ficheroIni, const std::vector<std::string>& recientes);

} // namespace talvora
