#pragma once

#include "estado.h"

namespace talvora::proc {

// Where the tool-centre path must end at the corner between the current block
// and the look-ahead block: sets cotas_actu_real and queues the corner moves
// to insert after the block (arc or straight moves).
void compensa_radio(Estado& e);

// Side of the tool for an R value: +1 to the left of the path in the plane's
// own axes. The turning plane X-Z is seen mirrored, so its sides are exchanged.
int lado_compensacion(const Estado& e, int comp_radio);

// True when a motion code turns clockwise in the plane's own axes.
bool giro_horario(const Estado& e, int g);

} // namespace talvora::proc
