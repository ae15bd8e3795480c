/*
 * Turns a work file into the command stream: each block is read, compensated when asked, shifted
 * by the tool offsets and written as records. tarea_lineas owns the loop; compensation reads ahead
 * and queues corner moves in Estado, which later passes emit before the work file is rewound to
 * the block after the current one. DatosRVP writes one element, with last_G and FAnterior carrying
 * what was last written.
 */
#include "bucle_bloques.h"

#include "ErrorCode.h"
#include "compensacion.h"
#include "lectura_bloques.h"

namespace talvora::proc {

namespace {

bool es_arco(int g) { return g == 2 || g == 3; }

void registro(Estado& e, int codigo)
{
    e.salida.inicio(e.actual.NumLinea, codigo);
    e.salida.fin();
}

void punto_salida(Estado& e, const Cota& c)
{
    const int dec = e.variante.decimales_movimiento;
    e.salida.unidades(c.x, dec);
    if (e.torno())
        e.salida.texto("0.0000");
    else
        e.salida.unidades(c.y, dec);
    e.salida.unidades(c.z, dec);
}

void registro_avance(Estado& e)
{
    e.salida.inicio(e.actual.NumLinea, 6000);
    e.salida.real(e.FActual, e.variante.decimales_movimiento);
    e.salida.fin();
}

int codigo_arco(const Estado& e, int g)
{
    // In the XZ plane G2 and G3 swap the lathe's codes.
    if (e.torno()) return g == 2 ? 7182 : 7183;
    switch (e.actual.ori_herr) {
    case PLANO_XZ: return g == 2 ? 7183 : 7182;
    case PLANO_YZ: return g == 2 ? 7192 : 7193;
    default: return g == 2 ? 7172 : 7173;
    }
}

// Does the block move in the plane, so that its corner must be compensated?
bool se_mueve_en_plano(const Estado& e)
{
    const Bloque& b = e.actual;
    if (es_arco(b.g)) return true;
    if (b.g == -1) return false;
    return !mismo_punto_en_plano(b.cotas, e.last_cotas_teo, b.ori_herr);
}

void quedarse_en_el_plano(Estado& e)
{
    const int plano = e.actual.ori_herr;
    // Only the two plane coordinates come from the last written point, so a move along the tool
    // axis keeps the compensated position.
    abcisa(e.cotas_actu_real, plano) = abcisa(e.last_cotas_real, plano);
    ordenada(e.cotas_actu_real, plano) = ordenada(e.last_cotas_real, plano);
}

// Reads ahead past blocks that do not move in the plane, to the element that forms the corner.
void mirar_adelante(Estado& e)
{
    Bloque& b = e.actual;
    e.hay_siguiente = false;
    while (pedir_next_punto(e) == Lectura::Bloque) {
        const Bloque& s = e.siguiente;
        // A passed-over block compensates, is straight and ends at the current point in the plane;
        // anything else ends the look-ahead with hay_siguiente set, while running out of blocks
        // leaves it false.
        const bool de_paso = s.comp_radio != 0 && !es_arco(s.g) && mismo_punto_en_plano(s.cotas, b.cotas, b.ori_herr);
        if (!de_paso) {
            e.hay_siguiente = true;
            return;
        }
        // pendientes becomes 1 however many blocks are passed over; a side other than -1 replaces
        // the current block's.
        e.pendientes = 1;
        if (s.comp_radio != -1) b.comp_radio = s.comp_radio;
    }
}

// The written point: the tool-path point moved by the tool's offsets. An arc
// centre moves with its end point, so the written arc keeps its shape.
void desplazar(const Estado& e, Cota& c)
{
    if (e.torno()) {
        const dat_herr_t& d = e.datos_herr;
        const bool compensando = e.hay_compensacion && e.actual.comp_radio != 0;
        c.x += d.x_h + d.i_h + (compensando ? e.punto_compen_x : 0);
        c.z += d.z_h + d.k_h + (compensando ? e.punto_compen_z : 0);
        return;
    }
    if (e.actual.comp_long == 0) eje_herramienta(c, e.actual.ori_herr) -= e.datos_herr.long_h;
}

// Reads the next block, first going back to the block after the current one
// when a look-ahead has read past it.
Lectura cambiar_bloque(Estado& e)
{
    if (e.recu) {
        e.recu = false;
        // posi_bloque was saved before the look-ahead, so the passed-over blocks are read again; a
        // failed seek is logged and ends the loop like the end of data.
        if (!e.trabajo.ir_a(e.posi_bloque)) {
            e.errores.ErrorEnCalculo(0, err::WorkFileNotOpened, e.fin_simu);
            return Lectura::FinDatos;
        }
    }
    return pedir_punto(e);
}

// The next corner element queued after the block; returns its motion code.
int nuevo_bloque(Estado& e)
{
    // Precondition: siguiente_insertado < num_insertados; each call consumes one queued move.
    const MovimientoInsertado& m = e.insertados[static_cast<std::size_t>(e.siguiente_insertado++)];
    e.cotas_actu_real = m.destino;
    e.actu_centro_real = m.centro;
    return m.g;
}

} // namespace

void DatosRVP(Estado& e, int g, bool con_emes)
{
    EscritorRvp& s = e.salida;
    const int64_t n = e.actual.NumLinea;
    if (g == 0) {
        // A rapid after a feed move first writes a 6000 record of -1.0000 in place of a feed.
        if (e.last_G != 0) {
            s.inicio(n, 6000);
            s.texto("-1.0000");
            s.fin();
        }
        s.inicio(n, 7001);
        punto_salida(e, e.pactual);
        s.fin();
        e.last_G = 0;
    } else if (g == 1 || es_arco(g) || g == 33) {
        if (e.FActual != e.FAnterior) {
            registro_avance(e);
            e.FAnterior = e.FActual;
        } else if (e.last_G == 0 || (e.torno() && e.last_G == 33)) {
            registro_avance(e);
        }
        if (es_arco(g)) {
            s.inicio(n, codigo_arco(e, g));
            punto_salida(e, e.centro_salida);
            punto_salida(e, e.pactual);
            s.fin();
        } else if (g == 33) {
            if (e.torno()) {
                s.inicio(n, 6001);
                s.real(e.SActual, 4);
                s.fin();
                s.inicio(n, 6002);
                s.real(e.paso_rosca, 4);
                s.fin();
            }
            registro(e, 6021);
            s.inicio(n, 7001);
            punto_salida(e, e.pactual);
            s.fin();
            registro(e, 6020);
        } else {
            s.inicio(n, 7001);
            punto_salida(e, e.pactual);
            s.fin();
        }
        e.last_G = g;
    }
    if (!con_emes) return;
    const Bloque& b = e.actual;
    for (int i = 0; i < b.num_emes; ++i) {
        const int m = b.emes[static_cast<std::size_t>(i)];
        if (m == 0) registro(e, 6400);
        if (m == 1) registro(e, 6401);
        // M2 or M30 writes two closing records, ends the simulation and skips the block's later M
        // functions.
        if (m == 2 || m == 30) {
            registro(e, 6200);
            registro(e, 6101);
            e.fin_simu = true;
            return;
        }
    }
}

void tarea_lineas(Estado& e)
{
    for (;;) {
        bool salida = true;
        if (e.fin_simu) break;
        // Queued corner moves and a pending pass are served before a new block is read, so one
        // block can take several passes.
        const bool insercion_pendiente = e.siguiente_insertado < e.num_insertados;
        if (!insercion_pendiente && e.pendientes == 0) {
            if (cambiar_bloque(e) == Lectura::FinDatos) break;
            e.cotas_actu_real = e.actual.cotas;
            e.actu_centro_real = e.actual.centro;
        }

        Bloque& b = e.actual;
        int g = b.g;
        bool con_emes = !insercion_pendiente;
        if (insercion_pendiente && e.hay_compensacion) {
            // The block's M functions were written with the block itself.
            g = nuevo_bloque(e);
        } else if (insercion_pendiente || !e.hay_compensacion || e.pendientes > 0) {
            if (e.pendientes > 0) {
                --e.pendientes;
                salida = false;
            }
        } else if (b.comp_radio == 0) {
            e.comp_est = -1;
            e.num_insertados = e.siguiente_insertado = 0;
            // The first moves after cancelling that do not move in the plane stay where compensation left the tool.
            if ((g == 0 || g == 1 || g == -1) && mismo_punto_en_plano(b.cotas, e.last_cotas_teo, b.ori_herr))
                quedarse_en_el_plano(e);
        } else if (se_mueve_en_plano(e)) {
            // Status 0 marks the first compensated move, which compensa_radio handles as the
            // start.
            if (e.comp_est == -1) e.comp_est = 0;
            e.posi_bloque = e.trabajo.posicion();
            e.recu = true;
            mirar_adelante(e);
            compensa_radio(e);
        } else {
            quedarse_en_el_plano(e);
        }

        // Programmed and written points are remembered before the tool offsets, which apply only
        // to what is written.
        e.last_cotas_teo = b.cotas;
        e.last_cotas_real = e.cotas_actu_real;
        e.pactual = e.cotas_actu_real;
        e.centro_salida = e.actu_centro_real;
        desplazar(e, e.pactual);
        desplazar(e, e.centro_salida);
        if (salida) DatosRVP(e, g, con_emes);
        e.gfirst = false;
    }
}

void start_dibujar(Estado& e, int compensado, const std::string& fichIN)
{
    e.hay_compensacion = compensado != 0;
    e.Herramienta = -1;
    e.Corrector = -1;
    if (e.torno()) e.actual.ori_herr = PLANO_XZ;
    const bool abierto = e.trabajo.abrir(fichIN);
    // An unopened work file is logged, yet the stream still gets its start line and the closing
    // 13002 record.
    if (!abierto) e.errores.ErrorEnCalculo(0, err::WorkFileNotOpened, e.fin_simu);
    e.salida.linea_texto(1, "32601 Start");
    if (abierto) tarea_lineas(e);
    e.trabajo.cerrar();
    registro(e, 13002);
}

} // namespace talvora::proc
