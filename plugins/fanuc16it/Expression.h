#pragma once

#include "ParameterTable.h"

#include <string_view>

namespace talvora::fanuc {

// Values an expression may name besides numbers and parameters.
struct ExpressionContext {
    const ParameterTable& parameters;
    double xDivisor = 2; // R
    double currentX = 0; // X, in programmed units
    double currentZ = 0; // Z
};

// Evaluates an expression of the part program ("P1+2*SIN30", "(P1LT5)AND(P2EQ0)"), reducing the
// innermost brackets first and then, within a bracket, the functions, "*", "/", "-", "+", the
// comparisons and the logic operators in that order of passes, each left to right. Every
// intermediate result is rounded to 0.0001. Throws CalcError: 117 square root of a negative
// number, 240 an "=" in the expression, 150 anything that is not an expression.
double evaluateExpression(std::string_view text, const ExpressionContext& context);

// Rounds to the 0.0001 step every intermediate result is held at.
double roundToStep(double value);

} // namespace talvora::fanuc
