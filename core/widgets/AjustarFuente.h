#pragma once

#include <QString>

class QWidget;

namespace talvora {

// The installed font family that covers Simplified Chinese, preferring the widgets' own family when it
// does; empty when none is installed.
QString FamiliaChina();

// For the third language (Chinese): gives the form and every widget and action on it a font family that
// can show Chinese text, keeping each one's size and style. Without such a font the fonts stay as they are
// (the font system then substitutes glyph by glyph where it can). Other languages change nothing.
void AjustarFuente(QWidget* form);

} // namespace talvora
