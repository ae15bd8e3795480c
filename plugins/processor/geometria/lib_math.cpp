/*
 * Tolerance comparisons, a quadratic solver and angle normalisation used by the plane geometry.
 */
#include "lib_math.h"

#include <cmath>

namespace talvora::geometria {

int test_cero(double v, double tol) { return std::fabs(v) < tol ? 1 : 0; }

int mayor_igual(double a, double b, double tol) { return a > b - tol ? 1 : 0; }

int menor_igual(double a, double b, double tol) { return a < b + tol ? 1 : 0; }

int segundo_grado(double a, double b, double c, double& x1, double& x2)
{
    const double d = b * b - 4.0 * a * c;
    if (d < 0.0) {
        x1 = x2 = -b / (2.0 * a);
        return 0;
    }
    // The numerically stable form: never subtract two nearly equal numbers.
    const double s = std::sqrt(d);
    // Example: x^2 - 3x + 2 gives d = 1, q = 2, so x1 = 2 and x2 = c / q = 1.
    const double q = b < 0.0 ? (-b + s) / 2.0 : (-b - s) / 2.0;
    x1 = q / a;
    x2 = c / q;
    return 1;
}

namespace {
double normalizar(double t, double periodo)
{
    // Non-finite angles become 0; fmod keeps t's sign, so negative angles are shifted by one
    // period, and values within TOL_ANGULO of either end snap to 0.
    if (!std::isfinite(t)) return 0.0;
    t = std::fmod(t, periodo);
    if (t < 0.0) t += periodo;
    if (t < TOL_ANGULO || t > periodo - TOL_ANGULO) return 0.0;
    return t;
}
} // namespace

double angulo_intervalo_0_PI(double t) { return normalizar(t, PI); }

double angulo_intervalo_0_2PI(double t) { return normalizar(t, 2.0 * PI); }

} // namespace talvora::geometria
