#pragma once

#include <QColor>

namespace talvora {

// Colours kept as integers in settings and tool lines: 0x00BBGGRR, red in the low byte.
QColor ColorDeEntero(int valor);
int EnteroDeColor(const QColor& color);

} // namespace talvora
