#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace talvora {

// The rules of the six stop-mode boxes: "none" (box 0) and the engine's modes 1 tool change,
// 2 collision, 3 M00, 4 M01 and 5 step. "None" is checked exactly when no mode is, and cannot be
// unchecked by the user; the window shows the boxes and sends what Pulsar returns to the engine.
class ModosParada {
public:
    static constexpr int Ninguno = 0, CambioHerramienta = 1, Colision = 2, M00 = 3, M01 = 4, PasoAPaso = 5;

    // What the engine must be told: a mode and its new state, or (modo 0) that its "none" mode is
    // to be inverted.
    struct Orden {
        int modo = 0;
        bool activo = false;
        bool operator==(const Orden&) const = default;
    };

    ModosParada() { marcadas_[Ninguno] = true; }

    bool marcada(int casilla) const { return marcadas_.at(static_cast<std::size_t>(casilla)); }
    bool habilitada(int casilla) const { return habilitadas_.at(static_cast<std::size_t>(casilla)); }
    // The step count is edited only while a step mode can be chosen.
    bool pasosHabilitados() const { return !marcadas_[Ninguno]; }
    // The configuration files may disable the M00 and M01 boxes; a disabled box keeps its state.
    void Habilitar(int casilla, bool habilitada) { habilitadas_.at(static_cast<std::size_t>(casilla)) = habilitada; }

    // The user set box `casilla` to `marcada`; returns the orders for the engine, in order.
    std::vector<Orden> Pulsar(int casilla, bool marcada);

private:
    std::array<bool, 6> marcadas_{};
    std::array<bool, 6> habilitadas_{true, true, true, true, true, true};
};

} // namespace talvora
