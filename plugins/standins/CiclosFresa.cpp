// The fixed cycles of the milling calculator, made of rapid and feed moves in the XY plane.
#include "CalculadoraFresa.h"
#include "ErrorCode.h"

#include "common/NumberFormat.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace talvora::standins {

namespace {

constexpr double kDespegue = 1; // mm above the last depth a peck drill comes back down to

} // namespace

// Z (reference) and I (bottom) are required. Lengths are scaled by factor, so inch input becomes
// mm.
bool CalculadoraFresa::DefinirCiclo(Estado& nuevo, int g, const Palabras& palabras)
{
    auto valor = [&](char letra) -> std::optional<double> {
        auto word = palabras.find(letra);
        if (word == palabras.end()) return std::nullopt;
        // K is a dwell and stays unscaled, except in G87, where it is a half side: with G70, K2
        // becomes 50.8.
        return *parseNumber(word->second) * (letra == 'K' && g != 87 ? 1 : nuevo.factor);
    };
    const auto z = valor('Z'), i = valor('I');
    if (!z || !i) return Fallo(err::Syntax);
    CicloFijo ciclo;
    ciclo.g = g;
    // Kept so that G98 can return to the height the cycle started from.
    ciclo.inicial = nuevo.actual[2];
    // Incremental: from Z10, Z-5 I-3 gives a reference of 5 and a bottom of 2.
    ciclo.referencia = nuevo.incremental ? nuevo.actual[2] + *z : *z;
    ciclo.fondo = nuevo.incremental ? ciclo.referencia + *i : *i;
    // The bottom must lie below the reference; absolute Z2 I-10 passes, and Z-10 I2 fails.
    if (ciclo.fondo >= ciclo.referencia) return Fallo(err::NotPositive);
    const bool bolsillo = g == 87 || g == 88;
    if (bolsillo) {
        const auto j = valor('J'), k = valor('K'), r = valor('R');
        if (!j || !r || (g == 87 && !k)) return Fallo(err::Syntax);
        ciclo.j = *j;
        // G88 uses its radius J for both half sides.
        ciclo.k = g == 87 ? *k : *j;
        ciclo.ancho = *r;
        if (ciclo.j <= 0 || ciclo.k <= 0 || ciclo.ancho <= 0) return Fallo(err::NotPositive);
    } else {
        ciclo.espera = valor('K').value_or(0);
        if (ciclo.espera < 0) return Fallo(err::NotPositive);
    }
    if (g == 83 && !palabras.count('Q')) return Fallo(err::Syntax);
    ciclo.picada = valor('Q').value_or(0);
    // Q is optional, except that G83 needs a positive one.
    if (ciclo.picada < 0 || (g == 83 && ciclo.picada == 0)) return Fallo(err::NotPositive);
    // The cycle is replaced only after every check passes.
    nuevo.ciclo = ciclo;
    return true;
}

void CalculadoraFresa::Mover(Estado& e, int movimiento, const std::string& campos, const std::array<double, 3>& destino)
{
    // A zero-length move writes nothing.
    if (destino == e.actual) return;
    const std::string fields = campos + "G" + std::to_string(movimiento) + "," + CamposModales(e);
    // The point moves before Escribir, so the line carries the destination.
    e.actual = destino;
    Escribir(e, fields, destino);
}

bool CalculadoraFresa::EjecutarCiclo(Estado& nuevo, const std::string& campos, double x, double y)
{
    // All checks come before any output, so a failing cycle writes nothing and leaves state_ as it
    // was.
    if (nuevo.herramienta == 0) return Fallo(err::NoTool);
    // A spindle speed is required only with feed per revolution.
    if (!nuevo.porMinuto && nuevo.velocidad <= 0) return Fallo(err::SpeedTooLow);
    if (nuevo.avance <= 0) return Fallo(err::FeedTooLow);
    const CicloFijo& c = nuevo.ciclo;
    const double ref = c.referencia, fondo = c.fondo;
    auto en = [&](double px, double py, double pz) { return std::array<double, 3>{px, py, pz}; };
    auto esperar = [&] {
        if (c.espera > 0) Escribir(nuevo, campos + "t" + formatFixed(c.espera, 4) + ",", nuevo.actual);
    };

    // Rapid in the plane at the current height first, then down to the reference plane.
    Mover(nuevo, 0, campos, en(x, y, nuevo.actual[2]));
    Mover(nuevo, 0, campos, en(x, y, ref));
    switch (c.g) {
    case 83:
        // With a reference of 0, a bottom of -7 and Q3: feed to -3, rapid to 0; rapid to -2, feed
        // to -6, rapid to 0; rapid to -5, feed to -7; then rapid to 0.
        for (double hecho = ref; hecho > fondo;) {
            const double siguiente = std::max(hecho - c.picada, fondo);
            if (hecho < ref) Mover(nuevo, 0, campos, en(x, y, hecho + kDespegue));
            Mover(nuevo, 1, campos, en(x, y, siguiente));
            if (siguiente > fondo) Mover(nuevo, 0, campos, en(x, y, ref));
            hecho = siguiente;
        }
        Mover(nuevo, 0, campos, en(x, y, ref));
        break;
    case 87:
    case 88: {
        // Rings grow evenly out to the half sides: J10, K6 and R4 give 3 rings, with half sides of
        // 3.33 by 2, 6.67 by 4 and 10 by 6.
        const int vueltas = static_cast<int>(std::ceil(std::max(c.j, c.k) / c.ancho));
        for (double nivel = ref; nivel > fondo;) {
            // A Q of 0 cuts the whole depth in one level.
            nivel = c.picada > 0 ? std::max(nivel - c.picada, fondo) : fondo;
            Mover(nuevo, 1, campos, en(x, y, nivel));
            for (int n = 1; n <= vueltas; ++n) {
                const double a = c.j * n / vueltas, b = c.k * n / vueltas;
                Mover(nuevo, 1, campos, en(x + a, y, nivel));
                if (c.g == 87) {
                    for (const auto& [px, py] :
                         {std::pair{x + a, y + b}, {x - a, y + b}, {x - a, y - b}, {x + a, y - b}, {x + a, y}})
                        Mover(nuevo, 1, campos, en(px, py, nivel));
                } else {
                    // The arc centre is set to the pocket centre at this level before the two G3
                    // half circles.
                    nuevo.centro = en(x, y, nivel);
                    Mover(nuevo, 3, campos, en(x - a, y, nivel));
                    Mover(nuevo, 3, campos, en(x + a, y, nivel));
                }
            }
            Mover(nuevo, 1, campos, en(x, y, nivel));
        }
        Mover(nuevo, 0, campos, en(x, y, ref));
        break;
    }
    default:
        Mover(nuevo, 1, campos, en(x, y, fondo));
        // Every other cycle dwells at the bottom when K is positive.
        if (c.g != 81) esperar();
        // Taps, reamers and boring bars with a dwell leave at feed; the others at rapid.
        Mover(nuevo, c.g == 84 || c.g == 85 || c.g == 89 ? 1 : 0, campos, en(x, y, ref));
        break;
    }
    // With G98 the tool rises to the starting height; with G99 it stays at the reference plane.
    if (nuevo.volverInicial) Mover(nuevo, 0, campos, en(x, y, c.inicial));
    // The moved state is committed only after the whole cycle is written.
    state_ = nuevo;
    return true;
}

} // namespace talvora::standins
