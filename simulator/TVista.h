#pragma once

#include <QFrame>

namespace talvora {

class TNSEE_PDR;
class TWindowPanel;

// The frame of one view: lowered while the view is the active one, raised otherwise, with the drawing
// surface 2 pixels inside.
class TVista : public QFrame {
    Q_OBJECT
    Q_PROPERTY(bool active READ active WRITE setActive)
public:
    TVista(TNSEE_PDR& motor, int indice, QWidget* parent);

    TWindowPanel* panel() const { return panel_; }
    bool active() const { return activa_; }
    void setActive(bool activa);

private:
    TWindowPanel* panel_;
    bool activa_ = false;
};

} // namespace talvora
