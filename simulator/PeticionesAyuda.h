#pragma once

#include "MostrarAyuda.h"

#include <QObject>

#include <optional>

class QWidget;

namespace talvora {

// The answer to a window-help request.
void MostrarAyudaVentana();

// The help keys of every window of the program, installed on the application: F1 in a menu asks for the
// page of the highlighted command (its Tag; the contents when none), F1 in any window but the main
// window for the window's page; Shift+F1 is a window-help request. F1 in the main window is left to its
// help command.
class PeticionesAyuda : public QObject {
public:
    explicit PeticionesAyuda(QObject* parent);

    // The context F1 asks for in `foco` (the widget with the keyboard focus); nothing when the key is
    // left to the window.
    static std::optional<int> ContextoPedido(const QWidget* foco);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
};

} // namespace talvora
