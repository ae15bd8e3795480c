/*
 * Turns the work file into blocks of three lines: a field line of comma-separated fields, each
 * starting with a letter, then an end-point line and a centre line. pedir_punto reads into
 * e.actual and acts on the fields at once (feed, speed, thread pitch, tool, M records).
 * pedir_next_punto reads into e.siguiente with acting turned off, so only the block's own fields
 * change. A read or format error is reported through e.errores and ends the data.
 */
#include "lectura_bloques.h"

#include <algorithm>

#include "ErrorCode.h"
#include "herramientas.h"
#include "numeros.h"

namespace talvora::proc {

namespace {

// 9 and 10 are arcs written as 2 and 3; codes the output knows nothing of move nothing.
int codigo_movimiento(int32_t g)
{
    // Example: G9 gives 2 and G10 gives 3; G4 gives -1, which leaves the block without a movement
    // code.
    switch (g) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 33: return g;
    case 9: return 2;
    case 10: return 3;
    default: return -1;
    }
}

// A3 selects PLANO_YZ and A2 PLANO_XZ; any other value, 1 included, gives PLANO_XY.
int plano_de(int32_t a) { return a == 3 ? PLANO_YZ : a == 2 ? PLANO_XZ : PLANO_XY; }

int compensacion_de(int32_t r) { return r == 1 || r == 2 ? r : 0; }

// A zero or negative F is raised to 1.
float avance_minimo_1(float f) { return f < 1.0f ? 1.0f : f; }

void escribir_registro_simple(Estado& e, int codigo)
{
    e.salida.inicio(e.actual.NumLinea, codigo);
    e.salida.fin();
}

void cambio_herramienta(Estado& e, std::string_view valor)
{
    // Tool, one separator character, corrector (T1.1).
    std::size_t i = 0;
    // Example: for "3.2" the digits stop at i=1, the tool is 3 and the corrector is read from
    // index 2, giving 2. For "3" i+1 exceeds the size and the corrector is 0.
    if (i < valor.size() && (valor[i] == '-' || valor[i] == '+')) ++i;
    while (i < valor.size() && valor[i] >= '0' && valor[i] <= '9') ++i;
    const int herramienta = entero_de(valor.substr(0, i));
    const int corrector = i + 1 <= valor.size() ? entero_de(valor.substr(std::min(i + 1, valor.size()))) : 0;
    // Naming the active tool and corrector again returns before ini_herramienta and Insertar_Tool
    // run.
    if (herramienta == e.Herramienta && corrector == e.Corrector) return;
    const bool otra_herramienta = herramienta != e.Herramienta;
    e.Herramienta = herramienta;
    e.Corrector = corrector;
    ini_herramienta(e);
    // The tool record is inserted only for a new tool number, not for a change of corrector alone,
    // and not once an error has been reported.
    if (otra_herramienta && !e.errores.informado()) Insertar_Tool(e);
}

void anadir_m(Estado& e, Bloque& b, int m, bool actuar)
{
    // Overflow is reported only on an acting read, so the look-ahead never writes an error for it.
    if (b.num_emes >= MAXIMO_EMES) {
        if (actuar) e.errores.ErrorEnCalculo(0, err::TooManyMFunctions, e.fin_simu);
        return;
    }
    b.emes[b.num_emes++] = m;
    if (!actuar) return;
    switch (m) {
    case 3:
    case 4: escribir_registro_simple(e, 6201); break;
    case 5: escribir_registro_simple(e, 6200); break;
    case 8: escribir_registro_simple(e, 6100); break;
    case 9: escribir_registro_simple(e, 6101); break;
    default: break;
    }
}

void aplicar_campo(Estado& e, Bloque& b, char letra, std::string_view valor, bool actuar)
{
    const bool torno = e.torno();
    switch (letra) {
    case 'l': b.NumLinea = entero_largo_de(valor); break;
    case 'G': b.g = codigo_movimiento(entero_de(valor)); break;
    case 'A':
        if (!torno) b.ori_herr = plano_de(entero_de(valor));
        break;
    case 'R': b.comp_radio = compensacion_de(entero_de(valor)); break;
    case 'L':
        if (!torno) b.comp_long = entero_de(valor);
        break;
    case 'M': anadir_m(e, b, entero_de(valor), actuar); break;
    case 'F':
        if (actuar) e.FActual = avance_minimo_1(static_cast<float>(real_de(valor)));
        break;
    case 'f':
        // f is a feed per revolution. Example: f0.2 with SActual 1000 sets FActual to 200.
        if (actuar) e.FActual = avance_minimo_1(static_cast<float>(real_de(valor)) * e.SActual);
        break;
    case 'S':
        // On a lathe S is read as a real; on a mill entero_de drops its fraction.
        if (actuar) e.SActual = torno ? static_cast<float>(real_de(valor)) : static_cast<float>(entero_de(valor));
        break;
    case 's':
        if (actuar && torno) e.SActual = static_cast<float>(real_de(valor));
        break;
    case 'I':
    case 'K':
        if (actuar && torno) e.paso_rosca = static_cast<float>(real_de(valor));
        break;
    case 'T':
        if (actuar) cambio_herramienta(e, valor);
        break;
    default: break; // C (canned cycle), X, Y, Z and letters the processor does not use
    }
}

// The block label before the first comma is not used by the processor and is skipped whole.
void aplicar_campos(Estado& e, Bloque& b, std::string_view linea, bool actuar)
{
    // Example: for "N10,G1,F200,X" the label "N10" is skipped and G1 and F200 are applied; X is
    // dropped because no comma follows it.
    auto coma = linea.find(',');
    while (coma != std::string_view::npos) {
        const auto siguiente_coma = linea.find(',', coma + 1);
        if (siguiente_coma == std::string_view::npos) break; // a field counts only when a comma follows it
        const std::string_view campo = linea.substr(coma + 1, siguiente_coma - coma - 1);
        // Empty fields, from two commas in a row, are skipped.
        if (!campo.empty()) aplicar_campo(e, b, campo.front(), campo.substr(1), actuar);
        coma = siguiente_coma;
    }
}

bool leer_linea_puntos(Estado& e, Cota& c, bool interpretar)
{
    std::string_view linea;
    const auto r = e.trabajo.leer(linea);
    if (r == LectorLineas::Resultado::Larga) {
        e.errores.ErrorEnCalculo(0, err::WorkLineTooLong, e.fin_simu);
        return false;
    }
    if (r == LectorLineas::Resultado::FinDatos) {
        e.errores.ErrorEnCalculo(0, err::MalformedBlock, e.fin_simu);
        return false;
    }
    // With interpretar false the line is still consumed, so the next block starts at its own field
    // line.
    if (!interpretar) return true;
    // Turning work files hold x and z only.
    int32_t* destinos[3] = {&c.x, &c.y, &c.z};
    int32_t* destinos_torno[2] = {&c.x, &c.z};
    int32_t** lista = e.torno() ? destinos_torno : destinos;
    const int n = e.torno() ? 2 : 3;
    for (int i = 0; i < n; ++i) {
        if (!leer_cota(linea, *lista[i])) {
            e.errores.ErrorEnCalculo(0, err::MalformedBlock, e.fin_simu);
            return false;
        }
    }
    // Lathe blocks carry no y value, so y is set to 0.
    if (e.torno()) c.y = 0;
    return true;
}

Lectura leer_bloque(Estado& e, Bloque& b, bool actuar)
{
    std::string_view linea;
    const auto r = e.trabajo.leer(linea);
    if (r == LectorLineas::Resultado::FinDatos) return Lectura::FinDatos;
    if (r == LectorLineas::Resultado::Larga) {
        e.errores.ErrorEnCalculo(0, err::WorkLineTooLong, e.fin_simu);
        return Lectura::FinDatos;
    }
    // g and the M count are reset because fields are applied only when present; the other fields
    // keep their values from the previous block read into b.
    b.g = -1;
    b.num_emes = 0;
    aplicar_campos(e, b, linea, actuar);
    if (!leer_linea_puntos(e, b.cotas, true)) return Lectura::FinDatos;
    // The centre line is always read, but it is parsed only for arcs, which includes G9 and G10
    // since they were mapped to 2 and 3.
    if (!leer_linea_puntos(e, b.centro, b.g == 2 || b.g == 3)) return Lectura::FinDatos;
    return Lectura::Bloque;
}

} // namespace

Lectura pedir_punto(Estado& e) { return leer_bloque(e, e.actual, true); }

Lectura pedir_next_punto(Estado& e)
{
    // With -1, a look-ahead block without its own R field shows no radius compensation. Plane and
    // length compensation are carried over from the current block because they persist between
    // blocks.
    e.siguiente.comp_radio = -1;
    e.siguiente.ori_herr = e.actual.ori_herr;
    e.siguiente.comp_long = e.actual.comp_long;
    const Lectura r = leer_bloque(e, e.siguiente, false);
    // A look-ahead that ran into an error must not be mistaken for a block.
    return e.errores.informado() ? Lectura::FinDatos : r;
}

} // namespace talvora::proc
