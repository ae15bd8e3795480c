#pragma once

#include "common/Errors.h"

#include <filesystem>
#include <optional>

namespace talvora {

// Why a project path cannot be opened: message 37 with the path when it has 90 characters or more,
// message 50 with the shortened path when the file is missing; nothing when it can be opened.
std::optional<NumberedError> RechazoRutaProyecto(const std::filesystem::path& proyecto);

// Copies a project's own files (.prj, .nc, its drawing, process sheet and permission file) to the
// project `destino`, replacing files of that name. A file that cannot be copied throws FileError.
void CopiarProyecto(const std::filesystem::path& origen, const std::filesystem::path& destino);

// Deletes a project: its .cfg, .job, .nc, .prj, .rec, .stp, .txt and .wmf files (any case) and its work
// files. A file that stays throws FileError after the others are gone.
void BorrarProyecto(const std::filesystem::path& proyecto);

} // namespace talvora
