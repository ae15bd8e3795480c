#pragma once

#include <array>
#include <vector>

namespace talvora::gestor {

enum class TPerspectiva { Isometrica, Cavaglieri };

// A point of the machine in the mill's axes: X to the right, Y away from the viewer, Z up.
struct Punto3D {
    double x = 0, y = 0, z = 0;
    bool operator==(const Punto3D&) const = default;
};

struct PuntoPantalla {
    int x = 0, y = 0;
};

// The pictures' pseudo-3D view, seen from the front, the right and above: fitted into a control of the
// given size with a 25-pixel margin overall and centred in it.
class ProyeccionPseudo3D {
public:
    ProyeccionPseudo3D(TPerspectiva perspectiva, const std::vector<Punto3D>& puntos, int ancho, int alto);

    PuntoPantalla operator()(const Punto3D& p) const;
    // Pixels per machine unit.
    double escala() const { return escala_; }

private:
    // The view before fitting: screen x to the right, y up.
    std::array<double, 2> plano(const Punto3D& p) const;

    TPerspectiva perspectiva_;
    double escala_ = 1;
    double desplazamientoX_ = 0, desplazamientoY_ = 0;
};

// One edge of a box; the edges at the corner hidden from the viewer (X minimum, Y maximum, Z minimum) are
// drawn dotted.
struct Arista {
    Punto3D a, b;
    bool oculta = false;
};
std::array<Arista, 12> AristasCaja(const Punto3D& minimo, const Punto3D& maximo);
// The faces the viewer sees (X maximum, Y minimum, Z maximum), four corners each.
std::array<std::array<Punto3D, 4>, 3> CarasVisibles(const Punto3D& minimo, const Punto3D& maximo);
// The eight corners.
std::array<Punto3D, 8> EsquinasCaja(const Punto3D& minimo, const Punto3D& maximo);

enum class TEje { EjeX, EjeY, EjeZ };
// A circle of twelve points, one every 30 degrees, around `centro` across the axis `eje`.
std::array<Punto3D, 12> Circulo(const Punto3D& centro, TEje eje, double diametro);

} // namespace talvora::gestor
