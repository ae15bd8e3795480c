#pragma once

#include "common/NumberFormat.h"

#include <algorithm>
#include <optional>
#include <string>

namespace talvora::gestor {

// A number typed on a manager page, with the decimal separator the caller handed over; nullopt when the
// text is not a number.
inline std::optional<double> NumeroGestor(std::string texto, char separador = '.')
{
    if (separador != '.') std::replace(texto.begin(), texto.end(), separador, '.');
    return parseNumber(texto);
}

} // namespace talvora::gestor
