/*
 * Waits for a plug-in call without a window. SIGINT and SIGTERM only set a flag. Esperar polls the
 * call every 50 ms and asks it to cancel once, when the flag is set or the limit has passed. If
 * the call has still not ended after the grace period, it kills it.
 */
#include "VentanaCalculo.h"

#include <csignal>
#include <optional>

namespace talvora {
namespace {

volatile std::sig_atomic_t interrupted = 0;

void onInterrupt(int) { interrupted = 1; }

} // namespace

EsperaSinVentana::EsperaSinVentana(std::chrono::milliseconds limite, std::chrono::milliseconds gracia)
    : limite_(limite), gracia_(gracia)
{
}

void EsperaSinVentana::CapturarInterrupcion()
{
    struct sigaction action {};
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
}

bool EsperaSinVentana::InterrupcionPedida() { return interrupted != 0; }

void EsperaSinVentana::Esperar(LlamadaAislada& llamada)
{
    using clock = std::chrono::steady_clock;
    const auto deadline = clock::now() + limite_;
    std::optional<clock::time_point> killAt;
    while (!llamada.Esperar(std::chrono::milliseconds(50))) {
        const auto now = clock::now();
        // CancelacionPedida keeps a later poll from cancelling again, which would push killAt
        // further back.
        if (!llamada.CancelacionPedida() && (interrupted || now >= deadline)) {
            llamada.Cancelar();
            killAt = now + gracia_;
        }
        if (killAt && now >= *killAt) llamada.Matar();
    }
}

} // namespace talvora
