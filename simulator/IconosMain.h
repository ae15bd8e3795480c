#pragma once

#include <QIcon>
#include <QString>

class QStyle;

namespace talvora {

// The icon of a main window command: a standard icon of the style where one fits, else a small glyph
// drawn for every scale of the screen.
QIcon IconoAccion(const QString& accion, const QStyle* estilo);

} // namespace talvora
