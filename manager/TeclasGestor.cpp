#include "TeclasGestor.h"

namespace talvora::gestor {

const std::array<TeclaGestor, kTeclasGestor>& TeclasGestor()
{
    static const std::array<TeclaGestor, kTeclasGestor> teclas = {{
        {"ESC", "actSalir"},
        {"F1", "actGuardar"},
        {"F2", "actImprimir"},
        {"F3", nullptr},
        {"F4", nullptr},
        {"F5", nullptr},
        {"F6", nullptr},
        {"F7", nullptr},
        {"F8", nullptr},
    }};
    return teclas;
}

GeometriaTeclas GeometriaPanelTeclas(int puntosPorPulgada)
{
    // Large fonts (120 pixels per inch) have a layout of their own; every other screen the normal one.
    if (puntosPorPulgada == 120) return {94, 83, 56, {41, 178, 268, 358, 448, 586, 676, 766, 856}};
    return {76, 68, 45, {33, 145, 218, 291, 364, 476, 549, 622, 695}};
}

} // namespace talvora::gestor
