// Expressions by their reduction order and rounding, and the parametric functions with their flags.
#include "Expression.h"
#include "CalcError.h"
#include "ParameterTable.h"

#include <gtest/gtest.h>

namespace talvora::fanuc {
namespace {

struct ExpressionCase {
    const char* text;
    double value;
};

class ExpressionTest : public ::testing::TestWithParam<ExpressionCase> {};

TEST_P(ExpressionTest, Reduces)
{
    ParameterTable table;
    table.set(1, 2);
    table.set(2, 3);
    // P1=2 and P2=3. The three numbers after the table feed R, X and Z in that order: "R+X+Z"
    // gives 2+40-5=37.
    EXPECT_DOUBLE_EQ(evaluateExpression(GetParam().text, {table, 2, 40, -5}), GetParam().value) << GetParam().text;
}

// "*" binds before "/": 2*3/4 is 6/4, and 10/2*5 is 10/10. Every step is rounded to 0.0001, so
// (1/3)*3 is 0.3333*3=0.9999, while 1/3*3 is 1/9=0.1111. A function takes only the following
// operand (SQRT16+1 is 4+1), angles are in degrees (ATAN1+ACOS0 is 45+90), and NOT applies after
// the comparison, so NOTP1EQ2 is NOT 1 = 0.
INSTANTIATE_TEST_SUITE_P(Table, ExpressionTest,
                         ::testing::Values(ExpressionCase{"2*3/4", 1.5},      // "*" first: 6/4
                                           ExpressionCase{"10/2*5", 1},       // 10/(2*5)
                                           ExpressionCase{"1/3*3", 0.1111},   // 1/9, rounded
                                           ExpressionCase{"(1/3)*3", 0.9999}, // every step rounded to 0.0001
                                           ExpressionCase{"7-2-1", 4}, ExpressionCase{"-P1+P2*2", 4},
                                           ExpressionCase{"2*-3", -6}, ExpressionCase{"SQRT16+1", 5},
                                           ExpressionCase{"SQRT(P1*8)", 4}, ExpressionCase{"2EXP3", 8},
                                           ExpressionCase{"FIX2.7+FUP2.2", 5}, ExpressionCase{"ROUND2.5", 3},
                                           ExpressionCase{"ABS-3", 3}, ExpressionCase{"SIN30", 0.5},
                                           ExpressionCase{"ATAN1+ACOS0", 135}, ExpressionCase{"(P1LT5)AND(P2EQ3)", 1},
                                           ExpressionCase{"P1GT5OR0", 0},
                                           ExpressionCase{"NOTP1EQ2", 0}, // NOT comes after the comparison
                                           ExpressionCase{"R+X+Z", 37}));

// The table is empty here, and P999 is reported as a syntax error, not evaluated.
TEST(ExpressionErrors, ReportTheirCodes)
{
    ParameterTable table;
    const struct {
        const char* text;
        int code;
    } cases[] = {
        {"SQRT(0-4)", err::NegativeRoot}, {"2+", err::Syntax},      {"(2", err::Syntax},  {"2)", err::Syntax},
        {"P1=2", err::MisplacedEquals},   {"3/0", err::Unexpected}, {"2Q3", err::Syntax}, {"P999", err::Syntax}};
    for (const auto& c : cases) {
        try {
            // Every case must throw a CalcError; returning a value counts as a failure.
            evaluateExpression(c.text, {table});
            ADD_FAILURE() << c.text << " was accepted";
        } catch (const CalcError& error) {
            // Division by zero is reported as err::Unexpected, not as a syntax error.
            EXPECT_EQ(error.code, c.code) << c.text;
        }
    }
}

// Each case starts P9 at start, applies the function with a and b, and checks the value and both
// flags: e.g. F2 with 2 and 3 leaves -1 and sets lessFlag. F11 leaves P9 unchanged and only
// compares it with b: with 5 against 5.00005 the gap is within 0.0001, so zeroFlag is set as well.
TEST(ParametricFunctions, ResultsAndFlags)
{
    const struct {
        int function;
        double start, a, b, result;
        bool zero, less;
    } cases[] = {
        {1, 0, 2, 3, 5, false, false},      {2, 0, 2, 3, -1, false, true},      {3, 0, 3, 2, 6, false, false},
        {4, 9, 1, 0, 9, false, false}, // b = 0 leaves it unchanged
        {5, 7, 0, -4, 7, false, false},     {6, 0, 3, 4, 5, false, false},      {7, 0, 0, 30, 0.5, false, false},
        {10, 0, 0, 1, 45, false, false},    {12, 0, 0, -2.5, -2, false, true},  {13, 0, 0, 2.5, 3, false, false},
        {14, 0, 0, 2.5, 1, false, false},   {15, 0, 0, -2, 2, false, false},    {16, 0, 0, 2, -2, false, true},
        {1, 0, -0.0001, 0, 0, true, false}, // within 0.0001 of zero
        {11, 0, 0, 5, 0, false, true},      {11, 5, 0, 5.00005, 5, true, true}, {11, 5, 0, 5.0002, 5, false, true},
        {17, 0, 0, -3, -3, false, false},
    };
    for (const auto& c : cases) {
        // A fresh table per case, so flags set by one case cannot leak into the next.
        ParameterTable table;
        table.set(9, c.start);
        applyParametricFunction(table, 9, c.function, c.a, c.b);
        EXPECT_DOUBLE_EQ(table.get(9), c.result) << "F" << c.function;
        EXPECT_EQ(table.zeroFlag, c.zero) << "F" << c.function;
        EXPECT_EQ(table.lessFlag, c.less) << "F" << c.function;
    }
}

} // namespace
} // namespace talvora::fanuc
