#pragma once

#include <filesystem>
#include <string>

namespace talvora::editor {

// The edit area's font as the user's settings file (TLV.ini, section Font) gives it; the editor only
// reads these keys.
struct FuenteEditor {
    std::string nombre = "Courier New";
    int tamano = 11;
    int color = 0;
    bool negrita = false, cursiva = false, subrayado = false, tachado = false;
};

// Missing keys, and a missing file, read as the defaults; a size below 1 too.
FuenteEditor LeerFuenteEditor(const std::filesystem::path& ajustes);

} // namespace talvora::editor
