#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace talvora {

// A view's zoom as the engine saves it: opaque bytes given back to restore it.
using EstadoZoom = std::array<std::uint8_t, 64>;

// The two zoom histories of a view: the states before each zoom in, to go back out, and the states
// before each step out. Each operation takes the engine's current state and says what to restore.
// Both histories holding states at once is a fault (message 1010).
class HistorialZoom {
public:
    // Before a zoom to a rectangle. After steps out the rectangle is taken from the picture as it is,
    // and the states before those steps stay for the initial zoom.
    void AntesDeAcercar(const EstadoZoom& actual);
    // Zoom out: the state before the last zoom in, or nothing when the engine must step out by itself.
    [[nodiscard]] std::optional<EstadoZoom> Alejar(const EstadoZoom& actual);
    // The state before the first zoom of either kind (nothing when there was none); empties both.
    [[nodiscard]] std::optional<EstadoZoom> Inicial();

    bool vacio() const { return acercados_.empty() && alejados_.empty(); }

private:
    void comprobar() const;

    std::vector<EstadoZoom> acercados_;
    std::vector<EstadoZoom> alejados_;
};

} // namespace talvora
