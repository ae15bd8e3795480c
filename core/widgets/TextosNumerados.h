#pragma once

#include <QWidget>

namespace talvora {

// Captions given by text number: the widget shows text `numero` of the language file (a label's or a
// button's text, a group box's title, a window's title) and keeps the number, so that RecargarTextos
// sets it again after a change of language.
void FijarTextoNumerado(QWidget* widget, int numero);
// The same for the widget's tool tip.
void FijarPistaNumerada(QWidget* widget, int numero);

template <typename Widget>
Widget* ConTexto(Widget* widget, int numero)
{
    FijarTextoNumerado(widget, numero);
    return widget;
}

// Sets again every caption and tool tip under `raiz` (itself included) that was given by number.
void RecargarTextos(QWidget* raiz);

} // namespace talvora
