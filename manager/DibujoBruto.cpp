/*
 * Draws a box or cylinder stock inside the machine volume, with a vise or chuck when a fixture is
 * set, the tool marker, and dimensions when asked. The same point lists for the stock and for each
 * fixture solid feed both the projection fit (Puntos) and the painting. Fixtures behind the stock
 * are painted before it and those in front after it. The painting reads the cylinder's points as
 * two end circles of 12 points each, first face first.
 */
#include "DibujoBruto.h"

#include "common/NumberFormat.h"

#include <QPainter>

#include <cmath>
#include <numbers>

namespace talvora::gestor {

namespace {

const QColor kFijacionLineas(0x40, 0x40, 0x40);
const QColor kFijacionRelleno(0xC8, 0xC8, 0xC8);

// Moves a point along one axis. For example, (1,2,3), EjeY and 5 give (1,7,3).
Punto3D sobreEje(const Punto3D& origen, TEje eje, double distancia)
{
    Punto3D p = origen;
    (eje == TEje::EjeX ? p.x : eje == TEje::EjeY ? p.y : p.z) += distancia;
    return p;
}

QPoint Qt(PuntoPantalla p) { return {p.x, p.y}; }

} // namespace

std::vector<Punto3D> DibujoBruto::PuntosBruto() const
{
    // The box runs from its minimum corner to that corner plus its lengths.
    if (tipo_ == TTipoBruto::CUBO3D) {
        const auto e = EsquinasCaja({cubo_.MinX, cubo_.MinY, cubo_.MinZ},
                                    {cubo_.MinX + cubo_.LongX, cubo_.MinY + cubo_.LongY, cubo_.MinZ + cubo_.LongZ});
        return {e.begin(), e.end()};
    }
    const Punto3D origen{cilindro_.Ox, cilindro_.Oy, cilindro_.Oz};
    const auto a = Circulo(origen, cilindro_.Eje, cilindro_.diametro);
    // The far end circle lies Longitud along the axis; a negative length puts it on the other side
    // of the first face.
    const auto b = Circulo(sobreEje(origen, cilindro_.Eje, cilindro_.Longitud), cilindro_.Eje, cilindro_.diametro);
    std::vector<Punto3D> puntos(a.begin(), a.end());
    puntos.insert(puntos.end(), b.begin(), b.end());
    return puntos;
}

std::vector<std::vector<Punto3D>> DibujoBruto::Fijaciones(bool delante) const
{
    // A fixture of 0 or less draws nothing.
    if (fijacion_ <= 0) return {};
    const std::vector<Punto3D> bruto = PuntosBruto();
    // The bounding box of the stock points sizes the vise jaws.
    Punto3D minimo = bruto.front(), maximo = bruto.front();
    for (const Punto3D& p : bruto) {
        minimo = {std::min(minimo.x, p.x), std::min(minimo.y, p.y), std::min(minimo.z, p.z)};
        maximo = {std::max(maximo.x, p.x), std::max(maximo.y, p.y), std::max(maximo.z, p.z)};
    }
    const double dx = maximo.x - minimo.x, dy = maximo.y - minimo.y, dz = maximo.z - minimo.z;
    if (!torno_) {
        // A vise: one jaw behind the stock and one in front of it, gripping its lower part.
        const double grueso = std::max(1.0, 0.12 * std::max(dx, dy));
        // The front jaw (delante) spans from minimo.y - grueso to minimo.y, and the back one from
        // maximo.y to maximo.y + grueso. Both reach 10% past each X end and rise from the stock's
        // bottom to 60% of its height.
        const double y0 = delante ? minimo.y - grueso : maximo.y, y1 = delante ? minimo.y : maximo.y + grueso;
        const auto e =
            EsquinasCaja({minimo.x - 0.1 * dx, y0, minimo.z}, {maximo.x + 0.1 * dx, y1, minimo.z + 0.6 * dz});
        return {{e.begin(), e.end()}};
    }
    // A chuck behind the stock's first face along the lathe's axis, three jaws gripping it.
    const double d = cilindro_.diametro;
    // The chuck sits at the origin's X slot, which holds the lathe's Z.
    const double x0 = cilindro_.Ox;
    if (!delante) {
        // Behind the stock, the chuck body has diameter 2d and reaches 0.3d back from the first
        // face, given by its two end circles.
        const auto a = Circulo({x0 - 0.3 * d, cilindro_.Oy, cilindro_.Oz}, TEje::EjeX, 2 * d);
        const auto b = Circulo({x0, cilindro_.Oy, cilindro_.Oz}, TEje::EjeX, 2 * d);
        std::vector<Punto3D> cuerpo(a.begin(), a.end());
        cuerpo.insert(cuerpo.end(), b.begin(), b.end());
        return {cuerpo};
    }
    std::vector<std::vector<Punto3D>> garras;
    // Jaws reach radially from the stock surface to 0.85d and are 0.3d wide. For example, d = 20
    // gives radii 10 to 17 and a width of 6.
    const double r0 = d / 2, r1 = d / 2 + 0.35 * d, ancho = 0.3 * d;
    // Jaw length is a quarter of the stock's length, capped at half the diameter. abs covers a
    // negative Longitud. For example, d = 20 and L = 100 give min(25, 10) = 10.
    const double x1 = x0 + std::min(0.25 * std::abs(cilindro_.Longitud), 0.5 * d);
    // Three jaws 120° apart; at 90° the radial direction is the +Z slot.
    for (const double grados : {90.0, 210.0, 330.0}) {
        const double a = grados * std::numbers::pi / 180;
        const double cy = std::cos(a), cz = std::sin(a);
        std::vector<Punto3D> garra;
        // Each jaw is the 8 corners of a box: two X positions, two radii, and two offsets across
        // the radial direction in the Y-Z plane.
        for (const double x : {x0, x1})
            for (const double r : {r0, r1})
                for (const double t : {-ancho / 2, ancho / 2})
                    garra.push_back({x, cilindro_.Oy + r * cy - t * cz, cilindro_.Oz + r * cz + t * cy});
        garras.push_back(garra);
    }
    return garras;
}

std::vector<Punto3D> DibujoBruto::Puntos() const
{
    std::vector<Punto3D> puntos = PuntosBruto();
    if (verEspacio_) {
        const auto e = EsquinasCaja(Espacio().minimo(), Espacio().maximo());
        puntos.insert(puntos.end(), e.begin(), e.end());
    }
    for (const bool delante : {false, true})
        for (const auto& solido : Fijaciones(delante)) puntos.insert(puntos.end(), solido.begin(), solido.end());
    // The tool marker joins the points so the fit keeps it on screen.
    puntos.push_back({hta_.X, hta_.Y, hta_.Z});
    return puntos;
}

void DibujoBruto::PintarContenido(QPainter& p, const ProyeccionPseudo3D& proyeccion) const
{
    // The volume is painted first, so everything else lies over it.
    if (verEspacio_) PintarVolumen(p, proyeccion);
    for (const auto& solido : Fijaciones(false)) PintarSolido(p, proyeccion, solido, kFijacionLineas, kFijacionRelleno);
    if (tipo_ == TTipoBruto::CUBO3D) {
        PintarCaja(p, proyeccion, {cubo_.MinX, cubo_.MinY, cubo_.MinZ},
                   {cubo_.MinX + cubo_.LongX, cubo_.MinY + cubo_.LongY, cubo_.MinZ + cubo_.LongZ}, cubo_.ColorLineas,
                   cubo_.Rellenar ? cubo_.ColorRelleno : QColor(), 1);
    } else {
        const std::vector<Punto3D> puntos = PuntosBruto();
        PintarSolido(p, proyeccion, puntos, cilindro_.ColorLineas,
                     cilindro_.Rellenar ? cilindro_.ColorRelleno : QColor());
        // Both end circles on the outline.
        for (int cara = 0; cara < 2; ++cara) {
            QPolygon circulo;
            for (int i = 0; i < 12; ++i) circulo << Qt(proyeccion(puntos[cara * 12 + i]));
            p.drawPolygon(circulo);
        }
    }
    for (const auto& solido : Fijaciones(true)) PintarSolido(p, proyeccion, solido, kFijacionLineas, kFijacionRelleno);
    // Dimensions are drawn only when the volume is hidden; setting verCotas_ alone is not enough.
    if (verCotas_ && !verEspacio_) PintarCotas(p, proyeccion);
    const PuntoPantalla marca = proyeccion({hta_.X, hta_.Y, hta_.Z});
    Escribir(p, marca, QString(QChar(0x00D7)), hta_.Color);
    // The letter beside the cross, on the side where it fits.
    const int lado = marca.x + 24 > p.device()->width() ? -12 : 12;
    Escribir(p, {marca.x + lado, marca.y}, "T", hta_.Color, 8);
}

void DibujoBruto::PintarCotas(QPainter& p, const ProyeccionPseudo3D& proyeccion) const
{
    const std::vector<Punto3D> bruto = PuntosBruto();
    // The screen centroid of the stock points is used to push each dimension line outward.
    double cx = 0, cy = 0;
    for (const Punto3D& q : bruto) {
        const PuntoPantalla s = proyeccion(q);
        cx += s.x;
        cy += s.y;
    }
    cx /= bruto.size();
    cy /= bruto.size();
    // A dimension line beside the segment a-b, on the side away from the stock, with its value.
    auto cota = [&](const Punto3D& a, const Punto3D& b, const QString& texto) {
        const PuntoPantalla sa = proyeccion(a), sb = proyeccion(b);
        // The normal of the segment on screen. Segments shorter than a pixel have no direction and
        // get no dimension.
        double nx = -(sb.y - sa.y), ny = sb.x - sa.x;
        const double largo = std::hypot(nx, ny);
        if (largo < 1) return;
        nx /= largo;
        ny /= largo;
        const double mx = (sa.x + sb.x) / 2.0, my = (sa.y + sb.y) / 2.0;
        // A normal that points toward the centroid is flipped, so the line falls outside the
        // stock.
        if (nx * (mx - cx) + ny * (my - cy) < 0) {
            nx = -nx;
            ny = -ny;
        }
        // The line is offset 14 pixels, its end ticks run from 0.5 to 1.5 times that offset, and
        // the value is centred at 2.2 times it.
        const QPointF desvio(nx * 14, ny * 14);
        p.setPen(QPen(colorCotas_, 1));
        p.drawLine(QPointF(sa.x, sa.y) + desvio, QPointF(sb.x, sb.y) + desvio);
        p.drawLine(QPointF(sa.x, sa.y) + desvio * 0.5, QPointF(sa.x, sa.y) + desvio * 1.5);
        p.drawLine(QPointF(sb.x, sb.y) + desvio * 0.5, QPointF(sb.x, sb.y) + desvio * 1.5);
        const QPointF centro = QPointF(mx, my) + desvio * 2.2;
        const QFontMetrics medidas(p.font());
        p.drawText(centro - QPointF(medidas.horizontalAdvance(texto) / 2.0, -medidas.ascent() / 2.0), texto);
    };
    auto numero = [](double v) { return QString::fromStdString(formatUpTo(v, 5)); };
    if (tipo_ == TTipoBruto::CUBO3D) {
        const Punto3D a{cubo_.MinX, cubo_.MinY, cubo_.MinZ};
        const Punto3D b{cubo_.MinX + cubo_.LongX, cubo_.MinY + cubo_.LongY, cubo_.MinZ + cubo_.LongZ};
        // X runs along the edge from the minimum corner; Y and Z are measured from the corner
        // (maxX, minY, minZ).
        cota(a, {b.x, a.y, a.z}, numero(cubo_.LongX));
        cota({b.x, a.y, a.z}, {b.x, b.y, a.z}, numero(cubo_.LongY));
        cota({b.x, a.y, a.z}, {b.x, a.y, b.z}, numero(cubo_.LongZ));
        return;
    }
    // The length along the lowest generator, the diameter across the far face.
    const Punto3D origen{cilindro_.Ox, cilindro_.Oy, cilindro_.Oz};
    const double r = cilindro_.diametro / 2;
    // The lowest generator is at -Y for a Z-axis cylinder, otherwise at -Z.
    const Punto3D abajo = cilindro_.Eje == TEje::EjeZ ? Punto3D{origen.x, origen.y - r, origen.z}
                                                      : Punto3D{origen.x, origen.y, origen.z - r};
    cota(abajo, sobreEje(abajo, cilindro_.Eje, cilindro_.Longitud), numero(cilindro_.Longitud));
    const Punto3D fin = sobreEje(origen, cilindro_.Eje, cilindro_.Longitud);
    const Punto3D arriba =
        cilindro_.Eje == TEje::EjeZ ? Punto3D{fin.x, fin.y + r, fin.z} : Punto3D{fin.x, fin.y, fin.z + r};
    const Punto3D debajo =
        cilindro_.Eje == TEje::EjeZ ? Punto3D{fin.x, fin.y - r, fin.z} : Punto3D{fin.x, fin.y, fin.z - r};
    cota(debajo, arriba, QString(QChar(0x00D8)) + numero(cilindro_.diametro));
}

} // namespace talvora::gestor
