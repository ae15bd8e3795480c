/*
 * Builds tool names from a control's format and reads them back. NombreHerramienta expands "%d"
 * and "%%" and appends the description. LeerNombre splits at the first colon and matches the head
 * with Analizar, trying the control's format first and then "T%d.%d".
 */
#include "NombreHerramienta.h"

#include <cctype>
#include <optional>
#include <tuple>

namespace talvora::gestor {

namespace {

constexpr const char* kFormatoBase = "T%d.%d";

// Matches `texto` against `formato` whole, collecting the integers of its "%d".
std::optional<std::pair<int, int>> Analizar(const std::string& formato, const std::string& texto)
{
    // -1 is the value a missing number leaves in PartesNombre.
    int valores[2] = {-1, -1};
    int leidos = 0;
    size_t t = 0;
    for (size_t f = 0; f < formato.size(); ++f) {
        if (formato[f] == '%' && f + 1 < formato.size() && formato[f + 1] == 'd') {
            ++f;
            size_t inicio = t;
            // An optional sign becomes part of the text handed to stoi.
            if (t < texto.size() && (texto[t] == '-' || texto[t] == '+')) ++t;
            const size_t digitos = t;
            while (t < texto.size() && std::isdigit(static_cast<unsigned char>(texto[t]))) ++t;
            // At least one digit, and no more than nine so stoi cannot overflow an int.
            if (t == digitos || t - digitos > 9) return std::nullopt;
            // Only the first two are kept, but all are counted, so a format with three "%d" never
            // matches.
            if (leidos < 2) valores[leidos] = std::stoi(texto.substr(inicio, t - inicio));
            ++leidos;
            continue;
        }
        const char literal =
            formato[f] == '%' && f + 1 < formato.size() && formato[f + 1] == '%' ? formato[++f] : formato[f];
        if (t >= texto.size() || texto[t] != literal) return std::nullopt;
        ++t;
    }
    if (t != texto.size() || leidos != 2) return std::nullopt;
    return std::pair{valores[0], valores[1]};
}

} // namespace

std::string NombreHerramienta(const std::string& formato, int numero, int corrector, const std::string& descripcion)
{
    std::string nombre;
    int usados = 0;
    for (size_t i = 0; i < formato.size(); ++i) {
        if (formato[i] == '%' && i + 1 < formato.size() && formato[i + 1] == 'd') {
            // The first "%d" takes the number and every later one the corrector: "T%d.%d" with 5,
            // 2 and "Drill" gives "T5.2: Drill".
            nombre += std::to_string(usados++ == 0 ? numero : corrector);
            ++i;
        } else if (formato[i] == '%' && i + 1 < formato.size() && formato[i + 1] == '%') {
            nombre += '%';
            ++i;
        } else {
            nombre += formato[i];
        }
    }
    return nombre + ": " + descripcion;
}

PartesNombre LeerNombre(const std::string& formato, const std::string& nombre)
{
    PartesNombre partes;
    const size_t dosPuntos = nombre.find(':');
    // Without a colon the whole name is the head and the description stays empty.
    const std::string cabeza = nombre.substr(0, dosPuntos);
    if (dosPuntos != std::string::npos) {
        partes.descripcion = nombre.substr(dosPuntos + 1);
        // Only the single blank after the colon is removed.
        if (!partes.descripcion.empty() && partes.descripcion.front() == ' ') partes.descripcion.erase(0, 1);
    }
    auto numeros = Analizar(formato, cabeza);
    if (!numeros) numeros = Analizar(kFormatoBase, cabeza);
    if (numeros) std::tie(partes.numero, partes.corrector) = *numeros;
    return partes;
}

} // namespace talvora::gestor
