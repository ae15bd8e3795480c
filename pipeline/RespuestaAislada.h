#pragma once

#include "PluginCalls.h"

#include <functional>

namespace talvora {

// The side of a LlamadaAislada that runs in the started program. Runs `trabajo` with "." as the
// decimal separator and answers the caller on standard output: the result, a NumberedError raised by
// the work (number and detail) or the text of any other failure. Whatever the work itself writes to
// standard output joins its error output, which the caller keeps. Ends the program.
[[noreturn]] void ResponderAislado(const std::function<int()>& trabajo);

// The routine a cancel request of the caller runs, on a thread of its own while the work goes on (a
// plug-in's "Cancelar", which only sets a request that its work polls).
void AlCancelar(FnCancelar rutina);

} // namespace talvora
