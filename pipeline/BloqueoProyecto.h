#pragma once

#include <filesystem>

namespace talvora {

// Holds a project for one session: an exclusive lock on its project file, so that a second session
// (another window, the command line, another user on a shared folder) cannot run the chain on the
// same files at once. The lock belongs to the open file, so it ends with the process however the
// process ends; nothing is left on disk.
class BloqueoProyecto {
public:
    BloqueoProyecto() = default;
    ~BloqueoProyecto() { Soltar(); }
    BloqueoProyecto(const BloqueoProyecto&) = delete;
    BloqueoProyecto& operator=(const BloqueoProyecto&) = delete;

    // Takes the lock of `proyecto`, releasing any held before; false when another session holds it.
    // Raises FileError when the file cannot be opened.
    bool Tomar(const std::filesystem::path& proyecto);
    void Soltar();
    bool tomado() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

} // namespace talvora
