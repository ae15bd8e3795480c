#pragma once

// Scalar helpers with explicit tolerances, shared by the plane geometry.
namespace talvora::geometria {

inline constexpr double TOL_LONGITUD = 1.41421356237; // 0.0001 mm units
inline constexpr double TOL_FINA = 0.0001;
inline constexpr double TOL_ANGULO = 0.0001745329252; // 0.01 degree
inline constexpr double PI = 3.14159265358979323846;

int test_cero(double v, double tol);
int mayor_igual(double a, double b, double tol);
int menor_igual(double a, double b, double tol);
// Real roots of a*x^2 + b*x + c = 0; 0 when there are none (both set to -b/2a).
int segundo_grado(double a, double b, double c, double& x1, double& x2);
double angulo_intervalo_0_PI(double t);
double angulo_intervalo_0_2PI(double t);

} // namespace talvora::geometria
