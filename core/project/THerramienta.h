#pragma once

#include "ContornoHerramienta.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace talvora {

// One key=value token of a tool line, as it stood (a piece without "=" has an empty value and no "=").
struct TokenHerramienta {
    std::string clave;
    std::string valor;
    bool conIgual = true;
    std::string texto() const { return conIgual ? clave + "=" + valor : clave; }
};
using TokensHerramienta = std::vector<TokenHerramienta>;

// How a tool line is read and written: the decimal separator in force, the keys whose value was not a number.
struct FormatoHerramienta {
    char separador = '.';
    std::string Real(double valor) const;
    bool LeerReal(const TokenHerramienta& token, double& valor, std::vector<std::string>& errores) const;
    bool LeerEntero(const TokenHerramienta& token, int& valor, std::vector<std::string>& errores) const;
};

// The values of a cutting part a key stands for; the derived ones are written and never read back.
enum class CampoHta {
    Ancho,    // width or diameter
    Largo,    // length or side
    CorrD,    // corrector diameter / X offset
    CorrL,    // corrector length / Z offset
    DesgR,    // wear
    DesgL,    // wear
    Esquina,  // corner value
    CodForma, // shape code
    Alpha,    //
    Orient,   // the insert angle as entered
    ICDerivado,
    OrientDerivada,
    PPnt, // the fixed reference point
};
struct ClaveHta {
    const char* clave;
    CampoHta campo;
};

// The cutting part of a tool: a lathe insert or a milling cutter.
class THerramienta {
public:
    explicit THerramienta(std::function<void()> avisar = {}) : avisar_(std::move(avisar)) {}
    virtual ~THerramienta() = default;
    THerramienta(const THerramienta&) = delete;
    THerramienta& operator=(const THerramienta&) = delete;

    virtual void ConstruirContorno() = 0;
    // Takes the values of the keys this part knows; a later duplicate overrides an earlier one.
    virtual void Leer(const TokensHerramienta& tokens, const FormatoHerramienta& formato,
                      std::vector<std::string>& errores);
    virtual std::string Escribir(const FormatoHerramienta& formato) const;

    virtual const char* Tipo() const = 0; // the `Type` value
    virtual bool EsTorno() const = 0;
    // The keys written after `Type` and `Part_number` (and `NTGNAME` for inserts), in order.
    virtual const std::vector<ClaveHta>& Claves() const = 0;
    virtual double ICDerivado() const { return 0; }
    virtual double OrientDerivada() const { return 0; }

    double Valor(CampoHta campo) const;
    // Stores a value only when it differs, then asks for a repaint.
    void PonerValor(CampoHta campo, double valor);
    void PonerRotacion(bool valor);
    void PonerColor(int valor);

    bool mostrada = false;
    int colorPluma = 0;
    int colorRelleno = 0x808080;
    int color = 0;
    double ancho = 0, largo = 0, corrD = 0, corrL = 0, desgR = 0, desgL = 0, esquina = 0;
    int codForma = 0;
    double alpha = 0;
    double orient = 0;
    int dientes = 0;
    int material = 0;
    bool rotacion = false;
    Contorno contorno;

protected:
    void avisar() const
    {
        if (avisar_) avisar_();
    }

private:
    std::function<void()> avisar_;
};

// The cutting part for a `Type` value; nullptr when the value names none.
std::unique_ptr<THerramienta> CrearHerramienta(std::string_view tipo, std::function<void()> avisar = {});

} // namespace talvora
