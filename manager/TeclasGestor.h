#pragma once

#include <array>

namespace talvora::gestor {

// The soft-key panel of entry modes 1 and 2: nine keys, ESC then F1 to F8.
constexpr int kTeclasGestor = 9;

struct TeclaGestor {
    const char* nombre; // the key as its label shows it
    const char* accion; // the command it runs; null for a key without a function
};

const std::array<TeclaGestor, kTeclasGestor>& TeclasGestor();

// Where the keys sit on the panel at `puntosPorPulgada`: the panel's height, every button's size and
// left edge; a key's label sits under its button.
struct GeometriaTeclas {
    int alto;
    int anchoBoton;
    int altoBoton;
    std::array<int, kTeclasGestor> izquierda;
};

GeometriaTeclas GeometriaPanelTeclas(int puntosPorPulgada);

} // namespace talvora::gestor
