/*
 * Converts between QColor and the 0x00BBGGRR integer in both directions, each channel masked to
 * one byte.
 */
#include "ColorEntero.h"

namespace talvora {

QColor ColorDeEntero(int valor) { return QColor(valor & 0xff, (valor >> 8) & 0xff, (valor >> 16) & 0xff); }

int EnteroDeColor(const QColor& color) { return color.red() | (color.green() << 8) | (color.blue() << 16); }

} // namespace talvora
