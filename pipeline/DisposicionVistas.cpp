/*
 * Counts the views for a job and splits a drawing area among them.
 */
#include "DisposicionVistas.h"

#include <algorithm>

namespace talvora {

int VistasCreadas(bool torno) { return torno ? 2 : 4; }

// For example, a stored count of 3 with 2 views created gives 1.
int VistasMostradas(int guardadas, int creadas) { return guardadas >= 1 && guardadas <= creadas ? guardadas : 1; }

std::vector<RectanguloVista> DisponerVistas(int cuantas, int ancho, int alto)
{
    ancho = std::max(ancho, 0);
    alto = std::max(alto, 0);
    // For example, a width of 801 gives 400 on the left and 401 on the right.
    const int izquierda = ancho / 2, derecha = ancho - ancho / 2;
    const int arriba = alto / 2, abajo = alto - alto / 2;
    switch (cuantas) {
    case 2: return {{0, 0, izquierda, alto}, {izquierda, 0, derecha, alto}};
    case 3: return {{0, 0, izquierda, alto}, {izquierda, 0, derecha, arriba}, {izquierda, arriba, derecha, abajo}};
    case 4:
        return {{0, 0, izquierda, arriba},
                {izquierda, 0, derecha, arriba},
                {0, arriba, izquierda, abajo},
                {izquierda, arriba, derecha, abajo}};
    // Any other count, including 0 or a negative number, gives one view filling the area.
    default: return {{0, 0, ancho, alto}};
    }
}

} // namespace talvora
