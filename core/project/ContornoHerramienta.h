#pragma once

#include <vector>

namespace talvora {

// A point of a tool outline, in tool units.
struct PuntoContorno {
    double x = 0;
    double y = 0;
};
using Contorno = std::vector<PuntoContorno>;

namespace contorno {

PuntoContorno Direccion(double grados);
// A polygon walked from the origin: the first edge leaves at `rumbo`, each next one turns by its angle.
Contorno Recorrido(double rumbo, const std::vector<double>& giros, const std::vector<double>& largos);
// Every corner i with radios[i] > 0 replaced by chords every 5 degrees of the arc tangent to both edges.
Contorno Redondear(const Contorno& poligono, const std::vector<double>& radios);
// Moves a lathe outline whose sharp tip is at the origin so that its nose circle of radius r touches
// the two axis lines through the origin: the tool point of a rounded insert, as the cuts use it.
Contorno NarizEnPuntoHerramienta(const Contorno& redondeado, PuntoContorno ladoA, PuntoContorno ladoB, double r);
// Points of a circle arc about `centro` from `desde` to `hasta` degrees, every 5 degrees, ends included.
void Arco(Contorno& puntos, PuntoContorno centro, double radio, double desde, double hasta);
// The lathe quadrant turn: 1 (and anything outside 2..8) leaves the point as it is.
PuntoContorno Cuadrante(PuntoContorno p, int cuadrante);

} // namespace contorno

} // namespace talvora
