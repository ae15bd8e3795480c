#pragma once

#include "THerramienta.h"

namespace talvora {

// The shank of a milling tool, between the cutter and the holder.
class TMango {
public:
    virtual ~TMango() = default;
    virtual void ConstruirContorno() = 0;
    virtual std::string Escribir(const FormatoHerramienta& formato) const = 0;
    void Leer(const TokensHerramienta& tokens, const FormatoHerramienta& formato, std::vector<std::string>& errores);

    bool mostrado = false;
    int colorPluma = 0;
    int colorRelleno = 0xFFFF00;
    double diametro = 5;
    double largo = 10;
    Contorno contorno;
};

// The cylindrical shank.
class TMangoPlano : public TMango {
public:
    void ConstruirContorno() override;
    std::string Escribir(const FormatoHerramienta& formato) const override;
};

} // namespace talvora
