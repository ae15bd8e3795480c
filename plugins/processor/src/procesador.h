#pragma once

#include "variante.h"

namespace talvora::proc {

// One whole run of a processor variant: set-up, header, blocks, end record.
// Returns 0 when processing ran (errors met on the way are in the error file),
// 1 when the project or set-up file failed or the run could not be carried out.
// Never throws.
int ejecutar_procesador(const Variante& v, const char* fichIN, const char* fichTOOL, const char* fichOUT,
                        const char* fichSTP, int compensado) noexcept;

} // namespace talvora::proc
