/*
 * Waits on an isolated plug-in call in 50 ms slices. Between slices it forwards the progress of a
 * followed work file to the observer, and it enforces the time limit or the interruption flag.
 * When either one fires, the call is asked once to cancel, and a kill time is set one grace period
 * later. The loop runs until the call reports that it has ended. SeguirCalculo must come before
 * Esperar for progress to be reported, and DejarDeSeguir stops it.
 */
#include "EsperaLimitada.h"

#include <iostream>

namespace talvora {

EsperaLimitada::EsperaLimitada(std::chrono::milliseconds limite, std::chrono::milliseconds gracia,
                               ObservadorSesion* observador)
    : limite_(limite), gracia_(gracia), observador_(observador)
{
}

void EsperaLimitada::SeguirCalculo(const std::filesystem::path& trabajo, int primeraLinea)
{
    // emplace replaces any work file followed before, so reading starts again from byte zero with
    // all counts cleared.
    progreso_.emplace(trabajo, primeraLinea);
}

void EsperaLimitada::DejarDeSeguir() { progreso_.reset(); }

void EsperaLimitada::Esperar(LlamadaAislada& llamada)
{
    using clock = std::chrono::steady_clock;
    const auto start = clock::now();
    const auto deadline = start + limite_;
    std::optional<clock::time_point> killAt;
    // Each 50 ms slice that ends without the call finishing is a chance to report progress and
    // check the limit; a slice cut short by a signal also comes back here.
    while (!llamada.Esperar(std::chrono::milliseconds(50))) {
        const auto now = clock::now();
        // Progress is sent only when Leer found new blocks or a new line, stamped with the seconds
        // since this wait began.
        if (progreso_ && progreso_->Leer() && observador_) {
            ProgresoCalculo progress = progreso_->progreso();
            progress.segundos = std::chrono::duration<double>(now - start).count();
            observador_->Calculando(progress);
        }
        // CancelacionPedida keeps this branch to a single pass, so killAt is set once, from the
        // moment of the first cancel request.
        if (!llamada.CancelacionPedida() && (interrumpida_ || now >= deadline)) {
            // An interruption is not reported as a reached limit; the limit is given in whole
            // seconds, so 2500 ms is reported as 2.
            if (!interrumpida_ && observador_) {
                if (progreso_) progreso_->Leer();
                observador_->LimiteAlcanzado(static_cast<int>(limite_.count() / 1000),
                                             progreso_ ? progreso_->progreso() : ProgresoCalculo{});
            }
            llamada.Cancelar();
            killAt = now + gracia_;
        }
        // Matar comes only if the call outlives the grace; with a 10 s limit and a 2 s grace that
        // is about 12 s after the wait began.
        if (killAt && now >= *killAt) llamada.Matar();
    }
}

void EsperaLimitada::Aviso(const std::string& texto)
{
    if (observador_)
        observador_->Aviso(texto);
    else
        std::cerr << texto << "\n";
}

} // namespace talvora
