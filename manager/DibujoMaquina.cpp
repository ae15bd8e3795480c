/*
 * Draws a machine's volume with its reference and preferred-origin markers.
 */
#include "DibujoMaquina.h"

namespace talvora::gestor {

namespace {
const QString kCruz = QString(QChar(0x00D7));
} // namespace

std::vector<Punto3D> DibujoMaquina::Puntos() const
{
    const auto esquinas = EsquinasCaja(Espacio().minimo(), Espacio().maximo());
    std::vector<Punto3D> puntos(esquinas.begin(), esquinas.end());
    // Both points join the volume corners in the points the projection is built from, whether or
    // not their markers are shown.
    puntos.push_back(ref_);
    puntos.push_back(pref_);
    return puntos;
}

void DibujoMaquina::PintarContenido(QPainter& p, const ProyeccionPseudo3D& proyeccion) const
{
    PintarVolumen(p, proyeccion);
    if (verREF_) Escribir(p, proyeccion(ref_), kCruz + "R", colorREF_);
    if (verPREF_) Escribir(p, proyeccion(pref_), "P" + kCruz, colorPREF_);
}

} // namespace talvora::gestor
