#include "informe_errores.h"

#include <cstdio>

namespace talvora::proc {

void InformeErrores::ErrorEnCalculo(int linea, int codigo, bool& fin_simu)
{
    fin_simu = true;
    if (informado_) return;
    informado_ = true;
    codigo_ = codigo;
    if (std::FILE* f = std::fopen(ruta_.c_str(), "wb")) {
        std::fprintf(f, "%i,%i\n", linea, codigo);
        std::fclose(f);
    }
}

} // namespace talvora::proc
