#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "cota.h"
#include "escritor_rvp.h"
#include "informe_errores.h"
#include "lector_lineas.h"
#include "variante.h"

namespace talvora::proc {

inline constexpr int MAXIMO_EMES = 19;

// Tool data of the current tool and corrector (0.0001 mm units).
struct dat_herr_t {
    int32_t rad_h = 0;  // radius (milling) or nose radius (turning)
    int32_t long_h = 0; // length (milling)
    int32_t x_h = 0;    // turning: X offset, X wear, Z offset, Z wear, shape code
    int32_t i_h = 0;
    int32_t z_h = 0;
    int32_t k_h = 0;
    int32_t fac_h = 0;
};

// One work-file block as the loop holds it.
struct Bloque {
    int g = -1;              // motion code; -1 moves nothing
    int ori_herr = PLANO_XY; // plane
    int comp_radio = 0;      // 0 off, 1 tool left, 2 tool right; -1 (look-ahead only) no R field
    int comp_long = 0;
    int64_t NumLinea = 0;
    std::array<int, MAXIMO_EMES> emes{};
    int num_emes = 0;
    Cota cotas;  // programmed end point
    Cota centro; // programmed arc centre
};

// An element inserted after a block by corner treatment (arc or straight move).
struct MovimientoInsertado {
    int g = 1;
    Cota destino;
    Cota centro;
};

// Everything one call of the processor works on. A fresh one per call, so a
// second call never depends on what the first left behind.
struct Estado {
    explicit Estado(const Variante& v) : variante(v) {}
    const Variante& variante;
    bool torno() const { return variante.maquina == Maquina::Torno; }

    // Files
    std::string fichero_herramientas; // fichTOOL
    std::string fichero_proyecto_herramientas;
    LectorLineas trabajo;
    EscritorRvp salida;
    InformeErrores errores;

    // Set-up values
    float x_tool_change = 0, y_tool_change = 0, z_tool_change = 0;

    // Tool and modal output state
    int Herramienta = -1;
    int Corrector = -1;
    dat_herr_t datos_herr;
    int32_t punto_compen_x = 0;
    int32_t punto_compen_z = 0;
    float FActual = 0;
    float FAnterior = 0;
    float SActual = 0;
    float paso_rosca = 0;
    int last_G = 0;
    bool fin_simu = false;

    // Block state
    Bloque actual;
    Bloque siguiente;
    bool hay_siguiente = false;
    Cota cotas_actu_real;
    Cota actu_centro_real;
    Cota last_cotas_teo;
    Cota last_cotas_real;
    Cota pactual;
    Cota centro_salida;
    int comp_est = -1;
    bool gfirst = true;
    bool hay_compensacion = false;
    int64_t posi_bloque = 0;
    bool recu = false;
    int pendientes = 0; // silent passes owed after a look-ahead over tool-axis moves
    std::array<MovimientoInsertado, 3> insertados{};
    int num_insertados = 0;
    int siguiente_insertado = 0;
};

} // namespace talvora::proc
