/*
 * Reads the project and set-up text files into a Configuracion and writes the command-stream
 * header from it. leer_proyecto and leer_setup find keys by substring search over whole lines, in
 * a fixed order. Each returns 0 or the first error code it meets. leer_setup hands the stock
 * section's lines to registros_stock, which turns each line into zero, one or two records and
 * keeps at most MAXIMO_REGISTROS_STOCK of them. escribir_cabecera takes every value from cfg as
 * the readers left it.
 */
#include "configuracion.h"

#include <array>
#include <optional>

#include "ErrorCode.h"
#include "fichero_texto.h"
#include "numeros.h"

namespace talvora::proc {

namespace {

// Searches run from `desde`; the one-pass variants carry it on, the others start at the top each time.
std::optional<std::size_t> buscar(const std::vector<std::string>& lineas, std::size_t desde, std::string_view clave)
{
    // Returns the first line at or after desde that contains clave anywhere, so a key also matches
    // inside a longer word; a desde past the end gives nullopt.
    for (std::size_t i = desde; i < lineas.size(); ++i)
        if (lineas[i].find(clave) != std::string::npos) return i;
    return std::nullopt;
}

// The text after the first '=' is read as a real; a line without '=' yields 0.0 rather than an
// error.
double numero_tras_igual(std::string_view linea)
{
    const auto igual = linea.find('=');
    return igual == std::string_view::npos ? 0.0 : real_de(linea.substr(igual + 1));
}

// Three comma-separated numbers between the first "[" at or after `desde` and the next "]".
std::optional<std::array<double, 3>> terna(std::string_view linea, std::size_t desde)
{
    const auto abre = linea.find('[', desde);
    if (abre == std::string_view::npos) return std::nullopt;
    const auto cierra = linea.find(']', abre);
    if (cierra == std::string_view::npos) return std::nullopt;
    std::string_view dentro = linea.substr(abre + 1, cierra - abre - 1);
    std::array<double, 3> t{};
    // The first two numbers must each end at a comma, while the third takes the rest, since substr
    // with npos runs to the end. Example: "[1,2.5,-3]" gives {1, 2.5, -3}, while "[1,2]" fails on
    // the second comma search.
    for (int i = 0; i < 3; ++i) {
        const auto coma = dentro.find(',');
        if (i < 2 && coma == std::string_view::npos) return std::nullopt;
        bool valido = true;
        t[static_cast<std::size_t>(i)] = real_de(dentro.substr(0, coma), &valido);
        if (!valido) return std::nullopt;
        if (i < 2) dentro.remove_prefix(coma + 1);
    }
    return t;
}

std::optional<std::array<double, 3>> terna_tras(std::string_view linea, std::string_view clave)
{
    const auto p = linea.find(clave);
    if (p == std::string_view::npos) return std::nullopt;
    // The bracket is searched from just past the key, so a bracket before the key is ignored.
    return terna(linea, p + clave.size());
}

std::optional<double> numero_tras(std::string_view linea, std::string_view clave)
{
    double v = 0.0;
    // Turns buscar_numero's flag-and-output form into an optional, so a missing key is nullopt.
    if (!buscar_numero(linea, clave, v)) return std::nullopt;
    return v;
}

enum Tipo { DESCONOCIDO, BOX, BOXHOLE, BOX_FIXT, STL, CYL_X, CYL_Y, CYL_Z, CYLHOLE_Z, ZCYL_FIXT };

Tipo tipo_stock(const Variante& v, std::string_view palabra)
{
    struct Nombre {
        const char* texto;
        Tipo tipo;
    };
    // Longer names first: "BOX" is part of the others.
    static constexpr Nombre fresa[] = {{"BOXHOLE", BOXHOLE},  {"BOX_FIXT", BOX_FIXT}, {"BOX", BOX},
                                       {"STL_FIXTFILE", STL}, {"CYLINDER_X", CYL_X},  {"CYLINDER_Y", CYL_Y},
                                       {"CYLINDER_Z", CYL_Z}};
    static constexpr Nombre torno[] = {
        {"CYLINDER_Z", CYL_Z}, {"CYLHOLE_Z", CYLHOLE_Z}, {"ZCYL_FIXT", ZCYL_FIXT}, {"STL_FIXTFILE", STL}};
    // Matching is by substring, and the first hit in table order wins. On the lathe only the four
    // lathe names are recognised, so a BOX word there is DESCONOCIDO and produces no record.
    if (v.maquina == Maquina::Fresa) {
        for (const auto& n : fresa)
            if (palabra.find(n.texto) != std::string_view::npos) return n.tipo;
    } else {
        for (const auto& n : torno)
            if (palabra.find(n.texto) != std::string_view::npos) return n.tipo;
    }
    return DESCONOCIDO;
}

} // namespace

int leer_proyecto(const Variante& v, const std::string& ruta, Configuracion& cfg)
{
    std::vector<std::string> lineas;
    if (!leer_lineas_fichero(ruta, lineas)) return err::ProjectNotOpened;
    std::size_t desde = 0;
    // On the lathe PosTorreta is required, and AvanceG00 is then searched only below it, so a
    // project listing AvanceG00 first fails with KeyMissing; a PosTorreta line without '=' gives
    // turret position 0.
    if (v.maquina == Maquina::Torno) {
        const auto torreta = buscar(lineas, 0, "PosTorreta");
        if (!torreta) return err::KeyMissing;
        const auto& l = lineas[*torreta];
        const auto igual = l.find('=');
        cfg.pos_torreta = igual == std::string::npos ? 0 : entero_de(std::string_view(l).substr(igual + 1));
        desde = *torreta + 1;
    }
    const auto avance = buscar(lineas, desde, "AvanceG00");
    if (!avance) return err::KeyMissing;
    cfg.avance_rapido = numero_tras_igual(lineas[*avance]);
    return 0;
}

int leer_setup(const Variante& v, const std::string& ruta, Configuracion& cfg)
{
    std::vector<std::string> lineas;
    if (!leer_lineas_fichero(ruta, lineas)) return err::SetupNotOpened;
    // One-pass set-ups look for each key below the previous key's line; otherwise every key is
    // searched from the top, and their order in the file does not matter.
    const auto desde_aqui = [&](std::size_t anterior) { return v.setup_en_una_pasada ? anterior + 1 : 0; };

    const auto posicion = buscar(lineas, 0, "ToolChange_position");
    if (!posicion) return err::KeyMissing;
    const std::string_view lp = lineas[*posicion];
    const auto igual = lp.find('=');
    // The triple is searched from the '='. With no '=' the search starts at the end of the line,
    // finds no bracket and reports KeyMissing.
    const auto t = terna(lp, igual == std::string_view::npos ? lp.size() : igual);
    if (!t) return err::KeyMissing;
    cfg.cambio_x = static_cast<float>((*t)[0]);
    cfg.cambio_y = static_cast<float>((*t)[1]);
    cfg.cambio_z = static_cast<float>((*t)[2]);

    const auto tiempo = buscar(lineas, desde_aqui(*posicion), "ToolChange_delay");
    if (!tiempo) return err::KeyMissing;
    cfg.tiempo_cambio = static_cast<float>(numero_tras_igual(lineas[*tiempo]));

    // A set-up file without a stock section simply has no stock.
    std::vector<std::string> stock;
    // Stock lines start two lines below the section header and run while each contains "STOCK=";
    // the first line without it ends the list. A missing section leaves cfg.stock empty and still
    // returns 0.
    if (const auto seccion = buscar(lineas, desde_aqui(*tiempo), "[STOCK]")) {
        for (std::size_t i = *seccion + 2; i < lineas.size() && lineas[i].find("STOCK=") != std::string::npos; ++i)
            stock.push_back(lineas[i]);
    }
    cfg.stock = registros_stock(v, stock);
    return 0;
}

std::vector<RegistroStock> registros_stock(const Variante& v, const std::vector<std::string>& lineas)
{
    std::vector<RegistroStock> registros;
    std::optional<std::array<double, 6>> ultima_caja;
    for (const std::string& texto : lineas) {
        const std::string_view l = texto;
        const auto igual = l.find('=');
        // With no '=' the npos + 1 wraps to 0, so the whole line is taken; the word is then cut at
        // the first space.
        std::string_view palabra = l.substr(igual + 1);
        palabra = palabra.substr(0, palabra.find(' '));
        const Tipo tipo = tipo_stock(v, palabra);

        std::vector<RegistroStock> nuevos;
        if (tipo == STL) {
            const auto p = l.find("STOCK=");
            // This record carries text instead of lengths: what follows "STOCK=" up to the first
            // space, or the line from its start when the marker is absent.
            std::string_view nombre = p == std::string_view::npos ? l : l.substr(p + 6);
            nuevos.push_back({24051, {}, std::string(nombre.substr(0, nombre.find(' ')))});
        } else if (tipo != DESCONOCIDO) {
            const auto origen = terna_tras(l, "0=");
            if (!origen) continue; // a line without its origin is not a stock the engine can draw
            const auto [x0, y0, z0] = *origen;
            const bool cilindro =
                tipo == CYL_X || tipo == CYL_Y || tipo == CYL_Z || tipo == CYLHOLE_Z || tipo == ZCYL_FIXT;
            if (cilindro) {
                const auto d = numero_tras(l, "r=");
                const auto h = numero_tras(l, "t=");
                if (!d || !h) continue;
                // r= is used as the full width D and t= as the length H; either one missing drops
                // the line.
                const double D = *d, H = *h;
                const bool fresa = v.maquina == Maquina::Fresa;
                switch (tipo) {
                case CYL_X: nuevos.push_back({24200, {x0, y0 - D / 2, z0 - D / 2, H, D, D}, {}}); break;
                case CYL_Y: nuevos.push_back({24210, {x0 - D / 2, y0, z0 - D / 2, D, H, D}, {}}); break;
                case CYL_Z:
                    // On the mill the Z cylinder is shifted by half of D in X and Y. Example:
                    // origin (0,0,0), D=40, H=100 gives {-20,-20,0,40,40,100}; the lathe keeps the
                    // origin as read.
                    if (fresa)
                        nuevos.push_back({24220, {x0 - D / 2, y0 - D / 2, z0, D, D, H}, {}});
                    else
                        nuevos.push_back({24220, {x0, y0, z0, D, D, H}, {}});
                    break;
                case CYLHOLE_Z: nuevos.push_back({24221, {x0, y0, z0, D, D, H}, {}}); break;
                // Only ZCYL_FIXT reaches the default: it is placed 15 below z0 with a fixed height
                // of 25.
                default: nuevos.push_back({24222, {x0, y0, z0 - 15, D, D, 25.0}, {}}); break;
                }
            } else {
                const auto s = terna_tras(l, "s=");
                if (!s) continue;
                // A box is its origin followed by the three sizes from s=.
                const std::array<double, 6> caja{x0, y0, z0, (*s)[0], (*s)[1], (*s)[2]};
                if (tipo == BOX) {
                    nuevos.push_back({24000, {caja.begin(), caja.end()}, {}});
                    // Kept so that a later BOX_FIXT line can place its jaws on it.
                    ultima_caja = caja;
                } else if (tipo == BOXHOLE) {
                    nuevos.push_back({24001, {caja.begin(), caja.end()}, {}});
                } else if (ultima_caja) {
                    // Vise jaws on both sides of the box they hold.
                    const auto& c = *ultima_caja;
                    // Each jaw is 20 wide and 20 high, set 10 below the box, inset 5 in Y and 10
                    // shorter than the box. Example: box {0,0,0,100,60,30} gives jaws at x=-20 and
                    // x=100, each with y=5, z=-10 and sizes 20, 50, 20.
                    nuevos.push_back({24004, {c[0] - 20, c[1] + 5, c[2] - 10, 20.0, c[4] - 10, 20.0}, {}});
                    nuevos.push_back({24004, {c[0] + c[3], c[1] + 5, c[2] - 10, 20.0, c[4] - 10, 20.0}, {}});
                } else {
                    // No box to hold (a cylinder in a vise): the fixture as the line describes it.
                    nuevos.push_back({24004, {caja.begin(), caja.end()}, {}});
                }
            }
        }
        // The engine holds five stock records; lines that no longer fit are left out whole.
        if (registros.size() + nuevos.size() > MAXIMO_REGISTROS_STOCK) continue;
        // A line's records go in together or not at all, and later lines are still tried. Example:
        // with four records held, a jaw pair is skipped, but a following box still fits as the
        // fifth.
        registros.insert(registros.end(), nuevos.begin(), nuevos.end());
    }
    return registros;
}

void escribir_cabecera(const Variante& v, const Configuracion& cfg, EscritorRvp& s)
{
    const bool torno = v.maquina == Maquina::Torno;
    // Records go out in a fixed order: a machine-dependent first record, change position, change
    // delay, turret position (lathe only), a fixed zero, rapid feed, stock records, the fixed
    // lines per machine, and the change position again.
    s.inicio(0, 24800);
    s.texto(torno ? "103 2 1" : "0 0 1");
    s.fin();
    s.inicio(0, 24003);
    s.real(cfg.cambio_x, 4);
    s.real(cfg.cambio_y, 4);
    s.real(cfg.cambio_z, 4);
    s.fin();
    s.inicio(0, 24102);
    s.real(cfg.tiempo_cambio, 4);
    s.fin();
    if (torno) {
        s.inicio(0, 24381);
        s.entero(cfg.pos_torreta);
        s.fin();
    }
    s.inicio(0, 24103);
    s.texto("0.00000");
    s.fin();
    s.inicio(0, 24104);
    // Rapid feed uses the variant's own decimal count; the other reals here use 4.
    s.real(cfg.avance_rapido, v.decimales_avance_rapido);
    s.fin();
    for (const RegistroStock& r : cfg.stock) {
        s.inicio(0, r.codigo);
        // A text-only record has no values, so only its text is written; records with values write
        // each with 4 decimals.
        if (r.valores.empty()) s.texto(r.texto);
        for (double valor : r.valores) s.real(valor, 4);
        s.fin();
    }
    s.linea_texto(0, "24005");
    if (torno) {
        s.linea_texto(0, "6001 5000.00000");
    } else {
        s.linea_texto(0, "24301 0.00000 0.00000 0.00000");
        s.linea_texto(0, "24390 1.00000 0.00000 0.00000");
        s.linea_texto(0, "24391 0.00000 1.00000 0.00000");
        s.linea_texto(0, "24392 0.00000 0.00000 1.00000");
        s.linea_texto(0, "24393 0 0.00000 0.00000 0.00000");
        s.linea_texto(0, "24380 0 0 1");
    }
    s.inicio(0, 7000);
    s.real(cfg.cambio_x, 4);
    s.real(cfg.cambio_y, 4);
    s.real(cfg.cambio_z, 4);
    s.fin();
}

} // namespace talvora::proc
