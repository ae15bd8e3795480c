#pragma once

#include "PanelTeclas.h"

#include <QWidget>

#include <array>

class QAction;
class QLabel;
class QPushButton;

namespace talvora::editor {

// The function-key panel of entry modes 1 and 2: nine buttons, ESC and F1 to F8, standing for the
// keyboard of a CNC. Each button runs a command of `ventana` (found by its action's name) and follows
// its enabled state; a key without a command stays blank.
class TPanelTeclas : public QWidget {
    Q_OBJECT
public:
    TPanelTeclas(QWidget* ventana, QWidget* parent);

    JuegoTeclas juego() const { return juego_; }
    void Mostrar(JuegoTeclas juego);
    // Key `tecla` (0 ESC, 1 to 8 F1 to F8) pressed: its button's command runs when it may.
    void Pulsar(int tecla);
    QPushButton* boton(int tecla) const { return botones_[static_cast<std::size_t>(tecla)]; }
    // In configuration mode a button shows whether its command is allowed.
    void MostrarPermisos(bool permisos);

private:
    QAction* Accion(int tecla) const;
    void Refrescar();

    QWidget* ventana_;
    std::array<QPushButton*, kTeclasPanel> botones_{};
    JuegoTeclas juego_ = JuegoTeclas::Principal;
    bool permisos_ = false;
};

} // namespace talvora::editor
