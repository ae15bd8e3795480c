#pragma once

#include "pipeline/ProyeccionTrayectoria.h"
#include "pipeline/SeguimientoEstado.h"

#include <QColor>
#include <QImage>
#include <QWidget>

#include <optional>
#include <vector>

namespace talvora {

// The path overlay of a view: a transparent picture over the engine's, on which the points of the real
// and the theoretical path are joined in their colours as they arrive. Rapid moves are dashed.
class CapaTrayectorias : public QWidget {
    Q_OBJECT
public:
    explicit CapaTrayectorias(QWidget* parent);

    // Starts again on a picture of the widget's size drawn with `proyeccion`.
    void Reiniciar(const ProyeccionTrayectoria& proyeccion);
    // Draws the points of path `camino` (0 theoretical, 1 real) from the first one not drawn yet.
    void Dibujar(int camino, const std::vector<PuntoTrayectoria>& puntos, const QColor& color);
    // Fewer points than drawn: the job went back to its start and the overlay must start again.
    bool Retrocedio(int camino, size_t puntos) const;
    // The program line of the drawn point nearest to `pixel`, within a few pixels.
    std::optional<int> LineaEn(const QPoint& pixel) const;

    const QImage& imagen() const { return imagen_; }
    const std::optional<ProyeccionTrayectoria>& proyeccion() const { return proyeccion_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Dibujado {
        std::vector<QPointF> pixeles;
        std::vector<int> lineas;
    };

    QImage imagen_;
    std::optional<ProyeccionTrayectoria> proyeccion_;
    Dibujado caminos_[2];
};

} // namespace talvora
