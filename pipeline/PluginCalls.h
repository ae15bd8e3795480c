#pragma once

#include <cstdint>

namespace talvora {

// The exports of the control plug-ins as the host calls them.
using FnAnalizador = std::int32_t (*)(const char* linea, std::int32_t* codigo, std::int32_t* ignorado);
using FnCalculo = std::int32_t (*)(const char* programa, const char* trabajo, std::int32_t modo, float* origenes,
                                   std::int32_t* cuenta); // origins come back changed by G10
using FnCancelar = std::int32_t (*)();
using FnProcesador = std::int32_t (*)(const char* trabajo, const char* herramientas, const char* salida,
                                      const char* setup, std::int32_t compensado, std::int32_t* error);
using FnRvpToTry = int (*)(const char* cadena, const char* puntos);

} // namespace talvora
