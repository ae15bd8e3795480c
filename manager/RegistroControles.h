#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace talvora::gestor {

// Records what the user does with the named controls under `raiz`: a button pressed, a list entry, grid
// cell or radio button chosen, a check box changed; `registrar` takes the control's name and, where there
// is one, its new value or the chosen text. Changes made by the program are not the user's and pass by.
void RegistrarControles(QWidget* raiz,
                        const std::function<void(const QString& control, const QString& valor)>& registrar);

} // namespace talvora::gestor
