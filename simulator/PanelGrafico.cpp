#include "PanelGrafico.h"

#include "pipeline/TNSEE_PDR.h"

namespace talvora {

PanelGrafico::PanelGrafico(TNSEE_PDR& motor, QWidget* parent) : QWidget(parent), motor_(motor)
{
    setObjectName("PanelGrafico");
    setMinimumSize(200, 150);
    setAutoFillBackground(true);
}

void PanelGrafico::FijarVista(std::intptr_t vista)
{
    vista_ = vista;
    ajustar();
}

void PanelGrafico::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    ajustar();
}

void PanelGrafico::ajustar()
{
    if (vista_ < 0) return;
    motor_.RedimensionarVista(vista_, 0, 0, width(), height());
}

} // namespace talvora
