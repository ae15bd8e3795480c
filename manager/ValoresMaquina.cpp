/*
 * Converts the machine page's values to and from the project's TMaquina and TGeneral text fields
 * and checks them before a save. Triples and the six travel limits are stored as one comma-joined
 * string each, which partir splits and unir rebuilds. ValidarMaquina walks a fixed sequence of
 * rules through Reglas, which reads numbers with the decimal separator it was given, and stops at
 * the first rule that fails.
 */
#include "ValoresMaquina.h"

#include "NumeroGestor.h"

#include "common/NumberFormat.h"
#include "common/TextHelpers.h"

namespace talvora::gestor {

namespace {

// Fills the N slots in order with successive comma-separated pieces taken off a local copy of the
// text.
template <size_t N>
std::array<std::string, N> partir(std::string texto)
{
    std::array<std::string, N> partes;
    for (auto& parte : partes) parte = PartirEn(texto, ',');
    return partes;
}

// Joins with a comma only between pieces, so {"0","-5","10"} gives "0,-5,10", and empty slots keep
// their place, as in "0,,10".
template <size_t N>
std::string unir(const std::array<std::string, N>& partes)
{
    std::string texto;
    for (size_t i = 0; i < N; ++i) texto += (i ? "," : "") + partes[i];
    return texto;
}

int entero(const std::string& texto, int defecto) { return parseInteger(texto).value_or(defecto); }

// The rules, each giving its message number when it fails.
class Reglas {
public:
    explicit Reglas(char separador) : separador_(separador) {}
    bool vacio(const std::string& texto) const { return trim(texto).empty(); }
    // A value that is not a number fails the rule that compares it.
    bool mayor(const std::string& a, const std::string& b) const
    {
        const auto x = NumeroGestor(a, separador_), y = NumeroGestor(b, separador_);
        return x && y && *x > *y;
    }
    bool mayorOIgual(const std::string& a, const std::string& b) const
    {
        const auto x = NumeroGestor(a, separador_), y = NumeroGestor(b, separador_);
        return x && y && *x >= *y;
    }
    // Inclusive at both ends: with a minimum of 0 and a maximum of 100, a value of 100 passes and
    // 100.5 fails.
    bool entre(const std::string& minimo, const std::string& valor, const std::string& maximo) const
    {
        return mayorOIgual(valor, minimo) && mayorOIgual(maximo, valor);
    }

private:
    char separador_;
};

} // namespace

ValoresMaquina ValoresDe(const TMaquina& m, const TGeneral& g)
{
    ValoresMaquina v;
    v.modelo = m.Maquina;
    v.tipo = entero(m.Tipo, -1);
    v.clase = m.Tipomaquina;
    v.control = m.ControlText;
    // The project's stored unit is not read.
    v.unidad = 0;
    v.limites = partir<6>(m.LimiteMaquina);
    v.cero = partir<3>(m.CeroMaquina);
    v.pref = partir<3>(m.OrigenPref);
    // Only "1" means shown; any other text reads as false.
    v.verCero = m.VerCero == "1";
    v.verPref = m.VerOrigen == "1";
    // The clearances live in TGeneral, not with the other machine values.
    v.holguras = {g.HolguraX, g.HolguraY, g.HolguraZ};
    v.cambio = partir<3>(m.PosicionCambioHta);
    v.tiempoCambio = m.TiempoCambio;
    // Only "1" gives the back position; any other text reads as front.
    v.torreta = m.PosTorreta == "1" ? 1 : 0;
    v.velocidadMaxima = m.VelocidadMaxima;
    v.velocidadMinima = m.VelocidadMinima;
    v.avanceMaximo = m.AvanceMaximo;
    v.avanceG00 = m.AvanceG00;
    v.giroCabezal = entero(m.GiroCabezal, -1);
    v.trayectoria = entero(m.Trayectoria, -1);
    v.cotaX = entero(m.CotaX, -1);
    // The carousel values are read for every machine kind, but Almacenar writes them back for a
    // mill only.
    v.carrusel = {m.FBusquedaCero,  m.FGiroCarrusel,  m.FBusqCeroPuertaAbierta,
                  m.CotaZCambioHta, m.OFFSETCarrusel, m.RampaAceleracion};
    return v;
}

void Almacenar(const ValoresMaquina& v, TMaquina& m, TGeneral& g)
{
    m.Maquina = v.modelo;
    m.Tipo = std::to_string(v.tipo);
    m.Tipomaquina = v.clase;
    m.ControlText = v.control;
    m.Unidad = std::to_string(v.unidad);
    m.LimiteMaquina = unir(v.limites);
    m.CeroMaquina = unir(v.cero);
    m.OrigenPref = unir(v.pref);
    m.VerCero = v.verCero ? "1" : "0";
    m.VerOrigen = v.verPref ? "1" : "0";
    g.HolguraX = v.holguras[0];
    g.HolguraY = v.holguras[1];
    g.HolguraZ = v.holguras[2];
    m.PosicionCambioHta = unir(v.cambio);
    m.TiempoCambio = v.tiempoCambio;
    m.PosTorreta = std::to_string(v.torreta);
    m.VelocidadMaxima = v.velocidadMaxima;
    m.VelocidadMinima = v.velocidadMinima;
    m.AvanceMaximo = v.avanceMaximo;
    m.AvanceG00 = v.avanceG00;
    m.GiroCabezal = std::to_string(v.giroCabezal);
    // Only a lathe keeps its path direction; any other kind stores "-1".
    m.Trayectoria = v.clase == TipoMaquina::Torno ? std::to_string(v.trayectoria) : "-1";
    m.CotaX = std::to_string(v.cotaX);
    // For any other kind the project's carousel fields are left as they were.
    if (v.clase == TipoMaquina::Fresa) {
        m.FBusquedaCero = v.carrusel[0];
        m.FGiroCarrusel = v.carrusel[1];
        m.FBusqCeroPuertaAbierta = v.carrusel[2];
        m.CotaZCambioHta = v.carrusel[3];
        m.OFFSETCarrusel = v.carrusel[4];
        m.RampaAceleracion = v.carrusel[5];
    }
}

int ValidarMaquina(const ValoresMaquina& v, char separador)
{
    const Reglas r(separador);
    // Every kind except a lathe, including Ninguna, gets the Y-axis rules; the carousel rules
    // further down apply to Fresa alone.
    const bool fresa = v.clase != TipoMaquina::Torno;
    if (v.tipo < 0) return 501;
    if (v.control.empty()) return 502;
    if (v.unidad < 0) return 503;
    // All six limits must be present before any comparison; an empty X minimum gives 504 and an
    // empty Z maximum gives 509.
    for (int i = 0; i < 6; ++i)
        if (r.vacio(v.limites[i])) return 504 + i;
    const auto& l = v.limites;
    // Each maximum must be strictly greater; for example, X from -500 to 0 passes, and -500 to
    // -500 fails with 510.
    if (!r.mayor(l[3], l[0])) return 510;
    if (fresa && !r.mayor(l[4], l[1])) return 511;
    if (!r.mayor(l[5], l[2])) return 512;
    for (int i = 0; i < 3; ++i)
        if (r.vacio(v.cero[i])) return 513 + i;
    // The reference zero must lie inside the travel, and its ends count as inside.
    if (!r.entre(l[0], v.cero[0], l[3])) return 516;
    if (fresa && !r.entre(l[1], v.cero[1], l[4])) return 517;
    if (!r.entre(l[2], v.cero[2], l[5])) return 518;
    // The preferred origin is only checked for being present, not for its range.
    for (int i = 0; i < 3; ++i)
        if (r.vacio(v.pref[i])) return 519 + i;
    for (int i = 0; i < 3; ++i)
        if (r.vacio(v.cambio[i])) return 525 + i;
    // The tool change position must also lie within the travel limits.
    if (!r.entre(l[0], v.cambio[0], l[3])) return 528;
    if (fresa && !r.entre(l[1], v.cambio[1], l[4])) return 529;
    if (!r.entre(l[2], v.cambio[2], l[5])) return 530;
    if (r.vacio(v.tiempoCambio)) return 531;
    // A tool change time of 0 is allowed, while the maximum speed and both feeds must be above 0.
    if (!r.mayorOIgual(v.tiempoCambio, "0")) return 532;
    if (r.vacio(v.velocidadMaxima)) return 533;
    if (!r.mayor(v.velocidadMaxima, "0")) return 534;
    if (r.vacio(v.velocidadMinima)) return 535;
    if (!r.mayorOIgual(v.velocidadMinima, "0")) return 536;
    // Equal speeds pass: a maximum of 3000 with a minimum of 3000 is accepted.
    if (!r.mayorOIgual(v.velocidadMaxima, v.velocidadMinima)) return 537;
    if (r.vacio(v.avanceMaximo)) return 538;
    if (!r.mayor(v.avanceMaximo, "0")) return 539;
    if (r.vacio(v.avanceG00)) return 540;
    if (!r.mayor(v.avanceG00, "0")) return 541;
    // These are list positions, so -1 means nothing was chosen.
    if (v.giroCabezal < 0) return 542;
    if (!fresa && v.trayectoria < 0) return 543;
    if (!fresa && v.cotaX < 0) return 544;
    if (v.clase == TipoMaquina::Fresa)
        for (int i = 0; i < 6; ++i)
            if (r.vacio(v.carrusel[i])) return 588 + i;
    return 0;
}

} // namespace talvora::gestor
