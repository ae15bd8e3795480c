#include "Dialecto.h"

#include <array>

namespace talvora::standins {

namespace {

constexpr std::array<std::string_view, 33> kFanucWords = {
    "IF",  "GOTO", "THEN", "WHILE", "DO",  "END", "EQ",  "NE",   "GT",    "LT",    "GE",
    "LE",  "AND",  "OR",   "XOR",   "SIN", "COS", "TAN", "ASIN", "ACOS",  "ATAN",  "SQRT",
    "ABS", "BIN",  "BCD",  "ROUND", "FIX", "FUP", "LN",  "EXP",  "POPEN", "PCLOS", "DPRNT"};

constexpr std::array<std::string_view, 26> kFagorWords = {
    "IF",  "GOTO", "EQ",   "NE",   "GT",   "LT",   "GE",  "LE",  "AND", "OR",    "XOR", "NOT", "SIN",
    "COS", "TAN",  "ASIN", "ACOS", "ATAN", "SQRT", "ABS", "INT", "FUP", "ROUND", "MOD", "EXP", "LN"};

// Lathes have no Y axis; the FANUC lathe writes U and W for incremental moves and O for program numbers.
constexpr std::array<Dialecto, 5> kDialects = {{
    {"FANUC16IT", "ACDEFGHIKLMNOPQRSTUWXZ", "DGHLMNOT", "", true, true, true, false, kFanucWords},
    {"8050T", "ACDFGHIKLMNPQRSTXZ", "DGHLM", "N", false, false, false, true, kFagorWords},
    {"8025T", "CDFGIKLMNPQRSTXZ", "DGLM", "N", false, false, true, true, {}},
    {"8050M", "ABCDFGHIJKLMNPQRSTXYZ", "DGHLM", "N", false, false, false, true, kFagorWords},
    {"8025M", "DFGIJKLMNPQRSTXYZ", "DGLM", "N", false, false, true, true, {}},
}};

} // namespace

const Dialecto* DialectoDe(std::string_view control)
{
    for (const Dialecto& dialect : kDialects)
        if (dialect.control == control) return &dialect;
    return nullptr;
}

} // namespace talvora::standins
