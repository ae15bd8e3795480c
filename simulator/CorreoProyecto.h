#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace talvora {

// The project's files sent by mail: those of its .prj, .rec, .nc, .txt and .wmf files that exist.
std::vector<std::filesystem::path> AdjuntosCorreo(const std::filesystem::path& proyecto);

// The arguments of the desktop's mail command (xdg-email) for a new message about the project: the
// subject "Proyecto: " and the project's file name, each existing file attached, no recipient.
std::vector<std::string> ArgumentosCorreo(const std::filesystem::path& proyecto);

} // namespace talvora
