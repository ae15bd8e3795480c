#pragma once

#include "project/TGeneral.h"
#include "project/TMaquina.h"

#include <array>
#include <string>

namespace talvora::gestor {

// The machine page's values as the user sees them: the lists by position (-1 nothing chosen), the numbers
// as typed. The travel limits are X, Y, Z minimum then X, Y, Z maximum.
struct ValoresMaquina {
    std::string modelo;                       // machine-model file
    int tipo = -1;                            // machine type list position
    TipoMaquina clase = TipoMaquina::Ninguna; // the kind the chosen type's code gives
    std::string control;                      // chosen control, empty for none
    int unidad = -1;                          // units list position
    std::array<std::string, 6> limites;
    std::array<std::string, 3> cero, pref, cambio; // reference zero, preferred origin, tool change position
    bool verCero = false, verPref = false;
    std::array<std::string, 3> holguras; // clearances in hundredths (start values)
    std::string tiempoCambio;
    int torreta = 0; // 0 front, 1 back
    std::string velocidadMaxima, velocidadMinima, avanceMaximo, avanceG00;
    int giroCabezal = -1, trayectoria = -1, cotaX = -1;
    // Search-for-zero feed, carousel-turn feed, door-open search feed, Z change level, carousel offset,
    // acceleration ramp (mill).
    std::array<std::string, 6> carrusel;

    bool operator==(const ValoresMaquina&) const = default;
};

// The page as loaded from the project; units always show the first entry.
ValoresMaquina ValoresDe(const TMaquina& maquina, const TGeneral& general);
// The page stored into the project, every value in the page's order; the carousel values for a mill only.
void Almacenar(const ValoresMaquina& valores, TMaquina& maquina, TGeneral& general);

// The save rules in their order: the message number of the first rule that fails, 0 when all pass.
int ValidarMaquina(const ValoresMaquina& valores, char separador = '.');

} // namespace talvora::gestor
