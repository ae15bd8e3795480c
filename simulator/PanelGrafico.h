#pragma once

#include <QWidget>

#include <cstdint>

namespace talvora {

class TNSEE_PDR;

// The graphic area: the parent of the engine's view, which it keeps filling the area.
class PanelGrafico : public QWidget {
    Q_OBJECT
public:
    PanelGrafico(TNSEE_PDR& motor, QWidget* parent);

    // The engine's view shown here; -1 for none.
    void FijarVista(std::intptr_t vista);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void ajustar();

    TNSEE_PDR& motor_;
    std::intptr_t vista_ = -1;
};

} // namespace talvora
