// A bundled example copied where a test or a picture works on it, and the hand-over that opens it.
#pragma once

#include "common/EntregaGestor.h"

#include <filesystem>
#include <initializer_list>
#include <string>

namespace talvora::prueba {

// Copies the files of the example `origen` (its path without extension) with the extensions given into
// `carpeta`, replacing older copies; the copy's project.
std::filesystem::path CopiarEjemplo(const std::filesystem::path& origen, const std::filesystem::path& carpeta,
                                    std::initializer_list<const char*> extensiones = {".prj", ".nc", ".txt"});

// The hand-over the simulator writes for a project: its control, its program and the project as caption.
EntregaGestor EntregaDe(const std::filesystem::path& prj);

// The folder a picture program writes into: its only argument, created; empty, after saying how to call
// it, when the argument is missing.
std::filesystem::path CarpetaFotos(int argc, char** argv);

// The scratch folder of a picture program, `nombre` in the temporary folder, with the user's settings
// inside it so that the real user's are neither read nor written, and the texts in English; removed at
// the end.
class TallerFotos {
public:
    explicit TallerFotos(const std::string& nombre);
    ~TallerFotos();
    TallerFotos(const TallerFotos&) = delete;
    TallerFotos& operator=(const TallerFotos&) = delete;
    const std::filesystem::path& carpeta() const { return carpeta_; }

private:
    std::filesystem::path carpeta_;
};

} // namespace talvora::prueba
