/*
 * Takes and releases an exclusive flock on the project file, held by the open descriptor.
 */
#include "BloqueoProyecto.h"

#include "common/Errors.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace talvora {

bool BloqueoProyecto::Tomar(const std::filesystem::path& proyecto)
{
    // Our own earlier lock is released first, because a second descriptor's flock would otherwise
    // conflict with it.
    Soltar();
    const int fd = ::open(proyecto.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw FileError(proyecto, std::string("Cannot open: ") + std::strerror(errno));
    int result;
    // LOCK_NB returns at once when the lock is held elsewhere; only interruption by a signal
    // retries.
    while ((result = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {}
    if (result != 0) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

void BloqueoProyecto::Soltar()
{
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
}

} // namespace talvora
