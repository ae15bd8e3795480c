/*
 * Converts a computed coordinate back to a Cota's int32_t.
 */
#include "cota.h"

#include <cmath>
#include <limits>

namespace talvora::proc {

int32_t truncar(double v)
{
    // NaN maps to 0. In-range values truncate toward zero: 2.9 gives 2, and -2.9 gives -2.
    if (std::isnan(v)) return 0;
    constexpr double maximo = std::numeric_limits<int32_t>::max();
    constexpr double minimo = std::numeric_limits<int32_t>::min();
    if (v >= maximo) return std::numeric_limits<int32_t>::max();
    if (v <= minimo) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

} // namespace talvora::proc
