#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "escritor_rvp.h"
#include "variante.h"

namespace talvora::proc {

// One stock record of the header: a code and six lengths (mm), or a code and a text.
struct RegistroStock {
    int codigo = 0;
    std::vector<double> valores;
    std::string texto;
};

// What the header needs from the project and set-up files.
struct Configuracion {
    double avance_rapido = 0;
    int pos_torreta = 0;
    float cambio_x = 0, cambio_y = 0, cambio_z = 0;
    float tiempo_cambio = 0;
    std::vector<RegistroStock> stock;
};

inline constexpr std::size_t MAXIMO_REGISTROS_STOCK = 5;

// Each returns 0 or the error code to report.
int leer_proyecto(const Variante& v, const std::string& ruta, Configuracion& cfg);
int leer_setup(const Variante& v, const std::string& ruta, Configuracion& cfg);

// The records of the set-up file's stock lines, at most five.
std::vector<RegistroStock> registros_stock(const Variante& v, const std::vector<std::string>& lineas);

void escribir_cabecera(const Variante& v, const Configuracion& cfg, EscritorRvp& s);

} // namespace talvora::proc
