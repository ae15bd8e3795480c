/*
 * A file-scope flag and controller pointer link the signal handler to the waiting object;
 * construction installs the handler for SIGINT and SIGTERM and keeps the previous actions, which
 * destruction restores.
 */
#include "EsperaSinVentana.h"

namespace talvora::sim {
namespace {

// Set by the handler and never reset, so Interrumpida still answers true after the object is
// destroyed.
volatile std::sig_atomic_t interrupted = 0;
ControladorSesion* interruptible = nullptr;

void onInterrupt(int)
{
    interrupted = 1;
    // Only lock-free atomic stores happen in there.
    if (interruptible) interruptible->Interrumpir();
}

} // namespace

EsperaSinVentana::EsperaSinVentana(ControladorSesion& controlador) : controlador_(controlador)
{
    // Set before the handler is installed, so a signal arriving at once already finds the
    // controller.
    interruptible = &controlador_;
    struct sigaction action {};
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGINT, &action, &anteriorInt_);
    ::sigaction(SIGTERM, &action, &anteriorTerm_);
}

EsperaSinVentana::~EsperaSinVentana()
{
    ::sigaction(SIGINT, &anteriorInt_, nullptr);
    ::sigaction(SIGTERM, &anteriorTerm_, nullptr);
    interruptible = nullptr;
}

bool EsperaSinVentana::Interrumpida() { return interrupted != 0; }

Respuesta EsperaSinVentana::Reproducir(std::chrono::milliseconds porcion)
{
    Respuesta answer = controlador_.Arrancar();
    // Each slice plays for `porcion`; the loop ends on a failed answer or when the session leaves
    // Reproduciendo, also after an interruption.
    while (answer.hecho() && controlador_.estado() == EstadoSesion::Reproduciendo)
        answer = controlador_.Reproducir(porcion);
    return answer;
}

} // namespace talvora::sim
