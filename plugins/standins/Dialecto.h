#pragma once

#include <span>
#include <string_view>

namespace talvora::standins {

// An address letter that only some blocks may carry: those holding one of `funciones` (G and M codes
// as "G71 M98"), and, when `ejesExcluidos` is not empty, any other block that holds none of those
// axes (the polar angle Q, which a coordinate in the same block would leave unused) and, when
// `companeras` is not empty, one of those letters.
struct ReglaDireccion {
    char letra;
    std::string_view funciones;
    std::string_view ejesExcluidos;
    std::string_view companeras = {};
};

// What one control's program lines may hold, as far as a line-by-line check can tell.
struct Dialecto {
    std::string_view control;
    std::string_view direcciones;               // address letters the control knows
    std::string_view direccionesEnteras;        // addresses whose value has no decimal point
    std::string_view direccionesEtiqueta;       // addresses whose value may hold two points (jump N10.20.3)
    bool macrosFanuc;                           // "#" variables, "[ ]" expressions, ",C" ",R" ",A" words, ":" headers
    bool puntoYComaFinal;                       // ";" ends the block and must be last; otherwise it starts a comment
    bool parentesisComentario;                  // "( )" is a comment; otherwise it groups an expression
    bool parametroComoValor;                    // an address may take a parameter as its value (XP1)
    std::span<const std::string_view> palabras; // words of the parametric language (IF, GOTO, SIN...)
    std::span<const ReglaDireccion> reglas;     // letters bound to some blocks; parametric lines are free
};

// The dialect of a shipped control; nullptr for an unknown name.
const Dialecto* DialectoDe(std::string_view control);

} // namespace talvora::standins
