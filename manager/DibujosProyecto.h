#pragma once

#include "TBruTorno.h"
#include "TBrutoFresa.h"
#include "TMaqTorno.h"
#include "TMaquinaFresa.h"
#include "ValoresBruto.h"
#include "ValoresMaquina.h"

namespace talvora::gestor {

// The stock pictures as the stock page shows them: maroon stock and volume lines, dimensions on.
void PrepararBruto(TBrutoFresa& dibujo);
void PrepararBruto(TBruTorno& dibujo);

// The pictures fed from the machine and stock pages' values, with the decimal separator handed over. A
// value that does not parse leaves its part of the picture as it was.

// The travel limits as the volume, the reference zero and the PREF with their show switches.
void MostrarMaquina(TMaquinaFresa& dibujo, const ValoresMaquina& maquina, char separador = '.');
void MostrarMaquina(TMaqTorno& dibujo, const ValoresMaquina& maquina, char separador = '.');

// The stock in the machine's volume, the tool change position as the marker. A box is placed at its
// edits less the PREF `pref`; a cylinder at its origin edits along the axis of its shape code.
void MostrarBruto(TBrutoFresa& dibujo, const ValoresBruto& bruto, const ValoresMaquina& maquina,
                  const std::array<std::string, 3>& pref, char separador = '.');
// The lathe's stock along the lathe's Z from its Z minimum, with the outer diameter.
void MostrarBruto(TBruTorno& dibujo, const ValoresBruto& bruto, const ValoresMaquina& maquina, char separador = '.');

} // namespace talvora::gestor
