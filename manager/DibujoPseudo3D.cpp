/*
 * Base widget for the pseudo-3D views. A subclass supplies its points and paints its content
 * through a projection built from those points plus the axis vectors; this class adds helpers for
 * boxes, convex solids, labels and axis arrows. Pintar serves both the paint event and off-screen
 * images.
 */
#include "DibujoPseudo3D.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

#include <algorithm>
#include <cmath>

namespace talvora::gestor {

namespace {

QPoint Qt(PuntoPantalla p) { return {p.x, p.y}; }

QPolygon Poligono(const std::vector<PuntoPantalla>& puntos)
{
    QPolygon poligono;
    for (const PuntoPantalla& p : puntos) poligono << Qt(p);
    return poligono;
}

} // namespace

// Lathe volumes store the lathe's Z in the X slots and its X in the Z slots.
TEspacio EspacioTorno(double minZ, double minY, double minX, double maxZ, double maxY, double maxX)
{
    TEspacio e;
    e.MinX = minZ;
    e.MinY = minY;
    e.MinZ = minX;
    e.MaxX = maxZ;
    e.MaxY = maxY;
    e.MaxZ = maxX;
    return e;
}

// Convex hull by monotone chain. Points are sorted by x then y, and lower and upper chains drop
// every turn that is not counter-clockwise, which also drops collinear points. Fewer than three
// points come back sorted.
std::vector<PuntoPantalla> Contorno(std::vector<PuntoPantalla> puntos)
{
    std::sort(puntos.begin(), puntos.end(),
              [](PuntoPantalla a, PuntoPantalla b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (puntos.size() < 3) return puntos;
    auto giro = [](PuntoPantalla o, PuntoPantalla a, PuntoPantalla b) {
        // The cross product is taken in long long so large pixel coordinates do not overflow int.
        return static_cast<long long>(a.x - o.x) * (b.y - o.y) - static_cast<long long>(a.y - o.y) * (b.x - o.x);
    };
    std::vector<PuntoPantalla> contorno(2 * puntos.size());
    size_t k = 0;
    for (size_t i = 0; i < puntos.size(); ++i) {
        while (k >= 2 && giro(contorno[k - 2], contorno[k - 1], puntos[i]) <= 0) --k;
        contorno[k++] = puntos[i];
    }
    for (size_t i = puntos.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && giro(contorno[k - 2], contorno[k - 1], puntos[i - 1]) <= 0) --k;
        contorno[k++] = puntos[i - 1];
    }
    // The last point repeats the first, so it is cut.
    contorno.resize(k - 1);
    return contorno;
}

DibujoPseudo3D::DibujoPseudo3D(std::array<const char*, 3> ejes, double largoVector, QWidget* parent)
    : QWidget(parent), ejes_(ejes), largoVector_(largoVector)
{
    setMinimumSize(120, 90);
}

ProyeccionPseudo3D DibujoPseudo3D::Proyeccion(const QSize& tamano) const
{
    std::vector<Punto3D> puntos = Puntos();
    // The origin and the three vector tips are added so the axis arrows also fit the view.
    puntos.insert(puntos.end(), {Punto3D{}, {largoVector_, 0, 0}, {0, largoVector_, 0}, {0, 0, largoVector_}});
    return ProyeccionPseudo3D(perspectiva_, puntos, tamano.width(), tamano.height());
}

PuntoPantalla DibujoPseudo3D::Pantalla(const Punto3D& punto, const QSize& tamano) const
{
    return Proyeccion(tamano)(punto);
}

QImage DibujoPseudo3D::Imagen(const QSize& tamano) const
{
    QImage imagen(tamano, QImage::Format_RGB32);
    QPainter p(&imagen);
    Pintar(p, tamano);
    return imagen;
}

void DibujoPseudo3D::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    Pintar(p, size());
}

void DibujoPseudo3D::Pintar(QPainter& p, const QSize& tamano) const
{
    p.fillRect(QRect(QPoint(), tamano), Qt::white);
    p.setRenderHint(QPainter::Antialiasing, false);
    const ProyeccionPseudo3D proyeccion = Proyeccion(tamano);
    PintarContenido(p, proyeccion);
    if (verVector_) PintarVectores(p, proyeccion);
}

void DibujoPseudo3D::PintarVolumen(QPainter& p, const ProyeccionPseudo3D& proyeccion) const
{
    const TEspacio& e = espacio_;
    // A box with zero or negative extent on any axis is outlined only, never filled.
    const bool lleno = e.EspacioSolido && e.MaxX > e.MinX && e.MaxY > e.MinY && e.MaxZ > e.MinZ;
    PintarCaja(p, proyeccion, e.minimo(), e.maximo(), e.ColorLineas, lleno ? e.ColorEspacio : QColor(), 2);
}

void DibujoPseudo3D::PintarCaja(QPainter& p, const ProyeccionPseudo3D& proyeccion, const Punto3D& minimo,
                                const Punto3D& maximo, const QColor& lineas, const QColor& relleno, int grosor)
{
    // An invalid colour means no fill. Faces are filled before the edges so the edges stay on top.
    if (relleno.isValid()) {
        p.setPen(Qt::NoPen);
        p.setBrush(relleno);
        for (const auto& cara : CarasVisibles(minimo, maximo)) {
            std::vector<PuntoPantalla> puntos;
            for (const Punto3D& q : cara) puntos.push_back(proyeccion(q));
            p.drawPolygon(Poligono(puntos));
        }
    }
    for (const Arista& a : AristasCaja(minimo, maximo)) {
        // Hidden edges are dotted and one pixel wide; visible ones use grosor.
        p.setPen(a.oculta ? QPen(lineas, 1, Qt::DotLine) : QPen(lineas, grosor));
        p.drawLine(Qt(proyeccion(a.a)), Qt(proyeccion(a.b)));
    }
}

void DibujoPseudo3D::PintarSolido(QPainter& p, const ProyeccionPseudo3D& proyeccion, const std::vector<Punto3D>& puntos,
                                  const QColor& lineas, const QColor& relleno)
{
    std::vector<PuntoPantalla> pantalla;
    for (const Punto3D& q : puntos) pantalla.push_back(proyeccion(q));
    p.setPen(QPen(lineas, 1));
    p.setBrush(relleno.isValid() ? QBrush(relleno) : QBrush());
    p.drawPolygon(Poligono(Contorno(pantalla)));
    p.setBrush(Qt::NoBrush);
}

void DibujoPseudo3D::Escribir(QPainter& p, PuntoPantalla punto, const QString& texto, const QColor& color, int mayor)
{
    QFont fuente = p.font();
    fuente.setBold(true);
    // mayor enlarges the font by that many points; 0 keeps its size.
    if (mayor) fuente.setPointSize(fuente.pointSize() + mayor);
    p.setFont(fuente);
    p.setPen(color);
    const QFontMetrics medidas(fuente);
    const QRect caja = medidas.boundingRect(texto);
    // The text is centred horizontally on the point, with its baseline about half an ascent below
    // it.
    p.drawText(punto.x - caja.width() / 2, punto.y + medidas.ascent() / 2 - 1, texto);
    // The painter is left with a default font, not the bold one.
    p.setFont(QFont());
}

void DibujoPseudo3D::PintarVectores(QPainter& p, const ProyeccionPseudo3D& proyeccion) const
{
    const PuntoPantalla origen = proyeccion({});
    const Punto3D puntas[3] = {{largoVector_, 0, 0}, {0, largoVector_, 0}, {0, 0, largoVector_}};
    for (int i = 0; i < 3; ++i) {
        const PuntoPantalla punta = proyeccion(puntas[i]);
        p.setPen(QPen(colorVector_, 1));
        p.drawLine(Qt(origen), Qt(punta));
        const double dx = punta.x - origen.x, dy = punta.y - origen.y;
        const double largo = std::hypot(dx, dy);
        // An axis seen end-on projects to less than a pixel and gets no arrow or label, since it
        // has no screen direction.
        if (largo < 1) continue;
        const double ux = dx / largo, uy = dy / largo;
        // The arrowhead is 8 pixels long and 7 wide, built from the unit direction and its normal.
        const QPointF base(punta.x - 8 * ux, punta.y - 8 * uy);
        const QPointF flecha[3] = {QPointF(punta.x, punta.y), base + QPointF(-uy * 3.5, ux * 3.5),
                                   base + QPointF(uy * 3.5, -ux * 3.5)};
        p.setBrush(colorFlechas_);
        p.setPen(QPen(colorVector_, 1));
        p.drawPolygon(flecha, 3);
        p.setBrush(Qt::NoBrush);
        p.setPen(colorVector_);
        p.drawText(QPointF(punta.x + 6 * ux + 2, punta.y + 6 * uy + 4), ejes_[i]);
    }
}

} // namespace talvora::gestor
