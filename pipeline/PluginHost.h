#pragma once

#include "LlamadaAislada.h"
#include "VentanaCalculo.h"

#include "project/ToolFile.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

namespace talvora {

// The work origins handed to a calculator: G53 to G59 and a zero eighth entry, X Y Z each.
struct TablaOrigenes {
    std::array<float, 24> valores{};
    std::int32_t cuenta = 8;
};
// From the ORIGEN section of the project file; a missing or malformed origin is zero.
TablaOrigenes LeerTablaOrigenes(const std::filesystem::path& proyecto);

// The message text of a numbered failure, with its detail after a blank.
std::string TextoMensaje(int numero, const std::string& detalle);

// Runs `trabajo` in a child process working in `carpeta`, waiting through `ventana`. A numbered error
// raised in the child is raised again here; a crash raises message 1020 and a call that had to be
// cancelled (time limit, Ctrl+C, the cancel button) message 1021, both naming `libreria`.
int LlamarAislado(VentanaCalculo& ventana, const std::filesystem::path& carpeta, const std::filesystem::path& libreria,
                  const LlamadaAislada::Trabajo& trabajo);
// The result of a call already started, waited for through `ventana`, raising as LlamarAislado does.
int EsperarAislado(VentanaCalculo& ventana, LlamadaAislada& llamada, const std::filesystem::path& libreria);

// The calculation of a project: tool file, calculator, both processing passes and the copy of the real
// stream to P.rvp. Raises messages 1006, 1008 and 1009 when the control's libraries are not usable;
// returns false when a step fails (its errors are then in the error files of the project's folder;
// failures without an error line go to the notifier).
bool CalcularTrayectorias(const std::filesystem::path& proyecto, int modo, const std::filesystem::path& programa,
                          const std::string& control, VentanaCalculo& ventana, const DescribirInserto& describir);

} // namespace talvora
