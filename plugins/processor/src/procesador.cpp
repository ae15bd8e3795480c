/*
 * Runs one processor call from start to end. It resolves the error-file path and builds the
 * Estado, reads the project and set-up files, creates the output and writes the header. It then
 * passes the blocks to start_dibujar and closes the output. A failure becomes a code in the error
 * file and a return of 1, and exceptions are caught so none leaves ejecutar_procesador.
 */
#include "procesador.h"

#include <memory>
#include <new>
#include <string>

#include "ErrorCode.h"
#include "WriteFailure.h"
#include "bucle_bloques.h"
#include "configuracion.h"
#include "estado.h"
#include "rutas.h"

namespace talvora::proc {

namespace {

std::string texto(const char* p) { return p ? std::string(p) : std::string(); }

std::string ruta_errores(const Variante& v, const std::string& fichero_herramientas)
{
    // The lathe writes its error file beside the tool file. The mill uses a bare name, which is
    // resolved against the working directory.
    if (v.maquina == Maquina::Torno) return directorio_de(fichero_herramientas) + "errores.$$$";
    return "ERRORES.$$$";
}

int ejecutar(Estado& e, const std::string& in, const std::string& tool, const std::string& out, const std::string& stp,
             int compensado)
{
    const Variante& v = e.variante;
    e.fichero_herramientas = tool;
    e.fichero_proyecto_herramientas = resolver_sin_mayusculas(cambiar_extension(tool, ".PRJ"));

    Configuracion cfg;
    int codigo = leer_proyecto(v, resolver_sin_mayusculas(cambiar_extension(stp, ".PRJ")), cfg);
    // Each step runs only while the code is still 0, so the first failure stops the run before any
    // output is created.
    if (codigo == 0) codigo = leer_setup(v, stp, cfg);
    if (codigo == 0 && !e.salida.crear(out)) {
        reportWriteFailure(out, e.salida.error());
        codigo = err::StreamNotWritten;
    }
    if (codigo != 0) {
        e.errores.ErrorEnCalculo(0, codigo, e.fin_simu);
        return 1;
    }
    escribir_cabecera(v, cfg, e.salida);
    e.x_tool_change = cfg.cambio_x;
    e.y_tool_change = cfg.cambio_y;
    e.z_tool_change = cfg.cambio_z;
    start_dibujar(e, compensado, in);
    // A failed close is checked because buffered output may fail to reach the file only at that
    // point.
    if (!e.salida.cerrar()) {
        reportWriteFailure(out, e.salida.error());
        e.errores.ErrorEnCalculo(0, err::StreamNotWritten, e.fin_simu);
        return 1;
    }
    // An error of the run that could not reach the error file would otherwise pass for success.
    return e.errores.fallo_escritura() ? 1 : 0;
}

} // namespace

int ejecutar_procesador(const Variante& v, const char* fichIN, const char* fichTOOL, const char* fichOUT,
                        const char* fichSTP, int compensado) noexcept
{
    std::unique_ptr<Estado> estado;
    std::string errores;
    try {
        // The path is computed before Estado is allocated, so an allocation failure can still be
        // reported in the right file.
        errores = ruta_errores(v, texto(fichTOOL));
        estado = std::make_unique<Estado>(v);
        estado->errores.fijar_ruta(errores);
        return ejecutar(*estado, texto(fichIN), texto(fichTOOL), texto(fichOUT), texto(fichSTP), compensado);
    } catch (...) {
        // Out of memory or any other failure: reported, never passed to the host.
        try {
            if (estado) estado->salida.cerrar();
            InformeErrores informe;
            // When even the path could not be computed, the mill's bare default name is used.
            informe.fijar_ruta(errores.empty() ? std::string("ERRORES.$$$") : errores);
            bool fin = false;
            informe.ErrorEnCalculo(0, err::ProcessorFailure, fin);
        } catch (...) {
        }
        return 1;
    }
}

} // namespace talvora::proc
