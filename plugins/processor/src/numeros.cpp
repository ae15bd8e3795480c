/*
 * Parses the numbers of work-file and text-file fields by hand and with std::from_chars, so the
 * decimal point is '.' whatever the locale. The integer readers clamp instead of overflowing.
 * leer_cota turns a fixed-point coordinate into integer counts of 0.0001 mm.
 */
#include "numeros.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace talvora::proc {

namespace {
std::string_view sin_blancos_delante(std::string_view t)
{
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
    return t;
}
} // namespace

int64_t entero_largo_de(std::string_view texto)
{
    texto = sin_blancos_delante(texto);
    bool negativo = false;
    if (!texto.empty() && (texto.front() == '-' || texto.front() == '+')) {
        negativo = texto.front() == '-';
        texto.remove_prefix(1);
    }
    constexpr int64_t limite = std::numeric_limits<int32_t>::max();
    int64_t valor = 0;
    for (char c : texto) {
        if (c < '0' || c > '9') break;
        valor = valor * 10 + (c - '0');
        // Clamping after each digit keeps valor bounded, so a long run of digits gives 2147483647,
        // negated for a '-'.
        if (valor > limite) valor = limite;
    }
    return negativo ? -valor : valor;
}

int32_t entero_de(std::string_view texto) { return static_cast<int32_t>(entero_largo_de(texto)); }

double real_de(std::string_view texto, bool* valido)
{
    texto = sin_blancos_delante(texto);
    if (!texto.empty() && texto.front() == '+') texto.remove_prefix(1);
    double valor = 0.0;
    const auto r = std::from_chars(texto.data(), texto.data() + texto.size(), valor);
    // invalid_argument (no number at all) counts as valid with the value 0. result_out_of_range
    // zeroes the value and marks it invalid.
    const bool bien = r.ec == std::errc() || r.ec == std::errc::invalid_argument;
    if (r.ec != std::errc()) valor = 0.0;
    if (valido) *valido = bien && std::isfinite(valor);
    return valor;
}

bool leer_cota(std::string_view& resto, int32_t& unidades)
{
    std::size_t i = 0;
    while (i < resto.size() && (resto[i] == ' ' || resto[i] == '\t')) ++i;
    bool negativo = false;
    if (i < resto.size() && (resto[i] == '-' || resto[i] == '+')) negativo = resto[i++] == '-';
    int64_t diezmilesimas = 0;
    int digitos_enteros = 0;
    for (; i < resto.size() && resto[i] >= '0' && resto[i] <= '9'; ++i) {
        // More than nine integer digits are refused outright.
        if (++digitos_enteros > 9) return false;
        diezmilesimas = diezmilesimas * 10 + (resto[i] - '0');
    }
    if (i >= resto.size() || resto[i] != '.') return false;
    ++i;
    // Exactly four decimals are used and any further ones are skipped. Example: 1.23456 gives
    // 12345 ten-thousandths, truncated rather than rounded.
    for (int d = 0; d < 4; ++d, ++i) {
        if (i >= resto.size() || resto[i] < '0' || resto[i] > '9') return false;
        diezmilesimas = diezmilesimas * 10 + (resto[i] - '0');
    }
    while (i < resto.size() && resto[i] >= '0' && resto[i] <= '9') ++i;
    if (i < resto.size() && resto[i] != ' ' && resto[i] != '\t') return false;
    resto.remove_prefix(i);

    // The same value atof gives for the cut text, then through single precision.
    const double mm = static_cast<double>(negativo ? -diezmilesimas : diezmilesimas) / 10000.0;
    // The product is computed in single precision and then truncated toward zero, so it can come
    // out one count below the decimal value.
    const float producto = static_cast<float>(mm) * 10000.0f;
    // The negated test also rejects NaN, and a magnitude under 2.0e9 keeps the int32 cast in
    // range.
    if (!(std::fabs(producto) < 2.0e9f)) return false;
    unidades = static_cast<int32_t>(producto);
    return true;
}

bool buscar_numero(std::string_view linea, std::string_view clave, double& valor)
{
    const auto p = linea.find(clave);
    if (p == std::string_view::npos) {
        valor = 0.0;
        return false;
    }
    valor = real_de(linea.substr(p + clave.size()));
    return true;
}

} // namespace talvora::proc
