#pragma once

#include "Dialecto.h"

#include <string_view>

namespace talvora::standins {

// Codes the analysers report; their texts are in each control's language file.
enum CodigoAnalisis : int {
    kCaracterNoPermitido = 180,
    kDireccionNoPermitida = 181,
    kNumeroMalFormado = 182,
    kParentesisDesequilibrados = 183,
    kDireccionSinValor = 184,
    kDireccionFueraDeBloque = 185, // a letter the control knows, in a block that does not take it
    kPuntoYComaNoFinal = 247,
    kMinusculas = 255,
};

struct ErrorLinea {
    int codigo = 0;
    int columna = 0; // 0-based position of the offending character
};

// Checks one program line; returns false and fills `error` at the first fault found.
bool AnalizarLinea(const Dialecto& dialecto, std::string_view linea, ErrorLinea& error);

} // namespace talvora::standins
