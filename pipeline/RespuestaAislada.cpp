#include "RespuestaAislada.h"

#include "common/Errors.h"

#include <atomic>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <iostream>
#include <pthread.h>
#include <string>
#include <thread>
#include <unistd.h>

namespace talvora {
namespace {

std::atomic<FnCancelar> cancelRoutine{nullptr};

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

std::string answerOf(const std::function<int()>& trabajo)
{
    try {
        return "R" + std::to_string(trabajo());
    } catch (const NumberedError& e) {
        return "E" + std::to_string(e.number()) + "\n" + e.detail();
    } catch (const std::exception& e) {
        return "X" + std::string(e.what());
    } catch (...) {
        return "Xunknown exception";
    }
}

} // namespace

void AlCancelar(FnCancelar rutina) { cancelRoutine = rutina; }

void ResponderAislado(const std::function<int()>& trabajo)
{
    const int answer = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    ::dup2(STDERR_FILENO, STDOUT_FILENO);
    std::setlocale(LC_NUMERIC, "C");

    // The cancel request (SIGUSR1) is taken by a thread that waits for it, never by a handler: the
    // plug-in's routine is then an ordinary call. A request may come before the plug-in is loaded, or
    // just before its calculation starts and clears its flag, so once asked the routine is called again
    // every tenth of a second until the work ends. Ctrl+C is the caller's to handle.
    sigset_t blocked;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGUSR1);
    sigaddset(&blocked, SIGINT);
    ::pthread_sigmask(SIG_BLOCK, &blocked, nullptr);
    std::atomic<bool> done{false};
    std::thread watcher([&done] {
        sigset_t cancel;
        sigemptyset(&cancel);
        sigaddset(&cancel, SIGUSR1);
        const timespec tick{0, 100'000'000};
        bool asked = false;
        while (!done) {
            if (::sigtimedwait(&cancel, nullptr, &tick) == SIGUSR1) asked = true;
            if (done) break;
            if (const FnCancelar routine = cancelRoutine.load(); asked && routine) routine();
        }
    });

    const std::string text = answerOf(trabajo);
    done = true;
    ::pthread_kill(watcher.native_handle(), SIGUSR1);
    watcher.join();
    writeAll(answer, text);
    ::close(answer);
    std::cout.flush();
    std::fflush(nullptr);
    // Whatever the plug-in or the graphics stack left behind is not run down on the way out.
    ::_exit(0);
}

} // namespace talvora
