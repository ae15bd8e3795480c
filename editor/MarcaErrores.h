#pragma once

#include <filesystem>

namespace talvora::editor {

// On closing the editor with its error window shown: the program folder's `errores.$$$` is deleted and,
// when the error list still holds entries, left empty as the sign that the program still has errors.
// Throws FileError when the sign cannot be written.
void MarcarErroresAlCerrar(const std::filesystem::path& programa, bool ventanaErroresVisible, bool hayErrores);

} // namespace talvora::editor
