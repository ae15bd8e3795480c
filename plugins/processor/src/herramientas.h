#pragma once

#include "estado.h"

namespace talvora::proc {

// Looks the current tool and corrector up in the project's tool list and sets
// the tool data (error 109: data kept; error 112: not found).
void ini_herramienta(Estado& e);

// Writes the tool-change records for the current tool from the tool file.
void Insertar_Tool(Estado& e);

} // namespace talvora::proc
