#pragma once

#include <vector>

namespace talvora {

struct RectanguloVista {
    int izquierda = 0, arriba = 0, ancho = 0, alto = 0;
    bool operator==(const RectanguloVista&) const = default;
};

// Views made for a job: four for a mill, two for a lathe.
int VistasCreadas(bool torno);
// Views shown of those made: the stored count, or 1 when it is out of range.
int VistasMostradas(int guardadas, int creadas);
// Where each of `cuantas` views goes in an area of ancho x alto: one fills it; two side by side; three
// with the first on the left and the other two above each other on the right; four in quarters in
// reading order. Halves are rounded down and the other half takes the rest.
std::vector<RectanguloVista> DisponerVistas(int cuantas, int ancho, int alto);

} // namespace talvora
