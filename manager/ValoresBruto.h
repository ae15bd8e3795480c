#pragma once

#include "project/TBruto.h"
#include "project/TMaquina.h"

#include <array>
#include <string>

namespace talvora::gestor {

// Stock shape codes.
constexpr int CodigoCubo = 50;
constexpr int CodigoCilindroX = 51;
constexpr int CodigoCilindroY = 52;
constexpr int CodigoCilindroZ = 53;

// The stock page's values: the lists by position (-1 nothing chosen) with the codes of the chosen entries,
// and the six dimension edits as typed. For a box they are X, Y, Z minimum then X, Y, Z maximum; for a
// mill cylinder its origin X, Y, Z, its length and its diameter; for a lathe Z minimum, Z maximum, outer
// diameter, bore length and bore diameter.
struct ValoresBruto {
    int forma = -1, codigoForma = -1;
    int fijacion = -1, codigoFijacion = -1;
    std::array<std::string, 6> cotas;
};

ValoresBruto ValoresDe(const TBruto& bruto);
void Almacenar(const ValoresBruto& valores, TBruto& bruto);

// The save rules for the machine kind: the message number of the first rule that fails, 0 when all pass.
int ValidarBruto(const ValoresBruto& valores, TipoMaquina clase, char separador = '.');

} // namespace talvora::gestor
