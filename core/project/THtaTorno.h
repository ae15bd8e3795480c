/*
 * Declares the lathe inserts: a base that reports them as lathe tools, a regular-polygon insert
 * sized by its number of sides with four subclasses fixing 3 to 6 sides, and the diamond, blade,
 * round, thread and drill inserts. Each concrete class names its type keyword. Most also override
 * ICDerivado and OrientDerivada, which supply the IC and Orient values the key tables write
 * alongside the stored fields.
 */
#pragma once

#include "THerramienta.h"

namespace talvora {

// Lathe inserts. The theoretical sharp tip lies at the origin; angles count counter-clockwise from +X.
class THtaInserto : public THerramienta {
public:
    using THerramienta::THerramienta;
    bool EsTorno() const override { return true; }
};

// Regular polygon inserts with side `largo` (`_IC`).
class THtaPoligono : public THtaInserto {
public:
    // lados sets how many equal sides and corners the outline gets, and it divides 180 and 360 in
    // the derived values.
    THtaPoligono(int lados, std::function<void()> avisar);
    void ConstruirContorno() override;
    const std::vector<ClaveHta>& Claves() const override;
    double ICDerivado() const override;
    double OrientDerivada() const override;

private:
    int lados_;
};

class THtaDiamante : public THtaInserto {
public:
    explicit THtaDiamante(std::function<void()> avisar = {});
    const char* Tipo() const override { return "DIAMOND"; }
    void ConstruirContorno() override;
    const std::vector<ClaveHta>& Claves() const override;
    // The diamond reports its side largo directly as its IC.
    double ICDerivado() const override { return largo; }
    // The defaults give 180 - 120 - 35 = 25.
    double OrientDerivada() const override { return 180 - orient - alpha; }
};

class THtaTriangular : public THtaPoligono {
public:
    explicit THtaTriangular(std::function<void()> avisar = {}) : THtaPoligono(3, std::move(avisar)) {}
    const char* Tipo() const override { return "TRIANGLE"; }
};

class THtaCuadrada : public THtaPoligono {
public:
    explicit THtaCuadrada(std::function<void()> avisar = {}) : THtaPoligono(4, std::move(avisar)) {}
    const char* Tipo() const override { return "SQUARE"; }
};

class THtaPentagono : public THtaPoligono {
public:
    explicit THtaPentagono(std::function<void()> avisar = {}) : THtaPoligono(5, std::move(avisar)) {}
    const char* Tipo() const override { return "PENTAGONAL"; }
};

class THtaHexagono : public THtaPoligono {
public:
    explicit THtaHexagono(std::function<void()> avisar = {}) : THtaPoligono(6, std::move(avisar)) {}
    const char* Tipo() const override { return "HEXAGONAL"; }
};

// Full-radius grooving blade of width `ancho` and length `largo`.
class THtaRanurar : public THtaInserto {
public:
    explicit THtaRanurar(std::function<void()> avisar = {});
    const char* Tipo() const override { return "BALL_GROOVE"; }
    void ConstruirContorno() override;
    const std::vector<ClaveHta>& Claves() const override;
    double ICDerivado() const override { return ancho; }
    // The defaults give 90 - 110 = -20; THtaRanurador uses the same rule.
    double OrientDerivada() const override { return 90 - orient; }
};

// Grooving blade of width `ancho`, length `largo` and cutting angle `alpha`.
class THtaRanurador : public THtaInserto {
public:
    explicit THtaRanurador(std::function<void()> avisar = {});
    const char* Tipo() const override { return "GROOVING"; }
    void ConstruirContorno() override;
    const std::vector<ClaveHta>& Claves() const override;
    double ICDerivado() const override { return ancho; }
    double OrientDerivada() const override { return 90 - orient; }
};

// Round insert of diameter `ancho`.
class THtaRedonda : public THtaInserto {
public:
    explicit THtaRedonda(std::function<void()> avisar = {});
    const char* Tipo() const override { return "BUTTON"; }
    void ConstruirContorno() override;
    const std::vector<ClaveHta>& Claves() const override;
    // There is no OrientDerivada override here, and the key table has no orientation keys.
    double ICDerivado() const override { return ancho; }
};

// Threading insert: profile angle `alpha`, depth `largo`.
class THtaRosca : public THtaInserto {
public:
    explicit THtaRosca(std::function<void()> avisar = {});
    const char* Tipo() const override { return "THREAD"; }
    void ConstruirContorno() override;
    const std::vector<ClaveHta>& Claves() const override;
    // Half the profile angle comes off, for example 90 - 55 - 50 = -15 with the defaults.
    double OrientDerivada() const override { return 90 - orient - alpha / 2; }
};

// Drill on the lathe axis: diameter `ancho`, length `largo`, point angle `alpha`.
class THtaTaladroTorno : public THtaInserto {
public:
    explicit THtaTaladroTorno(std::function<void()> avisar = {});
    const char* Tipo() const override { return "LTH-DRILL"; }
    void ConstruirContorno() override;
    // Overrides neither derived value; its key table writes ancho under IC itself.
    const std::vector<ClaveHta>& Claves() const override;
};

// Returns nullptr for a keyword it does not know.
std::unique_ptr<THerramienta> CrearHtaTorno(std::string_view tipo, std::function<void()> avisar);

} // namespace talvora
