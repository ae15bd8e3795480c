#pragma once

#include "Length.h"

#include <array>

namespace talvora::fanuc {

inline constexpr int ParameterCount = 255;

// P0 to P254, each a whole count of 0.0001, with the zero and less flags that the parametric
// functions set and the conditional jumps test.
struct ParameterTable {
    std::array<Length, ParameterCount> values{};
    bool zeroFlag = false;
    bool lessFlag = false;

    double get(int index) const { return toMm(values.at(static_cast<size_t>(index))); }
    void set(int index, double value) { values.at(static_cast<size_t>(index)) = toLength(value); }
};

// Runs parametric function `function` into parameter `destination`: Pd = a F b (or F b for the
// one-operand functions). Functions 18 to 23 read the program and are resolved by the caller, who
// passes their result as `b`. Throws CalcError 150 for a function number that does not exist.
void applyParametricFunction(ParameterTable& table, int destination, int function, double a, double b);

inline bool isProgramReadingFunction(int function) { return function >= 18 && function <= 23; }

} // namespace talvora::fanuc
