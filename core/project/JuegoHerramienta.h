#pragma once

#include "THerramienta.h"
#include "TMango.h"
#include "TPorta.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace talvora {

enum class TTipo { TipoTorno = 0, TipoFresa = 1 };

// One outline as it is drawn: in tool units, turned and stacked, with its colours.
struct FiguraHerramienta {
    Contorno puntos;
    int colorPluma = 0;
    int colorRelleno = 0;
};

// A tool set: the cutting part, shank and holder with the tool's identity, orientation and colour, and
// its tool line. The drawing control shows one; the manager's pages edit it.
class JuegoHerramienta {
public:
    // `cambiado` is called whenever a value that shows in the drawing changes.
    explicit JuegoHerramienta(std::function<void()> cambiado = {});

    // The tool line for `nombre` (blanks already "^"): remembered in `STP` and returned; empty without a
    // cutting part. Tokens of the line last read that the set does not understand go back where they stood.
    std::string EscribirLinea(const std::string& nombre);
    // Replaces the three parts with those the line names. Returns the keys whose value was not a number
    // (their defaults stay; every other value is read).
    std::vector<std::string> LeerLinea(const std::string& linea);

    // The outlines in drawing order (holder, shank or insert, cutting part), only those shown.
    std::vector<FiguraHerramienta> Figuras() const;

    std::string Tool;
    std::string Descripcion; // with blanks; stored with "^"
    int Cuadrante = 1;
    TTipo Tipo = TTipo::TipoFresa;
    std::string STP;
    int NumHta = 0;
    int Corrector = 0;
    FormatoHerramienta formato;

    std::unique_ptr<THerramienta> herramienta;
    std::unique_ptr<TMango> mango;
    std::unique_ptr<TPorta> porta;

private:
    void avisar() const
    {
        if (cambiado_) cambiado_();
    }

    std::function<void()> cambiado_;
    TokensHerramienta leidos_; // the last line read, for the tokens carried over
};

// The tokens of a tool line up to the first double blank; each piece split at its first "=".
TokensHerramienta TrocearLineaHerramienta(const std::string& linea);

} // namespace talvora
