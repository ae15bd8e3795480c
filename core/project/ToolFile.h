#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace talvora {

// The insert record the engine describes a lathe insert from: 264 bytes, little-endian.
using RegistroInserto = std::array<std::uint8_t, 264>;

// The engine's description of a lathe insert ("[INSERT]", "[CUTTING]", "[HOLDER]", "[NON CUTTING]",
// "[EOF]" sections whose lines start with a one-digit code); nullopt when the engine cannot describe it.
// Injected so that the project model does not depend on the engine.
using DescribirInserto = std::function<std::optional<std::string>(const RegistroInserto&)>;

// The text of tool `indice` (0-based) of the engine tool file, from one tool line of the set-up file;
// nullopt when the line cannot be converted.
std::optional<std::string> ConvertirHerramienta(int indice, const std::string& linea,
                                                const DescribirInserto& describir);

// Writes the engine tool file `herramientas` from the "[TOOLS]" section of the set-up file `setup`.
// Returns false when the set-up file has no such section or a tool line cannot be converted; a partly
// written tool file is then left behind, to be removed with the other work files. A tool file that
// cannot be created or written raises FileError.
bool EscribirFicheroHerramientas(const std::filesystem::path& setup, const std::filesystem::path& herramientas,
                                 const DescribirInserto& describir);

} // namespace talvora
