#include "ModosParada.h"

namespace talvora {

std::vector<ModosParada::Orden> ModosParada::Pulsar(int casilla, bool marcada)
{
    std::vector<Orden> orders;
    if (casilla < Ninguno || casilla > PasoAPaso || !habilitada(casilla)) return orders;
    if (casilla == Ninguno) {
        if (!marcada) return orders; // "none" is left only by choosing a mode
        // The engine stops at any mode left on, so the modes cleared here are switched off there too.
        for (int mode = CambioHerramienta; mode <= PasoAPaso; ++mode) {
            if (!marcadas_[static_cast<std::size_t>(mode)] || !habilitada(mode)) continue;
            marcadas_[static_cast<std::size_t>(mode)] = false;
            orders.push_back({mode, false});
        }
        marcadas_[Ninguno] = true;
        orders.push_back({Ninguno, true});
        return orders;
    }
    if (marcadas_[static_cast<std::size_t>(casilla)] == marcada) return orders;
    marcadas_[static_cast<std::size_t>(casilla)] = marcada;
    orders.push_back({casilla, marcada});
    bool any = false;
    for (int mode = CambioHerramienta; mode <= PasoAPaso; ++mode)
        any = any || marcadas_[static_cast<std::size_t>(mode)];
    if (any == marcadas_[Ninguno]) {
        marcadas_[Ninguno] = !any;
        if (!any) orders.push_back({Ninguno, true});
    }
    return orders;
}

} // namespace talvora
