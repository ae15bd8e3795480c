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

// Where the calculators read these letters: FANUC cycles take P and Q as the profile's first and last
// block, Q as a peck or a depth, P as a thread height or a dwell; G4 dwells for P, M98 calls program P
// L times, G10 sets origin P. Outside cycles Q is the polar angle, which never goes with the
// coordinates it replaces; FANUC programs write it beside its radius R, Fagor ones also alone. The
// Fagor dialects write cycle words as FANUC does. FANUC threads in inches with E.
constexpr std::array<ReglaDireccion, 4> kFanucRules = {{
    {'Q', "G32 G70 G71 G72 G73 G74 G75 G76 G81 G82 G83 G84 G85 G86 G87 G88 G89 G92", "XZUW", "R"},
    {'P', "G4 G10 G65 G66 G70 G71 G72 G73 G74 G75 G76 G81 G82 G83 G84 G85 G86 G87 G88 G89 M98 M99", ""},
    {'L', "G10 G65 G66 M98", ""},
    {'E', "G32 G76 G92", ""},
}};

constexpr std::string_view kFagorCycles = "G66 G67 G68 G69 G72 G81 G82 G83 G84 G85 G86 G87 G88 G89";
constexpr std::string_view kFagorParameterBlocks =
    "G4 G20 G21 G22 G23 G25 G26 G27 G28 G29 G66 G67 G68 G69 G72 G81 G82 G83 G84 G85 G86 G87 G88 G89";

constexpr std::array<ReglaDireccion, 2> kFagorLatheRules = {{
    {'Q', kFagorCycles, "XZ"},
    {'P', kFagorParameterBlocks, ""},
}};

// In the usual XY plane; a Q beside Z alone is a polar move with a depth.
constexpr std::array<ReglaDireccion, 2> kFagorMillRules = {{
    {'Q', kFagorCycles, "XY"},
    {'P', kFagorParameterBlocks, ""},
}};

// Lathes have no Y axis; the FANUC lathe writes U and W for incremental moves and O for program numbers.
constexpr std::array<Dialecto, 5> kDialects = {{
    {"FANUC16IT", "ACDEFGHIKLMNOPQRSTUWXZ", "DGHLMNOT", "", true, true, true, false, kFanucWords, kFanucRules},
    {"8050T", "ACDFGHIKLMNPQRSTXZ", "DGHLM", "N", false, false, false, true, kFagorWords, kFagorLatheRules},
    {"8025T", "CDFGIKLMNPQRSTXZ", "DGLM", "N", false, false, true, true, {}, kFagorLatheRules},
    {"8050M", "ABCDFGHIJKLMNPQRSTXYZ", "DGHLM", "N", false, false, false, true, kFagorWords, kFagorMillRules},
    {"8025M", "DFGIJKLMNPQRSTXYZ", "DGLM", "N", false, false, true, true, {}, kFagorMillRules},
}};

} // namespace

const Dialecto* DialectoDe(std::string_view control)
{
    for (const Dialecto& dialect : kDialects)
        if (dialect.control == control) return &dialect;
    return nullptr;
}

} // namespace talvora::standins
