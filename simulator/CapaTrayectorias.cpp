/*
 * Draws program paths step by step onto a transparent image that the widget paints over the view.
 * Reiniciar sets the projection and clears the image and both paths. Dibujar then projects only
 * the points beyond those already drawn, joins each to the one before, and keeps each point's
 * pixel and program line so that LineaEn can find the line nearest a pixel. Dibujar does nothing
 * until the first Reiniciar.
 */
#include "CapaTrayectorias.h"

#include <QPainter>

namespace talvora {

namespace {
// LineaEn compares squared distances, so this is squared there.
constexpr double kCercania = 5; // pixels from a point that still name its line
constexpr int kRapido = 0;      // the kind of the points that end rapid moves
} // namespace

CapaTrayectorias::CapaTrayectorias(QWidget* parent) : QWidget(parent)
{
    setObjectName("CapaTrayectorias");
    // The view handles the mouse; the overlay only passes it on.
    setMouseTracking(true);
}

void CapaTrayectorias::Reiniciar(const ProyeccionTrayectoria& proyeccion)
{
    proyeccion_ = proyeccion;
    // A widget with no size still gets a 1x1 image, so the image is not null after a reset.
    imagen_ = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    imagen_.fill(Qt::transparent);
    for (Dibujado& d : caminos_) d = {};
    update();
}

void CapaTrayectorias::Dibujar(int camino, const std::vector<PuntoTrayectoria>& puntos, const QColor& color)
{
    if (!proyeccion_) return;
    Dibujado& d = caminos_[camino];
    // Same or fewer points draw nothing; a shorter list is for the caller to detect with
    // Retrocedio and answer with Reiniciar.
    if (puntos.size() <= d.pixeles.size()) return;
    QPainter pintor(&imagen_);
    QPen continuo(color, 2);
    QPen discontinuo(color, 1, Qt::DashLine);
    for (size_t i = d.pixeles.size(); i < puntos.size(); ++i) {
        const PuntoTrayectoria& p = puntos[i];
        const auto [x, y] = proyeccion_->Proyectar(p.x, p.y, p.z);
        const QPointF pixel(x, y);
        if (!d.pixeles.empty()) {
            // The pen follows the kind of the segment's end point, so a segment ending at a rapid
            // point is dashed.
            pintor.setPen(p.tipo == kRapido ? discontinuo : continuo);
            pintor.drawLine(d.pixeles.back(), pixel);
        }
        // The first point of a path is only recorded, since there is nothing yet to join it to.
        d.pixeles.push_back(pixel);
        d.lineas.push_back(p.linea);
    }
    update();
}

bool CapaTrayectorias::Retrocedio(int camino, size_t puntos) const { return puntos < caminos_[camino].pixeles.size(); }

std::optional<int> CapaTrayectorias::LineaEn(const QPoint& pixel) const
{
    std::optional<int> linea;
    double mejor = kCercania * kCercania;
    for (const Dibujado& d : caminos_)
        for (size_t i = 0; i < d.pixeles.size(); ++i) {
            const QPointF delta = d.pixeles[i] - pixel;
            const double distancia = QPointF::dotProduct(delta, delta);
            if (distancia <= mejor && d.lineas[i] > 0) {
                mejor = distancia;
                linea = d.lineas[i];
            }
        }
    return linea;
}

void CapaTrayectorias::paintEvent(QPaintEvent*)
{
    // Before the first Reiniciar there is no image to paint.
    if (imagen_.isNull()) return;
    QPainter pintor(this);
    pintor.drawImage(0, 0, imagen_);
}

} // namespace talvora
