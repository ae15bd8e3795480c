#pragma once

#include "project/JuegoHerramienta.h"
#include "project/VistaHerramienta.h"

#include <QBrush>
#include <QPen>

class QPainter;

namespace talvora {

// How a tool drawing looks besides the tool: frame, background and the axes through the tool point.
struct EstiloDibujo {
    QPen marco{Qt::black};
    QBrush fondo{QColor(0xC0, 0xC0, 0xC0)};
    bool ejes = true;
};

// Paints the tool set into `ancho` by `alto` pixels of any paint device (the control, a report's image):
// background and frame, then each outline filled and outlined with its colours, then the axes.
void DibujarHerramienta(QPainter& pintor, const JuegoHerramienta& juego, const VistaHerramienta& vista, int ancho,
                        int alto, const EstiloDibujo& estilo);

} // namespace talvora
