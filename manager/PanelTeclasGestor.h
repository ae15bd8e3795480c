#pragma once

#include "TeclasGestor.h"

#include <QWidget>

#include <array>

class QAction;
class QPushButton;

namespace talvora::gestor {

// The soft-key panel of entry modes 1 and 2, standing for a control's keyboard: nine buttons at the
// places of the screen's resolution, each running its key's command of `ventana` and following its
// enabled state, and the keys ESC and F1 to F8 pressing them.
class PanelTeclasGestor : public QWidget {
    Q_OBJECT
public:
    PanelTeclasGestor(QWidget* ventana, int puntosPorPulgada, QWidget* parent);
    // Sets the buttons' enabled states again after the permissions: a key follows its command and its
    // own permission; a key without a command stays off.
    void Refrescar();

private:
    std::array<QPushButton*, kTeclasGestor> botones_{};
    std::array<QAction*, kTeclasGestor> acciones_{};
};

} // namespace talvora::gestor
