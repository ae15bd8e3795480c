#pragma once

#include <cstdint>
#include <filesystem>

namespace talvora::editor {

// What tells one version of a file from another without reading it: its inode (a replacing save makes a
// new one), size and modification time to the nanosecond.
struct SelloFichero {
    bool existe = false;
    std::uint64_t inodo = 0;
    std::uint64_t tamano = 0;
    std::int64_t segundos = 0;
    std::int64_t nanosegundos = 0;

    static SelloFichero De(const std::filesystem::path& fichero);
    bool operator==(const SelloFichero&) const = default;
};

} // namespace talvora::editor
