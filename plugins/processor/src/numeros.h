#pragma once

#include <cstdint>
#include <string_view>

// Locale-independent number reading for the work file and the text files.
namespace talvora::proc {

// Leading blanks, sign, digits; stops at the first other character; 0 when
// there are no digits; held at the int32 limits instead of overflowing.
int32_t entero_de(std::string_view texto);
int64_t entero_largo_de(std::string_view texto);

// Leading blanks, then the longest decimal number (digits, point, exponent);
// 0 when there is none; false in `valido` when it is not finite.
double real_de(std::string_view texto, bool* valido = nullptr);

// One coordinate of an end-point or centre line: blanks, sign, digits, ".",
// at least four digits (cut after the fourth), then a blank or the end.
// Converted as the calculators expect: single precision, times 10000,
// truncated toward zero. False when malformed or out of range.
bool leer_cota(std::string_view& resto, int32_t& unidades);

// The number after the first occurrence of `clave` in `linea` (0 when absent).
bool buscar_numero(std::string_view linea, std::string_view clave, double& valor);

} // namespace talvora::proc
