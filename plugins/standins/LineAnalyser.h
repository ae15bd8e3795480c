#pragma once

#include "Dialecto.h"
#include "ErrorCode.h"

#include <string_view>

namespace talvora::standins {

struct ErrorLinea {
    int codigo = 0;  // an err::ErrorCode
    int columna = 0; // 0-based position of the offending character
};

// Checks one program line; returns false and fills `error` at the first fault found.
bool AnalizarLinea(const Dialecto& dialecto, std::string_view linea, ErrorLinea& error);

} // namespace talvora::standins
