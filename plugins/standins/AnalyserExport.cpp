// The "analizador" export of one control's analyser; the control is chosen when the library is built.
#include "LineAnalyser.h"

#include <cstdint>

extern "C" __attribute__((visibility("default"))) int32_t analizador(const char* linea, int32_t* codigo,
                                                                     int32_t* columna)
{
    try {
        static const talvora::standins::Dialecto* dialect = talvora::standins::DialectoDe(TALVORA_CONTROL);
        if (!linea || !dialect) return 0;
        talvora::standins::ErrorLinea error;
        if (talvora::standins::AnalizarLinea(*dialect, std::string_view(linea), error)) return 0;
        if (codigo) *codigo = error.codigo;
        if (columna) *columna = error.columna;
        return -1;
    } catch (...) {
        return 0;
    }
}
