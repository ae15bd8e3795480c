#pragma once

#include "CalcError.h"

#include <cmath>
#include <cstdint>

namespace talvora::fanuc {

// Lengths and parameter values are whole counts of 0.0001 mm.
using Length = std::int64_t;
inline constexpr double UnitsPerMm = 10000.0;

// Rounds to the nearest unit; a value the unit cannot hold is a failure, never a silent wrap.
inline Length toLength(double mm)
{
    const double units = std::round(mm * UnitsPerMm);
    if (!std::isfinite(units) || std::fabs(units) >= 9.0e18) throw CalcError{err::Unexpected};
    return static_cast<Length>(units);
}

inline double toMm(Length value) { return static_cast<double>(value) / UnitsPerMm; }

} // namespace talvora::fanuc
