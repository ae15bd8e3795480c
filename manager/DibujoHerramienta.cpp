/*
 * Paints a tool set's outlines into a pixel rectangle, mapping contour coordinates through the
 * view, over a background and frame, with optional axes through the view's zero point.
 */
#include "DibujoHerramienta.h"

#include "widgets/ColorEntero.h"

#include <QPainter>
#include <QPolygon>

namespace talvora {

void DibujarHerramienta(QPainter& pintor, const JuegoHerramienta& juego, const VistaHerramienta& vista, int ancho,
                        int alto, const EstiloDibujo& estilo)
{
    // save and restore leave the caller's pen, brush and render hints as they were.
    pintor.save();
    pintor.setRenderHint(QPainter::Antialiasing, false);
    pintor.fillRect(0, 0, ancho, alto, estilo.fondo);
    pintor.setPen(estilo.marco);
    pintor.setBrush(Qt::NoBrush);
    // The frame is drawn one pixel in, so its right and bottom edges stay inside the area.
    pintor.drawRect(0, 0, ancho - 1, alto - 1);
    for (const FiguraHerramienta& figura : juego.Figuras()) {
        QPolygon poligono;
        for (const PuntoContorno& p : figura.puntos)
            poligono << QPoint(vista.PixelX(p.x, ancho), vista.PixelY(p.y, alto));
        pintor.setPen(QPen(ColorDeEntero(figura.colorPluma)));
        pintor.setBrush(ColorDeEntero(figura.colorRelleno));
        pintor.drawPolygon(poligono);
    }
    // The axes are drawn last, so they stay visible over filled outlines.
    if (estilo.ejes) {
        pintor.setPen(QPen(Qt::black));
        const int x0 = vista.PixelX(0, ancho), y0 = vista.PixelY(0, alto);
        pintor.drawLine(0, y0, ancho, y0);
        pintor.drawLine(x0, 0, x0, alto);
    }
    pintor.restore();
}

} // namespace talvora
