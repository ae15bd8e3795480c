#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <sys/types.h>

namespace talvora {

// How a plug-in call that ran in a child process ended.
struct ResultadoAislado {
    enum class Fin { Terminada, Error, Caida, Cancelada };
    Fin fin = Fin::Caida;
    int resultado = 0;     // Terminada: the call's result
    int numeroMensaje = 0; // Error: the numbered message raised in the child
    std::string detalle;   // Error: its detail; Caida: what ended the child
};

// A plug-in call running in a forked child process, so that a plug-in that crashes or hangs cannot
// take the program down. The child works in `carpeta` and forces "." as the decimal separator; a
// NumberedError thrown by `trabajo` travels back to the parent. The routine of AlCancelarEnHijo runs in the child
// when the parent asks it to stop; the work names it with AlCancelarEnHijo once it has found it.
class LlamadaAislada {
public:
    using Trabajo = std::function<int()>;
    using Cancelador = void (*)();

    LlamadaAislada(const std::filesystem::path& carpeta, const Trabajo& trabajo);
    ~LlamadaAislada();
    // In the child: the routine that a cancel request runs (inside a signal handler, so it may only
    // set a flag, as a plug-in's "Cancelar" does).
    static void AlCancelarEnHijo(Cancelador alCancelar);
    LlamadaAislada(const LlamadaAislada&) = delete;
    LlamadaAislada& operator=(const LlamadaAislada&) = delete;

    // Waits at most `espera` for the child to end; true once it has ended.
    bool Esperar(std::chrono::milliseconds espera);
    // Asks the child's plug-in to stop (its cancel routine); the call counts as cancelled from then on.
    void Cancelar();
    // Ends the child at once.
    void Matar();
    bool Terminada() const { return resultado_.has_value(); }
    bool CancelacionPedida() const { return cancelada_; }
    // The outcome; only valid once Terminada().
    const ResultadoAislado& Resultado() const { return *resultado_; }

private:
    void recoger(int status);

    pid_t hijo_ = -1;
    int lectura_ = -1;
    std::string recibido_;
    bool cancelada_ = false;
    bool matada_ = false;
    std::optional<ResultadoAislado> resultado_;
};

} // namespace talvora
