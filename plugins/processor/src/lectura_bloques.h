#pragma once

#include "estado.h"

namespace talvora::proc {

enum class Lectura { Bloque, FinDatos };

// Reads the next block into the current block and acts on it at once: tool
// changes, spindle and coolant records. End of data or an error ends the data.
Lectura pedir_punto(Estado& e);

// Reads the next block into the look-ahead block; writes and changes nothing else.
Lectura pedir_next_punto(Estado& e);

} // namespace talvora::proc
