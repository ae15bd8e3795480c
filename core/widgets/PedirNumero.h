#pragma once

namespace talvora {

// The numeric input dialog: asks for a whole number, offering `actual` (1 when below 1), in a masked
// edit that takes only as many digits as `maximo` has. An empty entry is refused with a message and the
// dialog stays open. Returns the number entered, or -1 on Cancel. The caller checks the range.
int PedirNumero(int maximo, int actual);

} // namespace talvora
