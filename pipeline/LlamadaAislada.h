#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace talvora {

// A call to make in a program of the program folder (the plug-in runner unless said otherwise): its
// arguments and the folder it works in.
struct PeticionAislada {
    std::string programa;
    std::vector<std::string> argumentos;
    std::filesystem::path carpeta;
};

// How a call that ran in a process of its own ended.
struct ResultadoAislado {
    enum class Fin { Terminada, Error, Caida, Cancelada };
    Fin fin = Fin::Caida;
    int resultado = 0;       // Terminada: the call's result
    int numeroMensaje = 0;   // Error: the numbered message raised in the call
    std::string detalle;     // Error: its detail; Caida: what ended the call
    std::string salidaError; // the last lines the call wrote to its standard error (and output)
};

// A call running in a program started for it, so that a plug-in that crashes or hangs cannot take the
// program down, and so that a threaded program never has to fork. The program answers on its standard
// output as ResponderAislado does; what it writes to its standard error is kept for the result. A
// program missing from the program folder raises message 1022.
class LlamadaAislada {
public:
    explicit LlamadaAislada(const PeticionAislada& peticion);
    ~LlamadaAislada();
    LlamadaAislada(const LlamadaAislada&) = delete;
    LlamadaAislada& operator=(const LlamadaAislada&) = delete;

    // Waits at most `espera` for the call to end; true once it has ended.
    bool Esperar(std::chrono::milliseconds espera);
    // Asks the call to stop (the plug-in's cancel routine); the call counts as cancelled from then on.
    void Cancelar();
    // Ends the call's process (and whatever it started) at once.
    void Matar();
    bool Terminada() const { return resultado_.has_value(); }
    bool CancelacionPedida() const { return cancelada_; }
    // The outcome; only valid once Terminada().
    const ResultadoAislado& Resultado() const { return *resultado_; }

private:
    void leer(int& fd, std::string& destino, bool soloFinal);
    void recoger(int status);

    pid_t hijo_ = -1;
    int respuesta_ = -1;
    int error_ = -1;
    std::string recibido_;
    std::string salidaError_;
    bool cancelada_ = false;
    bool matada_ = false;
    std::optional<ResultadoAislado> resultado_;
};

} // namespace talvora
