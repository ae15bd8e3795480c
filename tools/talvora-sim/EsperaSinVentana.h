#pragma once

#include "pipeline/ControladorSesion.h"

#include <chrono>
#include <csignal>

namespace talvora::sim {

// The command line's part of a session without a window: while it lives, Ctrl+C (SIGINT) and SIGTERM
// cancel the running plug-in call and stop play-back instead of ending the program at once, so that
// the work files are put right; and it plays a job to its end in the controller's slices.
class EsperaSinVentana {
public:
    explicit EsperaSinVentana(ControladorSesion& controlador);
    ~EsperaSinVentana();
    EsperaSinVentana(const EsperaSinVentana&) = delete;
    EsperaSinVentana& operator=(const EsperaSinVentana&) = delete;

    // Starts play-back and plays until the job ends, stops or is interrupted.
    Respuesta Reproducir(std::chrono::milliseconds porcion = std::chrono::milliseconds(100));
    static bool Interrumpida();

private:
    ControladorSesion& controlador_;
    struct sigaction anteriorInt_ {};
    struct sigaction anteriorTerm_ {};
};

} // namespace talvora::sim
