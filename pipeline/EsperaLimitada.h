#pragma once

#include "LectorProgreso.h"
#include "ObservadorSesion.h"
#include "VentanaCalculo.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <optional>

namespace talvora {

// The chain's wait for a plug-in call: a time limit per call, an interruption that may come from
// another thread or a signal handler, and a short grace after the cancel request before the call is
// ended. While it waits it tells the observer how far a calculation it follows has come.
class EsperaLimitada : public VentanaCalculo {
public:
    explicit EsperaLimitada(std::chrono::milliseconds limite,
                            std::chrono::milliseconds gracia = std::chrono::milliseconds(2000),
                            ObservadorSesion* observador = nullptr);

    void Esperar(LlamadaAislada& llamada) override;
    void Aviso(const std::string& texto) override;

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
