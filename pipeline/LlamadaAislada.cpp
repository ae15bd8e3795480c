/*
 * Runs a request as a child process started with posix_spawn, with stdin from /dev/null, stdout
 * and stderr on close-on-exec pipes, and a process group of its own. Esperar polls both pipes,
 * gathering the answer and the tail of the error output until both reach end of file. It then
 * reaps the child, and recoger turns the exit status and the answer into a ResultadoAislado.
 * Cancelar sends SIGUSR1 to the child alone, while Matar and the destructor send SIGKILL to its
 * whole group. The object owns the child and both read ends.
 */
#include "LlamadaAislada.h"

#include "common/Errors.h"
#include "common/NumerosMensaje.h"
#include "common/Paths.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

extern char** environ;

namespace fs = std::filesystem;

namespace talvora {
namespace {

// What is kept of the call's error output, and how many of its last lines the result carries.
constexpr size_t kErrorOutputKept = 16384;
constexpr int kErrorLines = 12;

// Owns both ends of a pipe and closes each open end on destruction, unless soltarLectura has taken
// the read end; with O_CLOEXEC the child keeps only the write ends that dup2 places on its stdout
// and stderr.
class Tuberia {
public:
    Tuberia()
    {
        if (::pipe2(fds_, O_CLOEXEC) != 0)
            throw std::runtime_error("Cannot create a pipe: " + std::string(std::strerror(errno)));
    }
    ~Tuberia()
    {
        for (int fd : fds_)
            if (fd >= 0) ::close(fd);
    }
    Tuberia(const Tuberia&) = delete;
    Tuberia& operator=(const Tuberia&) = delete;
    int lectura() const { return fds_[0]; }
    int escritura() const { return fds_[1]; }
    int soltarLectura() { return std::exchange(fds_[0], -1); }

private:
    int fds_[2] = {-1, -1};
};

// These spawn structures are initialised in the constructor and destroyed in the destructor, so
// they are released on every exit from the constructor, throws included.
class AccionesArranque {
public:
    AccionesArranque() { ::posix_spawn_file_actions_init(&acciones); }
    ~AccionesArranque() { ::posix_spawn_file_actions_destroy(&acciones); }
    AccionesArranque(const AccionesArranque&) = delete;
    AccionesArranque& operator=(const AccionesArranque&) = delete;
    posix_spawn_file_actions_t acciones;
};

class AtributosArranque {
public:
    AtributosArranque() { ::posix_spawnattr_init(&atributos); }
    ~AtributosArranque() { ::posix_spawnattr_destroy(&atributos); }
    AtributosArranque(const AtributosArranque&) = delete;
    AtributosArranque& operator=(const AtributosArranque&) = delete;
    posix_spawnattr_t atributos;
};

// Returns up to `count` last lines of `text`, trailing newlines dropped: for "a\nb\nc\n" and 2 it
// gives "b\nc".
std::string lastLines(const std::string& text, int count)
{
    const size_t end = text.find_last_not_of("\r\n");
    if (end == std::string::npos) return {};
    size_t from = end + 1; // the start of the oldest line kept
    for (int i = 0; i < count && from > 0; ++i) {
        // Searching from from - 2 skips the newline that ends the line just kept; when no newline
        // remains, the text's start is used.
        const size_t newline = from >= 2 ? text.rfind('\n', from - 2) : std::string::npos;
        from = newline == std::string::npos ? 0 : newline + 1;
    }
    return text.substr(from, end + 1 - from);
}

} // namespace

LlamadaAislada::LlamadaAislada(const PeticionAislada& peticion)
{
    const fs::path program = programFolder() / peticion.programa;
    std::error_code error;
    // Both checks run before anything starts: a missing program raises a numbered message carrying
    // its full path, and a missing folder raises a file error.
    if (!fs::is_regular_file(program, error))
        throw NumberedError(msg::ProgramaAuxiliarFalta, "<" + program.string() + ">");
    if (!fs::is_directory(peticion.carpeta, error)) throw FileError(peticion.carpeta, "Cannot enter the folder");

    Tuberia answer, errors;
    AccionesArranque files;
    ::posix_spawn_file_actions_addopen(&files.acciones, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    ::posix_spawn_file_actions_adddup2(&files.acciones, answer.escritura(), STDOUT_FILENO);
    ::posix_spawn_file_actions_adddup2(&files.acciones, errors.escritura(), STDERR_FILENO);
    ::posix_spawn_file_actions_addchdir_np(&files.acciones, peticion.carpeta.c_str());
    // A group of its own, so that Ctrl+C at the terminal is the caller's to handle and the call can be
    // ended with whatever it started; the cancel request stays blocked until the program waits for it.
    AtributosArranque attributes;
    // The child starts with SIGUSR1 and SIGINT blocked and with signals this process ignores
    // restored to their default action; setpgroup 0 makes the child lead its own group, which is
    // what lets -hijo_ reach the group.
    sigset_t blocked, defaults;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGUSR1);
    sigaddset(&blocked, SIGINT);
    sigfillset(&defaults);
    ::posix_spawnattr_setflags(&attributes.atributos,
                               POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    ::posix_spawnattr_setpgroup(&attributes.atributos, 0);
    ::posix_spawnattr_setsigmask(&attributes.atributos, &blocked);
    ::posix_spawnattr_setsigdefault(&attributes.atributos, &defaults);

    // argv points into `words`, which must outlive posix_spawn; the first word is the program's
    // full path.
    std::vector<std::string> words{program.string()};
    words.insert(words.end(), peticion.argumentos.begin(), peticion.argumentos.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    const int failed =
        ::posix_spawn(&hijo_, program.c_str(), &files.acciones, &attributes.atributos, argv.data(), environ);
    if (failed != 0) {
        // Resetting hijo_ means the destructor sends no signal and waits for no child.
        hijo_ = -1;
        throw std::runtime_error("Cannot start " + program.string() + ": " + std::strerror(failed));
    }
    // The write ends close when the constructor returns, so the parent holds none of them, and
    // reads see end of file once the child and whatever it started have closed theirs.
    respuesta_ = answer.soltarLectura();
    error_ = errors.soltarLectura();
}

// A child still running is killed with its whole group and reaped here; an ended call was already
// reaped by Esperar.
LlamadaAislada::~LlamadaAislada()
{
    if (!Terminada() && hijo_ > 0) {
        ::kill(-hijo_, SIGKILL);
        int status = 0;
        while (::waitpid(hijo_, &status, 0) < 0 && errno == EINTR) {}
    }
    for (int fd : {respuesta_, error_})
        if (fd >= 0) ::close(fd);
}

// Reads once from a ready pipe; end of file or a read error closes it and sets it to -1, which is
// how Esperar knows that stream is done. Error output is trimmed in batches: once it passes 32768
// bytes, it is cut back to the last 16384.
void LlamadaAislada::leer(int& fd, std::string& destino, bool soloFinal)
{
    char buffer[4096];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    // An interrupted or would-block read leaves the pipe open for the next poll.
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
    if (n <= 0) {
        ::close(fd);
        fd = -1;
        return;
    }
    destino.append(buffer, static_cast<size_t>(n));
    if (soloFinal && destino.size() > 2 * kErrorOutputKept) destino.erase(0, destino.size() - kErrorOutputKept);
}

// Loops while either pipe is open, each poll waiting only for what is left of `espera`; waitpid
// blocks only after both pipes are closed.
bool LlamadaAislada::Esperar(std::chrono::milliseconds espera)
{
    // Once the call has ended, later calls return at once without touching the closed descriptors.
    if (Terminada()) return true;
    const auto limit = std::chrono::steady_clock::now() + espera;
    while (respuesta_ >= 0 || error_ >= 0) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(limit - std::chrono::steady_clock::now());
        pollfd p[2];
        nfds_t count = 0;
        for (int fd : {respuesta_, error_})
            if (fd >= 0) p[count++] = pollfd{fd, POLLIN, 0};
        // A remainder that has gone negative becomes a poll of 0 ms.
        const int ready = ::poll(p, count, static_cast<int>(std::max<long long>(0, left.count())));
        if (ready < 0 && errno == EINTR) return false; // a signal (Ctrl+C) wants the caller to look
        if (ready < 0) throw std::runtime_error("Cannot wait for a call: " + std::string(std::strerror(errno)));
        // A timeout returns false, and the caller polls again later.
        if (ready == 0) return false;
        for (nfds_t i = 0; i < count; ++i) {
            // Hang-up or error events also set revents; the read then returns 0 or fails, which
            // closes that pipe.
            if (p[i].revents == 0) continue;
            if (p[i].fd == respuesta_)
                leer(respuesta_, recibido_, false);
            else
                leer(error_, salidaError_, true);
        }
    }
    int status = 0;
    // A waitpid failure other than EINTR is treated as status 0.
    while (::waitpid(hijo_, &status, 0) < 0) {
        if (errno != EINTR) {
            status = 0;
            break;
        }
    }
    // recoger sets resultado_, which is what Terminada checks.
    recoger(status);
    return true;
}

// Picks the outcome in this order: killed, or signalled after a cancel request; then any other
// signal as a crash; then an answer starting with R followed by its number; then one starting with
// E followed by a message number and, after the first newline, a detail; anything else is a crash.
// For example, "E42\nbad" gives Error 42 with detail "bad", and a clean exit with no answer gives
// Caida with "exit status 0".
void LlamadaAislada::recoger(int status)
{
    ResultadoAislado r;
    r.salidaError = lastLines(salidaError_, kErrorLines);
    if (matada_ || (cancelada_ && WIFSIGNALED(status))) {
        r.fin = ResultadoAislado::Fin::Cancelada;
    } else if (WIFSIGNALED(status)) {
        r.fin = ResultadoAislado::Fin::Caida;
        r.detalle =
            std::string("signal ") + std::to_string(WTERMSIG(status)) + " (" + strsignal(WTERMSIG(status)) + ")";
    } else if (!recibido_.empty() && recibido_[0] == 'R') {
        // An R answer that arrives after a cancel request still counts as cancelled, though its
        // result is kept.
        r.fin = cancelada_ ? ResultadoAislado::Fin::Cancelada : ResultadoAislado::Fin::Terminada;
        r.resultado = std::atoi(recibido_.c_str() + 1);
    } else if (!recibido_.empty() && recibido_[0] == 'E') {
        r.fin = ResultadoAislado::Fin::Error;
        const size_t line = recibido_.find('\n');
        r.numeroMensaje = std::atoi(recibido_.substr(1, line).c_str());
        r.detalle = line == std::string::npos ? "" : recibido_.substr(line + 1);
    } else {
        r.fin = ResultadoAislado::Fin::Caida;
        r.detalle = !recibido_.empty() ? recibido_.substr(1)
                                       : "exit status " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    }
    resultado_ = r;
}

// Sends SIGUSR1 to the child only, and only once; the child started with that signal blocked.
void LlamadaAislada::Cancelar()
{
    if (Terminada() || cancelada_) return;
    cancelada_ = true;
    ::kill(hijo_, SIGUSR1);
}

// Kills the whole group; matada_ makes the outcome Cancelada whatever the exit status is.
void LlamadaAislada::Matar()
{
    if (Terminada()) return;
    matada_ = true;
    ::kill(-hijo_, SIGKILL);
}

} // namespace talvora
