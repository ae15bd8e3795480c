/*
 * Looks up the current tool in two files. ini_herramienta fills Estado::datos_herr from the
 * project's tool list. Insertar_Tool finds the tool in the tool file and writes the tool-change
 * records. On the lathe, Insertar_Tool takes the compensation point from the datos_herr values
 * that ini_herramienta sets. Failures go through errores, which also sets fin_simu.
 */
#include "herramientas.h"

#include <string>
#include <string_view>
#include <vector>

#include "ErrorCode.h"
#include "fichero_texto.h"
#include "numeros.h"

namespace talvora::proc {

namespace {

bool numero_tras_ultima(std::string_view linea, std::string_view clave, int& valor)
{
    // Uses the last occurrence of the key on the line.
    const auto p = linea.rfind(clave);
    if (p == std::string_view::npos) return false;
    valor = entero_de(linea.substr(p + clave.size()));
    return true;
}

int32_t longitud(std::string_view linea, std::string_view clave, double factor = 1.0)
{
    double v = 0.0;
    buscar_numero(linea, clave, v);
    // Converts millimetres to 0.0001 mm units. Example: _D=10 with factor 0.5 gives 50000, a 5 mm
    // radius.
    return truncar(v * 10000.0 * factor);
}

void tomar_datos(Estado& e, std::string_view linea)
{
    dat_herr_t& d = e.datos_herr;
    if (!e.torno()) {
        d.rad_h = longitud(linea, " _D=", 0.5);
        d.long_h = longitud(linea, " _H=");
        return;
    }
    d.i_h = longitud(linea, "_DesgR=");
    d.k_h = longitud(linea, "_DesgL=");
    d.x_h = longitud(linea, "_DiametroDesg=");
    d.z_h = longitud(linea, "_LongitudDesg=");
    d.rad_h = longitud(linea, " r=");
    double forma = 0.0;
    buscar_numero(linea, "_CodForma=", forma);
    d.fac_h = truncar(forma);
}

// Where the tool's reference point lies from the nose centre, by shape code.
void fijar_punto_compensacion(Estado& e)
{
    static constexpr int signos[9][2] = {{0, 0}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}};
    const int forma = e.datos_herr.fac_h;
    const int r = e.datos_herr.rad_h;
    const bool conocida = forma >= 0 && forma <= 8;
    // Each coordinate is a sign times the nose radius. Example: shape 3 with r=8000 gives (-8000,
    // -8000); shapes outside 0..8 give (0, 0).
    e.punto_compen_x = conocida ? signos[forma][0] * r : 0;
    e.punto_compen_z = conocida ? signos[forma][1] * r : 0;
}

bool es_linea_de_la_herramienta(std::string_view linea, int herramienta, int corrector)
{
    const auto asterisco = linea.find('*');
    if (asterisco == std::string_view::npos || asterisco + 2 > linea.size()) return false;
    // The tool number starts two characters after '*' and ends at the next '.'. The corrector
    // follows the last '.', or is 0 when there is no '.'. Example: "* 12.3" is tool 12, corrector
    // 3.
    const std::string_view numero = linea.substr(asterisco + 2);
    const std::string_view hasta_punto = numero.substr(0, numero.find('.'));
    const auto ultimo_punto = linea.rfind('.');
    const int corr = ultimo_punto == std::string_view::npos ? 0 : entero_de(linea.substr(ultimo_punto + 1));
    return entero_de(hasta_punto) == herramienta && corr == corrector;
}

// The milling tool-definition line with " 0" put in front of its last field.
std::string con_cero_antes_del_ultimo_campo(std::string linea)
{
    while (!linea.empty() && (linea.back() == ' ' || linea.back() == '\t')) linea.pop_back();
    const auto blanco = linea.rfind(' ');
    // Example: "a b c" becomes "a b 0 c"; a line with no space gets " 0" at its start.
    linea.insert(blanco == std::string::npos ? 0 : blanco, " 0");
    return linea;
}

} // namespace

void ini_herramienta(Estado& e)
{
    std::vector<std::string> lineas;
    if (!leer_lineas_fichero(e.fichero_proyecto_herramientas, lineas)) {
        e.errores.ErrorEnCalculo(0, err::ProjectNotOpened, e.fin_simu);
        return;
    }
    for (const std::string& linea : lineas) {
        if (linea.find("Tool=") == std::string::npos) continue;
        int numero = 0;
        int corrector = 0;
        if (!numero_tras_ultima(linea, "_NumHta=", numero) || !numero_tras_ultima(linea, "_Corrector=", corrector))
            continue;
        // The first matching tool-list line wins; lines lacking either key were skipped above.
        if (numero == e.Herramienta && corrector == e.Corrector) {
            tomar_datos(e, linea);
            return;
        }
    }
    e.errores.ErrorEnCalculo(0, err::ToolNotFound, e.fin_simu);
}

void Insertar_Tool(Estado& e)
{
    std::vector<std::string> lineas;
    if (!leer_lineas_fichero(e.fichero_herramientas, lineas)) {
        e.errores.ErrorEnCalculo(0, err::ToolFileNotOpened, e.fin_simu);
        return;
    }
    std::size_t i = 0;
    while (i < lineas.size() && !es_linea_de_la_herramienta(lineas[i], e.Herramienta, e.Corrector)) ++i;
    // Milling reads the line after the match, so a match on the last line counts as not found.
    if (i == lineas.size() || (!e.torno() && i + 1 == lineas.size())) {
        e.errores.ErrorEnCalculo(0, err::ToolNotFound, e.fin_simu);
        return;
    }
    if (e.torno()) fijar_punto_compensacion(e);

    const int64_t n = e.actual.NumLinea;
    const int dec = e.variante.decimales_movimiento;
    EscritorRvp& s = e.salida;
    s.inicio(n, 6000);
    s.texto("-1.0000");
    s.fin();
    s.inicio(n, 7001);
    s.real(e.x_tool_change, dec);
    s.real(e.y_tool_change, dec);
    s.real(e.z_tool_change, dec);
    s.fin();
    if (e.torno()) {
        // The lathe copies every following line up to the next one containing '*'.
        for (std::size_t j = i + 1; j < lineas.size() && lineas[j].find('*') == std::string::npos; ++j)
            s.linea_texto(n, lineas[j]);
    } else {
        s.linea_texto(n, con_cero_antes_del_ultimo_campo(lineas[i + 1]));
        s.inicio(n, 24380);
        s.texto("0 0 1");
        s.fin();
    }
    e.last_G = 0;
}

} // namespace talvora::proc
