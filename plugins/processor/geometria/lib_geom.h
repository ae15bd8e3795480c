#pragma once

#include "lib_math.h"

// Plane geometry in double precision on the processor's integer units.
namespace talvora::geometria {

struct punto {
    double abcisa = 0.0;
    double ordenada = 0.0;
};

struct vector {
    double comp_abcisa = 0.0;
    double comp_ordenada = 0.0;
};

// a*x + b*y + c = 0; built from two points (a, b) is the unit normal to the
// right of the direction of travel and angulo the direction in [0, 2pi).
struct recta {
    double a = 0.0;
    double b = 0.0;
    double c = 0.0;
    double angulo = 0.0;
};

struct circulo {
    punto centro;
    double radio = 0.0; // only its absolute value counts
};

double producto_escalar(const vector& u, const vector& v);
double producto_vectorial(const vector& u, const vector& v);
double distancia_punto_punto(const punto& p, const punto& q);
double distancia_punto_recta(const punto& p, const recta& r);
int puntos_iguales(const punto& p, const punto& q, double tol);
int rectas_paralelas(const recta& r, const recta& s, double tol);
int circulos_iguales(const circulo& c, const circulo& d, double tol);
double angulo_puntos(const punto& p, const punto& q);
void punto_en_polares(const punto& p, double r, double t, punto& out);
void calcular_recta(const punto& p, const punto& q, recta& out);
void calcular_recta_paralela(double d, const recta& r, recta& out);
void calcular_recta_perpendicular(const recta& r, const punto& p, recta& out);
void calcular_circulo_concentrico(double d, const circulo& c, circulo& out);
int inters_recta_recta(const recta& r, const recta& s, punto& out);
int inters_recta_circulo(const recta& r, const circulo& c, punto out[2]);
int inters_circulo_circulo(const circulo& c, const circulo& d, punto out[2]);

} // namespace talvora::geometria
