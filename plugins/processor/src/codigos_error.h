#pragma once

// Codes written to the error file; the control language files hold their texts.
namespace talvora::proc {

inline constexpr int ERR_FICHERO_HERRAMIENTAS = 106;  // tool file cannot be opened
inline constexpr int ERR_FICHERO_SETUP = 107;         // set-up file cannot be opened
inline constexpr int ERR_FICHERO_TRABAJO = 108;       // work file cannot be opened
inline constexpr int ERR_FICHERO_PROYECTO = 109;      // project file cannot be opened
inline constexpr int ERR_HERRAMIENTA_NO_EXISTE = 112; // tool and corrector not found
inline constexpr int ERR_LINEA_LARGA = 160;           // work-file line longer than 254 characters
inline constexpr int ERR_BLOQUE_MAL_FORMADO = 161;    // truncated block, malformed or out-of-range number
inline constexpr int ERR_DEMASIADAS_M = 162;          // more than 19 M functions in one block
inline constexpr int ERR_FALTA_CLAVE = 164;           // a required key is missing in the set-up or project file
inline constexpr int ERR_SIN_MEMORIA = 165;           // out of memory or another internal failure
inline constexpr int ERR_FICHERO_SALIDA = 166;        // command stream cannot be created or written

} // namespace talvora::proc
