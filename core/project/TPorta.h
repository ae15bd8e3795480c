#pragma once

#include "THerramienta.h"

namespace talvora {

// The holder of a tool: a bar for a lathe insert, a body above the shank for a milling cutter.
class TPorta {
public:
    virtual ~TPorta() = default;
    virtual void ConstruirContorno() = 0;
    virtual void Leer(const TokensHerramienta& tokens, const FormatoHerramienta& formato,
                      std::vector<std::string>& errores);
    // The tokens after `H_Type`, or of a hidden bar.
    virtual std::string Escribir(const FormatoHerramienta& formato) const;
    virtual const char* Tipo() const = 0; // the `H_Type` value
    virtual bool EsTorno() const { return false; }

    bool mostrado = false;
    int colorPluma = 0;
    int colorRelleno = 0x0080FF;
    double alto = 10, ancho = 5, esquina = 0, angulo = 0, holguraX = 0, holguraZ = 0;
    Contorno contorno;

protected:
    struct Clave {
        const char* clave;
        double TPorta::*campo;
    };
    virtual std::vector<Clave> Claves() const = 0;
};

class TPortaPlana : public TPorta {
public:
    void ConstruirContorno() override;
    const char* Tipo() const override { return "FLAT"; }

protected:
    std::vector<Clave> Claves() const override;
};

class TPortaBola : public TPortaPlana {
public:
    void ConstruirContorno() override;
    const char* Tipo() const override { return "BALL"; }
};

class TPortaBull : public TPorta {
public:
    void ConstruirContorno() override;
    const char* Tipo() const override { return "BULL"; }

protected:
    std::vector<Clave> Claves() const override;
};

class TPortaChamfer : public TPorta {
public:
    TPortaChamfer();
    void ConstruirContorno() override;
    const char* Tipo() const override { return "CHAMFER"; }

protected:
    std::vector<Clave> Claves() const override;
};

// The lathe bar: width, height and end angle, moved off the insert by the two clearances.
class TPortaBarraSimple : public TPorta {
public:
    TPortaBarraSimple();
    void ConstruirContorno() override;
    std::string Escribir(const FormatoHerramienta& formato) const override;
    const char* Tipo() const override { return "SIMPLEBAR"; }
    bool EsTorno() const override { return true; }

protected:
    std::vector<Clave> Claves() const override;
};

// The shown holder for an `H_Type` value ("<NONE>" gives a hidden bar); nullptr when the value names none.
std::unique_ptr<TPorta> CrearPorta(std::string_view tipo);

} // namespace talvora
