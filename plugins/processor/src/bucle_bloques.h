#pragma once

#include <string>

#include "estado.h"

namespace talvora::proc {

// Writes the records of one output element: its feed and motion, then the
// block's M functions when `con_emes`.
void DatosRVP(Estado& e, int g, bool con_emes);

// The block loop: reads, compensates, offsets and writes every block.
void tarea_lineas(Estado& e);

// Runs the block processing of one work file into the open command stream.
void start_dibujar(Estado& e, int compensado, const std::string& fichIN);

} // namespace talvora::proc
