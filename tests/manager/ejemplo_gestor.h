// A bundled example copied where a test or a picture works on it, and the hand-over that opens it.
#pragma once

#include "common/EntregaGestor.h"

#include <filesystem>
#include <initializer_list>

namespace talvora::prueba {

// Copies the files of the example `origen` (its path without extension) with the extensions given into
// `carpeta`, replacing older copies; the copy's project.
std::filesystem::path CopiarEjemplo(const std::filesystem::path& origen, const std::filesystem::path& carpeta,
                                    std::initializer_list<const char*> extensiones = {".prj", ".nc", ".txt"});

// The hand-over the simulator writes for a project: its control, its program and the project as caption.
EntregaGestor EntregaDe(const std::filesystem::path& prj);

} // namespace talvora::prueba
