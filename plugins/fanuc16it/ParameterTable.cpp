/*
 * Carries out the numbered parametric functions on a ParameterTable. Arithmetic, root,
 * trigonometric and truncating results are rounded to whole units, snapped to zero within one
 * unit, stored, and set both flags. Function 11 compares and stores no result. Functions 17 to 23
 * store b and leave the flags as they were.
 */
#include "ParameterTable.h"

#include "CalcError.h"

#include <cmath>
#include <numbers>

namespace talvora::fanuc {

namespace {

constexpr double DegreesPerRadian = 180.0 / std::numbers::pi;

void storeWithFlags(ParameterTable& table, int destination, double result)
{
    Length value = toLength(result);
    // For example, a result of 0.00012 mm rounds to 1 unit, is stored as 0 and sets the zero flag.
    if (value >= -1 && value <= 1) value = 0; // within 0.0001 of zero
    table.values.at(static_cast<size_t>(destination)) = value;
    table.zeroFlag = value == 0;
    table.lessFlag = value < 0;
}

void compare(ParameterTable& table, int destination, double b)
{
    Length& stored = table.values.at(static_cast<size_t>(destination));
    // The stored value is snapped in place, so a comparison can change the parameter. With 3.0000
    // stored, a b of 3.0001 counts as equal, and the less flag means the stored value lies below
    // b.
    if (stored >= -1 && stored <= 1) stored = 0;
    const double current = toMm(stored);
    table.zeroFlag = std::fabs(current - b) <= 0.0001 + 1e-9;
    table.lessFlag = b - current > 0.00001;
}

} // namespace

void applyParametricFunction(ParameterTable& table, int destination, int function, double a, double b)
{
    if (destination < 0 || destination >= ParameterCount) throw CalcError{err::Syntax};
    switch (function) {
    case 1: return storeWithFlags(table, destination, a + b);
    case 2: return storeWithFlags(table, destination, a - b);
    case 3: return storeWithFlags(table, destination, a * b);
    case 4:
        // A division by zero, and below it the root of a negative b, leaves the parameter and both
        // flags unchanged.
        if (b != 0) storeWithFlags(table, destination, a / b);
        return;
    case 5:
        if (b >= 0) storeWithFlags(table, destination, std::sqrt(b));
        return;
    case 6: return storeWithFlags(table, destination, std::hypot(a, b));
    case 7: return storeWithFlags(table, destination, std::sin(b / DegreesPerRadian));
    case 8: return storeWithFlags(table, destination, std::cos(b / DegreesPerRadian));
    case 9: return storeWithFlags(table, destination, std::tan(b / DegreesPerRadian));
    case 10: return storeWithFlags(table, destination, std::atan(b) * DegreesPerRadian);
    case 11: return compare(table, destination, b);
    // Truncation is toward zero: for b = -2.7, functions 12, 13 and 14 give -2, -1 and -3.
    case 12: return storeWithFlags(table, destination, std::trunc(b));
    case 13: return storeWithFlags(table, destination, std::trunc(b) + 1);
    case 14: return storeWithFlags(table, destination, std::trunc(b) - 1);
    case 15: return storeWithFlags(table, destination, std::fabs(b));
    case 16: return storeWithFlags(table, destination, -b);
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
    case 22:
    case 23: table.set(destination, b); return;
    default: throw CalcError{err::Syntax};
    }
}

} // namespace talvora::fanuc
