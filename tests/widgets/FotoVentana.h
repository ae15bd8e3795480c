#pragma once

#include <QString>

class QWidget;

namespace talvora::prueba {

// Shows `ventana`, lets it lay itself out, and writes its picture to <carpeta>/<nombre>.png with a plain
// title bar holding its caption drawn above it (Xvfb has no window manager to draw one). Returns false
// when the file cannot be written.
bool GuardarFoto(QWidget* ventana, const QString& carpeta, const QString& nombre);

} // namespace talvora::prueba
