#pragma once

#include "LectorProgreso.h"
#include "LlamadaAislada.h"
#include "ObservadorSesion.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace talvora {

// The chain's wait for a plug-in call: a time limit per call, an interruption that may come from
// another thread or a signal handler, and a short grace after the cancel request before the call is
// ended. While it waits it tells the observer how far a calculation it follows has come; notices (a
// failure without programming errors) go to the observer too.
class EsperaLimitada {
public:
    explicit EsperaLimitada(std::chrono::milliseconds limite,
                            std::chrono::milliseconds gracia = std::chrono::milliseconds(2000),
                            ObservadorSesion* observador = nullptr);

    // Returns once the call has ended, having asked it to cancel when the limit or an interruption
    // wanted it.
    void Esperar(LlamadaAislada& llamada);
    void Aviso(const std::string& texto);

    // Follows the work file `trabajo` during the waits that come, for the calculation's progress.
    void SeguirCalculo(const std::filesystem::path& trabajo, int primeraLinea);
    void DejarDeSeguir();

    // Safe from any thread and from a signal handler: cancels the running call and every later one
    // until Rearmar.
    void Interrumpir() { interrumpida_ = true; }
    bool Interrumpida() const { return interrumpida_; }
    void Rearmar() { interrumpida_ = false; }

    std::chrono::milliseconds limite() const { return limite_; }

private:
    std::chrono::milliseconds limite_;
    std::chrono::milliseconds gracia_;
    ObservadorSesion* observador_;
    std::optional<LectorProgreso> progreso_;
    std::atomic<bool> interrumpida_{false};
    static_assert(std::atomic<bool>::is_always_lock_free, "set from signal handlers");
};

} // namespace talvora
