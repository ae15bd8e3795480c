#pragma once

#include "DibujoBruto.h"

namespace talvora::gestor {

// The lathe's stock: a cylinder along the lathe's Z, in the lathe's volume, held in the chuck.
class TBruTorno : public DibujoBruto {
public:
    explicit TBruTorno(QWidget* parent = nullptr) : DibujoBruto({"z", "y", "x"}, true, parent)
    {
        tipo_ = TTipoBruto::CILINDRO3D;
        TCilindro c;
        c.Eje = TEje::EjeX;
        setCilindro(c);
    }
};

} // namespace talvora::gestor
