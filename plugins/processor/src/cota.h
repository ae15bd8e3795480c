#pragma once

#include <cstdint>

#include "lib_geom.h"

namespace talvora::proc {

// A point in 0.0001 mm units.
struct Cota {
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;
    bool operator==(const Cota&) const = default;
};

// Plane index `ori_herr`: which two coordinates are in the plane and which is the tool axis.
inline constexpr int PLANO_YZ = 0;
inline constexpr int PLANO_XZ = 1;
inline constexpr int PLANO_XY = 2;

inline int32_t& abcisa(Cota& c, int plano) { return plano == PLANO_YZ ? c.y : c.x; }
inline int32_t& ordenada(Cota& c, int plano) { return plano == PLANO_XY ? c.y : c.z; }
inline int32_t& eje_herramienta(Cota& c, int plano) { return plano == PLANO_YZ ? c.x : plano == PLANO_XZ ? c.y : c.z; }
inline int32_t abcisa(const Cota& c, int plano) { return plano == PLANO_YZ ? c.y : c.x; }
inline int32_t ordenada(const Cota& c, int plano) { return plano == PLANO_XY ? c.y : c.z; }

inline geometria::punto en_plano(const Cota& c, int plano)
{
    return {static_cast<double>(abcisa(c, plano)), static_cast<double>(ordenada(c, plano))};
}

inline bool mismo_punto_en_plano(const Cota& a, const Cota& b, int plano)
{
    return abcisa(a, plano) == abcisa(b, plano) && ordenada(a, plano) == ordenada(b, plano);
}

// Computed coordinates are stored back truncated toward zero; values that do
// not fit (only from absurd input) are held at the limit instead of overflowing.
int32_t truncar(double v);

inline void poner_en_plano(Cota& c, int plano, const geometria::punto& p)
{
    abcisa(c, plano) = truncar(p.abcisa);
    ordenada(c, plano) = truncar(p.ordenada);
}

} // namespace talvora::proc
