/*
 * Keeps a widget's text number as a dynamic property on the widget itself, and aplicar turns that
 * number into the right caption for the widget's kind. Setting a number applies it at once;
 * RecargarTextos later applies the kept numbers again over a whole widget tree.
 */
#include "TextosNumerados.h"

#include "common/Texts.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>

namespace talvora {

namespace {

// Property names under which the text and tool tip numbers are kept.
constexpr const char* kTexto = "TextoNumerado";
constexpr const char* kPista = "PistaNumerada";

void aplicar(QWidget* widget)
{
    // Casts are tried in order: group box title, then button text, then label text, and any other
    // widget gets the number as its window title. Widgets without these properties are left as
    // they are.
    if (const QVariant numero = widget->property(kTexto); numero.isValid()) {
        const QString texto = QString::fromStdString(Mensaje(numero.toInt()));
        if (auto* grupo = qobject_cast<QGroupBox*>(widget))
            grupo->setTitle(texto);
        else if (auto* boton = qobject_cast<QAbstractButton*>(widget))
            boton->setText(texto);
        else if (auto* etiqueta = qobject_cast<QLabel*>(widget))
            etiqueta->setText(texto);
        else
            widget->setWindowTitle(texto);
    }
    if (const QVariant numero = widget->property(kPista); numero.isValid())
        widget->setToolTip(QString::fromStdString(Mensaje(numero.toInt())));
}

} // namespace

void FijarTextoNumerado(QWidget* widget, int numero)
{
    widget->setProperty(kTexto, numero);
    aplicar(widget);
}

void FijarPistaNumerada(QWidget* widget, int numero)
{
    widget->setProperty(kPista, numero);
    aplicar(widget);
}

void RecargarTextos(QWidget* raiz)
{
    aplicar(raiz);
    // findChildren searches recursively, so every descendant is reached, not only direct children.
    for (QWidget* hijo : raiz->findChildren<QWidget*>()) aplicar(hijo);
}

} // namespace talvora
