#pragma once

#include "DibujoMaquina.h"

namespace talvora::gestor {

// The lathe's working volume with its reference points: the lathe's Z runs across the picture where the
// mill's X runs, its X upwards. Points are given in the lathe's order z, y, x.
class TMaqTorno : public DibujoMaquina {
public:
    explicit TMaqTorno(QWidget* parent = nullptr) : DibujoMaquina({"z", "y", "x"}, parent) {}

    void setPuntoREF(double z, double y, double x) { Cambiar(ref_, Punto3D{z, y, x}); }
    void setPuntoPREF(double z, double y, double x) { Cambiar(pref_, Punto3D{z, y, x}); }
};

} // namespace talvora::gestor
