#pragma once

#include "DibujoBruto.h"

namespace talvora::gestor {

// The mill's stock, a box or a cylinder along X, Y or Z, in the mill's volume.
class TBrutoFresa : public DibujoBruto {
public:
    explicit TBrutoFresa(QWidget* parent = nullptr) : DibujoBruto({"x", "y", "z"}, false, parent) {}

    void setTipoBruto(TTipoBruto tipo) { Cambiar(tipo_, tipo); }
    const TCubo& Cubo() const { return cubo_; }
    void setCubo(const TCubo& cubo) { Cambiar(cubo_, cubo); }
};

} // namespace talvora::gestor
