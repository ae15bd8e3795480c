#pragma once

#include "LlamadaAislada.h"

#include <atomic>
#include <chrono>

namespace talvora {

// What the user sees while a plug-in works: the windowed program shows its cancel dialog, the command
// line waits with a time limit. Either way it returns once the call has ended, having asked the
// call to cancel (`LlamadaAislada::Cancelar`) when the user or the time limit wanted it.
class VentanaCalculo {
public:
    virtual ~VentanaCalculo() = default;
    virtual void Esperar(LlamadaAislada& llamada) = 0;
};

// The window-less wait: a time limit per call and Ctrl+C both cancel; a call that does not stop
// within a short grace after the cancel request is ended.
class EsperaSinVentana : public VentanaCalculo {
public:
    explicit EsperaSinVentana(std::chrono::milliseconds limite,
                              std::chrono::milliseconds gracia = std::chrono::milliseconds(2000));
    void Esperar(LlamadaAislada& llamada) override;

    // From now on Ctrl+C (SIGINT) and SIGTERM cancel the running call and ask play-back to stop instead of
    // ending the program at once, so that the user's program and the work files are put right.
    static void CapturarInterrupcion();
    static bool InterrupcionPedida();

private:
    std::chrono::milliseconds limite_;
    std::chrono::milliseconds gracia_;
};

} // namespace talvora
