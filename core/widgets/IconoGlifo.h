#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

namespace talvora {

// A glyph (letters or a shape) in white on a rounded square of `color`, drawn at every size asked for so
// that it stays sharp on any screen.
QIcon IconoGlifo(const QString& glifo, const QColor& color);

// The suite's own icon and small logo (windows, task bar, the manager's status bar).
QIcon IconoPrograma();

} // namespace talvora
