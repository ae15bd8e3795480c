#pragma once

#include <filesystem>

namespace talvora {

// Deletes the work files of the project (set-up, tool, job, calculated program, streams, point files,
// the engine's own files, the change marker, the calculation's empty error file and the per-form
// configuration copies). Extensions are matched without regard to case. A configuration copy that
// cannot be deleted raises NumberedError 100497 after the rest is gone.
void BorrarTemporales(const std::filesystem::path& proyecto);

// The command stream the engine plays: P.rvp, or P-01.rvp for a demonstration project.
std::filesystem::path FicheroCadena(const std::filesystem::path& proyecto, bool demostracion);

// The previous job's files while a partial rerun replaces them: renamed to their backups before the
// rerun, and either renamed back after a failure or deleted after a success.
void GuardarCopiasTrabajo(const std::filesystem::path& proyecto);
void RestaurarCopiasTrabajo(const std::filesystem::path& proyecto);
void BorrarCopiasTrabajo(const std::filesystem::path& proyecto);

} // namespace talvora
