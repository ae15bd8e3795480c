#include "LlamadaAislada.h"

#include "common/Errors.h"

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace talvora {
namespace {

LlamadaAislada::Cancelador cancelDelHijo = nullptr;

void onCancelSignal(int)
{
    if (cancelDelHijo) cancelDelHijo();
}

void writeAll(int fd, const std::string& text)
{
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += static_cast<size_t>(n);
    }
}

[[noreturn]] void runChild(int fd, const std::filesystem::path& carpeta, const LlamadaAislada::Trabajo& trabajo)
{
    // Ctrl+C is the parent's to handle: it cancels through the plug-in's own routine.
    std::signal(SIGINT, SIG_IGN);
    struct sigaction action {};
    action.sa_handler = onCancelSignal;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGUSR1, &action, nullptr);
    std::setlocale(LC_NUMERIC, "C");
    std::string answer;
    try {
        std::error_code error;
        std::filesystem::current_path(carpeta, error);
        if (error) throw FileError(carpeta, "Cannot enter the folder");
        answer = "R" + std::to_string(trabajo());
    } catch (const NumberedError& e) {
        answer = "E" + std::to_string(e.number()) + "\n" + e.detail();
    } catch (const std::exception& e) {
        answer = "X" + std::string(e.what());
    } catch (...) {
        answer = "Xunknown exception";
    }
    writeAll(fd, answer);
    ::close(fd);
    std::cout.flush();
    std::fflush(nullptr);
    ::_exit(0);
}

} // namespace

void LlamadaAislada::AlCancelarEnHijo(Cancelador alCancelar) { cancelDelHijo = alCancelar; }

LlamadaAislada::LlamadaAislada(const std::filesystem::path& carpeta, const Trabajo& trabajo)
{
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        throw std::runtime_error("Cannot create a pipe: " + std::string(std::strerror(errno)));
    // Buffered output would otherwise be written twice, once by each process.
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    hijo_ = ::fork();
    if (hijo_ < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        throw std::runtime_error("Cannot start a process: " + std::string(std::strerror(errno)));
    }
    if (hijo_ == 0) {
        ::close(fds[0]);
        runChild(fds[1], carpeta, trabajo);
    }
    ::close(fds[1]);
    lectura_ = fds[0];
}

LlamadaAislada::~LlamadaAislada()
{
    if (!Terminada() && hijo_ > 0) {
        ::kill(hijo_, SIGKILL);
        int status = 0;
        while (::waitpid(hijo_, &status, 0) < 0 && errno == EINTR) {}
    }
    if (lectura_ >= 0) ::close(lectura_);
}

bool LlamadaAislada::Esperar(std::chrono::milliseconds espera)
{
    if (Terminada()) return true;
    const auto limit = std::chrono::steady_clock::now() + espera;
    while (lectura_ >= 0) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(limit - std::chrono::steady_clock::now());
        pollfd p{lectura_, POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(std::max<long long>(0, left.count())));
        if (ready < 0 && errno == EINTR) return false; // a signal (Ctrl+C) wants the caller to look
        if (ready <= 0) return false;
        char buffer[4096];
        const ssize_t n = ::read(lectura_, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n > 0) {
            recibido_.append(buffer, static_cast<size_t>(n));
            continue;
        }
        ::close(lectura_);
        lectura_ = -1;
    }
    int status = 0;
    while (::waitpid(hijo_, &status, 0) < 0) {
        if (errno != EINTR) {
            status = 0;
            break;
        }
    }
    recoger(status);
    return true;
}

void LlamadaAislada::recoger(int status)
{
    ResultadoAislado r;
    if (matada_ || (cancelada_ && WIFSIGNALED(status))) {
        r.fin = ResultadoAislado::Fin::Cancelada;
    } else if (WIFSIGNALED(status)) {
        r.fin = ResultadoAislado::Fin::Caida;
        r.detalle =
            std::string("signal ") + std::to_string(WTERMSIG(status)) + " (" + strsignal(WTERMSIG(status)) + ")";
    } else if (!recibido_.empty() && recibido_[0] == 'R') {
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

void LlamadaAislada::Cancelar()
{
    if (Terminada() || cancelada_) return;
    cancelada_ = true;
    ::kill(hijo_, SIGUSR1);
}

void LlamadaAislada::Matar()
{
    if (Terminada()) return;
    matada_ = true;
    ::kill(hijo_, SIGKILL);
}

} // namespace talvora
