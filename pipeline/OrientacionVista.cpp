/*
 * Decides whether a view's psi and fita angles match one of the standard planes, comparing angles
 * once they are normalised to [0, 360).
 */
#include "OrientacionVista.h"

#include <cmath>

namespace talvora {

namespace {

bool iguales(double a, double b)
{
    // Angles are compared within 0.0001 after normalising, so -90 and 270 match.
    return std::abs(std::abs(NormalizarAngulo(a)) - std::abs(NormalizarAngulo(b))) < 0.0001;
}

bool mismosAngulos(double psi, double fita, std::pair<double, double> plano)
{
    return iguales(psi, plano.first) && iguales(fita, plano.second);
}

} // namespace

double NormalizarAngulo(double grados)
{
    double a = std::fmod(grados, 360.0);
    if (a < 0) a += 360.0;
    // Adding 360 to a tiny negative remainder can round to exactly 360, which becomes 0; -30 gives
    // 330 and 720 gives 0.
    return a >= 360.0 ? 0.0 : a;
}

std::pair<double, double> AngulosPlano(Plano plano, bool torno)
{
    switch (plano) {
    case Plano::XY: return {-90, 0};
    case Plano::XZ: return {torno ? 0 : -90, 90};
    case Plano::YZ: return {0, 90};
    case Plano::Libre: break;
    }
    return {0, 0};
}

bool EnPlano(Plano plano, double psi, double fita, double psi3D, double fita3D, bool torno)
{
    if (plano == Plano::Libre) {
        for (Plano p : {Plano::XY, Plano::XZ, Plano::YZ})
            if (EnPlano(p, psi, fita, psi3D, fita3D, torno)) return false;
        return true;
    }
    if (torno && plano != Plano::XZ) return false;
    const auto angulos = AngulosPlano(plano, torno);
    // The view must sit at the plane's angles while its saved free orientation does not: psi -90
    // and fita 0 with psi3D 0 counts as XY.
    return mismosAngulos(psi, fita, angulos) && !mismosAngulos(psi3D, fita3D, angulos);
}

} // namespace talvora
