#pragma once

#include "EsperaLimitada.h"
#include "LlamadaAislada.h"
#include "TablaOrigenes.h"

#include "project/ToolFile.h"

#include <filesystem>
#include <string>

namespace talvora {

// Makes the call `peticion` in a process of its own, waiting through `espera`. A numbered error raised
// in the call is raised again here; a crash raises message 1020 (with the last lines of the call's
// error output) and a call that had to be cancelled (time limit, Ctrl+C, the cancel button) message
// 1021, both naming `libreria`.
int LlamarAislado(EsperaLimitada& espera, const PeticionAislada& peticion, const std::filesystem::path& libreria);
// The result of a call already started, waited for through `espera`, raising as LlamarAislado does.
int EsperarAislado(EsperaLimitada& espera, LlamadaAislada& llamada, const std::filesystem::path& libreria);

// The calculation of a project: tool file, calculator, both processing passes and the copy of the real
// stream to P.rvp. Raises messages 1006, 1008 and 1009 when the control's libraries are not usable;
// returns false when a step fails (its errors are then in the error files of the project's folder;
// failures without an error line are told through the wait's notices, with what the plug-in wrote to its
// error output).
bool CalcularTrayectorias(const std::filesystem::path& proyecto, int modo, const std::filesystem::path& programa,
                          const std::string& control, EsperaLimitada& espera, const DescribirInserto& describir);

} // namespace talvora
