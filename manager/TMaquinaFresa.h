/*
 * Mill drawing whose reference points are set and read back in x, y, z order; the setters go
 * through the base's Cambiar.
 */
#pragma once

#include "DibujoMaquina.h"

namespace talvora::gestor {

// The mill's working volume with its reference points.
class TMaquinaFresa : public DibujoMaquina {
public:
    explicit TMaquinaFresa(QWidget* parent = nullptr) : DibujoMaquina({"x", "y", "z"}, parent) {}

    void setPuntoREF(double x, double y, double z) { Cambiar(ref_, Punto3D{x, y, z}); }
    void setPuntoPREF(double x, double y, double z) { Cambiar(pref_, Punto3D{x, y, z}); }
    Punto3D PuntoREF() const { return ref_; }
    Punto3D PuntoPREF() const { return pref_; }
};

} // namespace talvora::gestor
