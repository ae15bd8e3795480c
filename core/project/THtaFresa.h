/*
 * Declares the milling cutters: a common base that reports every cutter as not a lathe tool, and
 * nine concrete cutters that each give their type keyword, build their outline in
 * ConstruirContorno and hand out their own key table from Claves. CrearHtaFresa turns a type
 * keyword into a new cutter of the matching class. The contorno functions build the bare cutter
 * outlines that the holders of the same name also use.
 */
#pragma once

#include "THerramienta.h"

namespace talvora {

// Milling cutters: X across the diameter `ancho` centred on 0, Y up the axis from the tip; `largo` is
// the cutting length. Angles are included angles, as the engine tool file reads them: the flank stands
// (180 - alpha) / 2 above the horizontal.
class THtaFresa : public THerramienta {
public:
    using THerramienta::THerramienta;
    // Every class below inherits this, so each cutter answers false without overriding it.
    bool EsTorno() const override { return false; }
};

class THtaPlana : public THtaFresa {
public:
    // The notification callback defaults to an empty std::function, so a cutter can be built
    // without one; the same holds for every constructor below.
    explicit THtaPlana(std::function<void()> avisar = {});
    const char* Tipo() const override { return "FLAT"; }
    void ConstruirContorno() override;
    const std::vector<ClaveHta>& Claves() const override;
};

class THtaBola : public THtaFresa {
public:
    explicit THtaBola(std::function<void()> avisar = {});
    const char* Tipo() const override { return "BALL"; }
    void ConstruirContorno() override;
    const std::vector<ClaveHta>& Claves() const override;
};

class THtaBull : public THtaFresa {
public:
    explicit THtaBull(std::function<void()> avisar = {});
    const char* Tipo() const override { return "BULL"; }
    void ConstruirContorno() override;
    const std::vector<ClaveHta>& Claves() const override;
};

class THtaTaladro : public THtaFresa {
public:
    explicit THtaTaladro(std::function<void()> avisar = {});
    const char* Tipo() const override { return "DRILL"; }
    void ConstruirContorno() override;
    const std::vector<ClaveHta>& Claves() const override;
};

class THtaRadio : public THtaFresa {
public:
    explicit THtaRadio(std::function<void()> avisar = {});
    const char* Tipo() const override { return "RADIUS"; }
    void ConstruirContorno() override;
    const std::vector<ClaveHta>& Claves() const override;
};

class THtaEsfera : public THtaFresa {
public:
    explicit THtaEsfera(std::function<void()> avisar = {});
    const char* Tipo() const override { return "SPHERE"; }
    void ConstruirContorno() override;
    const std::vector<ClaveHta>& Claves() const override;
};

class THtaChamfer : public THtaFresa {
public:
    explicit THtaChamfer(std::function<void()> avisar = {});
    const char* Tipo() const override { return "CHAMFER"; }
    void ConstruirContorno() override;
    const std::vector<ClaveHta>& Claves() const override;
};

class THtaColaMilano : public THtaFresa {
public:
    explicit THtaColaMilano(std::function<void()> avisar = {});
    const char* Tipo() const override { return "DOVE"; }
    void ConstruirContorno() override;
    const std::vector<ClaveHta>& Claves() const override;
};

class THtaTaperedBall : public THtaFresa {
public:
    explicit THtaTaperedBall(std::function<void()> avisar = {});
    const char* Tipo() const override { return "TAPPER_BALL"; }
    void ConstruirContorno() override;
    const std::vector<ClaveHta>& Claves() const override;
};

// Takes the keyword as a string_view and hands ownership of the new cutter to the caller through
// the unique_ptr.
std::unique_ptr<THerramienta> CrearHtaFresa(std::string_view tipo, std::function<void()> avisar);

namespace contorno {
// Cutter outlines shared with the milling holders of the same name.
Contorno Plana(double diametro, double alto);
Contorno Bola(double diametro, double alto);
Contorno Bull(double diametro, double alto, double esquina);
Contorno Chamfer(double diametro, double alto, double punta, double angulo);
} // namespace contorno

} // namespace talvora
