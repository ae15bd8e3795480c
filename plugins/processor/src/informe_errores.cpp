/*
 * Records the first calculation error in a file as "line,code" and sets fin_simu on every call.
 * Later errors are dropped. A failed open, write, flush or close goes to reportWriteFailure with
 * the errno captured.
 */
#include "informe_errores.h"

#include "WriteFailure.h"

#include <cerrno>
#include <cstdio>

namespace talvora::proc {

void InformeErrores::ErrorEnCalculo(int linea, int codigo, bool& fin_simu)
{
    fin_simu = true;
    if (informado_) return;
    informado_ = true;
    codigo_ = codigo;
    errno = 0;
    std::FILE* f = std::fopen(ruta_.c_str(), "wb");
    int error = errno;
    bool escrito = false;
    if (f) {
        escrito = std::fprintf(f, "%i,%i\n", linea, codigo) > 0 && std::fflush(f) == 0;
        error = errno;
        if (std::fclose(f) != 0 && escrito) {
            escrito = false;
            error = errno;
        }
    }
    if (!escrito) {
        fallo_escritura_ = true;
        reportWriteFailure(ruta_, error);
    }
}

} // namespace talvora::proc
