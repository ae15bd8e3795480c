#pragma once

#include <utility>

namespace talvora {

enum class Plano { XY, XZ, YZ, Libre };

// The angle in [0, 360).
double NormalizarAngulo(double grados);
// The angles {psi, fita} of a plane; XZ looks at a lathe from the front (psi 0), at a mill from the
// front as well, which there is psi -90.
std::pair<double, double> AngulosPlano(Plano plano, bool torno);
// Whether a view shows the plane: its angles are the plane's and its last free orientation is not.
// A lathe job only knows XZ. Libre: in none of the planes it knows.
bool EnPlano(Plano plano, double psi, double fita, double psi3D, double fita3D, bool torno);

} // namespace talvora
