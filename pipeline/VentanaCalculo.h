#pragma once

#include "LlamadaAislada.h"

#include <string>

namespace talvora {

// How the chain waits for a plug-in call and reports what is not an answer to its caller. It returns
// once the call has ended, having asked the call to cancel (`LlamadaAislada::Cancelar`) when a time
// limit or the user wanted it.
class VentanaCalculo {
public:
    virtual ~VentanaCalculo() = default;
    virtual void Esperar(LlamadaAislada& llamada) = 0;
    // A notice for the message window (a failure without programming errors).
    virtual void Aviso(const std::string& texto) = 0;
};

} // namespace talvora
