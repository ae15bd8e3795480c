/*
 * Renumbers a program's blocks in two passes over the lines. NumerosNuevos first maps each old
 * leading block number to its new one. The first pass rewrites, through that map, the jump and
 * profile references of the lines that may hold them, and stops at the first reference to a block
 * that does not exist. The second pass drops blank lines and puts a new number at the head of each
 * remaining line. Avance reports progress after every line of both passes, and a cancel returns an
 * empty result.
 */
#include "Renumeracion.h"

#include "TextosEditor.h"
#include "common/TextHelpers.h"

#include <array>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

namespace talvora::editor {

namespace {

bool esDigito(char c) { return c >= '0' && c <= '9'; }
bool esBlanco(char c) { return c == ' ' || c == '\t'; }
bool esVacia(const std::string& linea) { return trimView(linea).empty(); }

size_t finDigitos(std::string_view texto, size_t desde)
{
    while (desde < texto.size() && esDigito(texto[desde])) ++desde;
    return desde;
}

// The digits of a block number without leading zeros: N10, N0010 and n010 name the same block.
std::string_view clave(std::string_view digitos)
{
    // All zeros give "0", so N0 and N000 share a key.
    const size_t primero = digitos.find_first_not_of('0');
    return primero == std::string_view::npos ? std::string_view("0") : digitos.substr(primero);
}

// The new number of every block number that leads a line: the first such line from the top wins.
class NumerosNuevos {
public:
    NumerosNuevos(const std::vector<std::string>& lineas, std::int64_t inicio, std::int64_t paso)
    {
        nuevos_.reserve(lineas.size());
        std::int64_t posicion = 0;
        for (const std::string& linea : lineas) {
            // Blank lines take no position, as in the second pass that drops them: with start 10
            // and step 10, the lines N5, blank, N7 map 5 to 10 and 7 to 20.
            if (esVacia(linea)) continue;
            if (linea.size() > 1 && (linea[0] == 'N' || linea[0] == 'n') && esDigito(linea[1])) {
                const std::string_view digitos = std::string_view(linea).substr(1, finDigitos(linea, 1) - 1);
                nuevos_.try_emplace(std::string(clave(digitos)), inicio + paso * posicion);
            }
            // An unnumbered line still takes a position, so the map agrees with the numbers the
            // second pass hands out.
            ++posicion;
        }
    }

    std::optional<std::string> buscar(std::string_view digitos) const
    {
        if (digitos.empty()) return std::nullopt;
        const auto it = nuevos_.find(std::string(clave(digitos)));
        if (it == nuevos_.end()) return std::nullopt;
        // The new number comes back as written, with its N, e.g. "N0020".
        return NumeroBloque(it->second);
    }

private:
    std::unordered_map<std::string, std::int64_t> nuevos_;
};

struct Fallo {
    std::string referencia;
};

// The line without blanks and upper-cased, with the position in the line of each of its characters.
struct LineaCompacta {
    explicit LineaCompacta(const std::string& linea)
    {
        texto.reserve(linea.size());
        origen.reserve(linea.size());
        for (size_t i = 0; i < linea.size(); ++i) {
            if (esBlanco(linea[i])) continue;
            texto.push_back(linea[i] >= 'a' && linea[i] <= 'z' ? static_cast<char>(linea[i] - 'a' + 'A') : linea[i]);
            origen.push_back(i);
        }
    }
    std::string texto;
    std::vector<size_t> origen;
};

// G25N..G29N: "Na.b[.r]" becomes "N<a'>.<b' without N>.<r or 1>" everywhere in the line; "G2xN<a>"
// becomes "G2x N<a'>".
std::optional<Fallo> traducirSalto(std::string& linea, std::string_view salto, size_t posG, size_t posN,
                                   const NumerosNuevos& numeros)
{
    size_t finPalabra = posN;
    while (finPalabra < linea.size() && !esBlanco(linea[finPalabra])) ++finPalabra;
    // The reference word runs to the next blank, so "N10.20.3" is taken whole.
    const std::string_view palabra = std::string_view(linea).substr(posN, finPalabra - posN);
    const size_t finA = finDigitos(palabra, 1);
    const std::string_view a = palabra.substr(1, finA - 1);
    const auto nuevoA = numeros.buscar(a);
    // When no digits follow the N, the report shows the rest of the word instead.
    if (!nuevoA) return Fallo{"N" + std::string(a.empty() ? palabra.substr(1) : a)};
    if (palabra.find('.') == std::string_view::npos) {
        // With N10 mapped to N0020, "G25N10" becomes "G25 N0020"; the span from the G to the
        // digits is replaced, so blanks between them are dropped.
        const std::string nuevo = std::string(salto.substr(0, 3)) + " " + *nuevoA;
        linea.replace(posG, posN + finA - posG, nuevo);
        return std::nullopt;
    }
    size_t fin = finA;
    std::string_view b, r = "1";
    // The repeat count is taken only when digits follow its dot; otherwise it stays 1.
    if (fin < palabra.size() && palabra[fin] == '.') {
        const size_t finB = finDigitos(palabra, fin + 1);
        b = palabra.substr(fin + 1, finB - fin - 1);
        fin = finB;
        if (fin + 1 < palabra.size() && palabra[fin] == '.' && esDigito(palabra[fin + 1])) {
            const size_t finR = finDigitos(palabra, fin + 1);
            r = palabra.substr(fin + 1, finR - fin - 1);
            fin = finR;
        }
    }
    const auto nuevoB = numeros.buscar(b);
    if (!nuevoB) return Fallo{"N" + std::string(b)};
    const std::string escrito(palabra.substr(0, fin));
    // The second block loses its N: with 10 mapped to N0020 and 30 to N0040, "N10.30" becomes
    // "N0020.0040.1", and every copy of that text in the line is changed.
    linea = replaceAll(std::move(linea), escrito, *nuevoA + "." + nuevoB->substr(1) + "." + std::string(r));
    return std::nullopt;
}

// G66/G68/G69: the blocks after "P13=K" and "P14=K" (first and last of the profile).
std::optional<Fallo> traducirPerfil(std::string& linea, const NumerosNuevos& numeros)
{
    for (const std::string_view marca : {"P13=K", "P14=K"}) {
        // The upper-case copy is made again for each mark because the first replacement may change
        // the line's length.
        const std::string mayusculas = upper(linea);
        const size_t pos = mayusculas.find(marca);
        if (pos == std::string::npos) continue;
        const size_t desde = pos + marca.size();
        const size_t hasta = finDigitos(linea, desde);
        const auto nuevo = numeros.buscar(std::string_view(linea).substr(desde, hasta - desde));
        if (!nuevo) {
            size_t finPalabra = desde;
            while (finPalabra < linea.size() && !esBlanco(linea[finPalabra])) ++finPalabra;
            return Fallo{"N" + linea.substr(desde, finPalabra - desde)};
        }
        // Only the digits are replaced, without the N: with 5 mapped to N0010, "P13=K5" becomes
        // "P13=K0010".
        linea.replace(desde, hasta - desde, nuevo->substr(1));
    }
    return std::nullopt;
}

// Most lines hold no G followed by a 2 or a 6 at all: nothing to compact then.
bool puedeTenerReferencia(std::string_view linea)
{
    for (size_t g = linea.find_first_of("Gg"); g != std::string_view::npos; g = linea.find_first_of("Gg", g + 1)) {
        size_t siguiente = g + 1;
        while (siguiente < linea.size() && esBlanco(linea[siguiente])) ++siguiente;
        if (siguiente < linea.size() && (linea[siguiente] == '2' || linea[siguiente] == '6')) return true;
    }
    return false;
}

std::optional<Fallo> traducirReferencias(std::string& linea, const NumerosNuevos& numeros)
{
    static constexpr std::array<std::string_view, 5> saltos{"G25N", "G26N", "G27N", "G28N", "G29N"};
    static constexpr std::array<std::string_view, 3> ciclos{"G66", "G68", "G69"};
    const LineaCompacta compacta(linea);
    // Only the first jump code found is translated, and a line with a jump is not looked at for
    // profile cycles.
    for (const std::string_view salto : saltos) {
        // Positions in the compact text are mapped back through origen, so G and N may stand apart
        // in the line; pos + 3 is the N of, e.g., "G25N".
        const size_t pos = compacta.texto.find(salto);
        if (pos != std::string::npos)
            return traducirSalto(linea, salto, compacta.origen[pos], compacta.origen[pos + 3], numeros);
    }
    for (const std::string_view ciclo : ciclos)
        if (compacta.texto.find(ciclo) != std::string::npos) return traducirPerfil(linea, numeros);
    return std::nullopt;
}

class Avance {
public:
    Avance(const ProgresoRenumeracion& progreso, size_t lineas) : progreso_(progreso), total_(2 * lineas) {}
    // One more line done; false when the caller cancelled.
    bool linea()
    {
        ++hechas_;
        // Progress is rounded down to tens: with 40 lines, 80 steps, the ninth step reports (9 *
        // 10 / 80) * 10 = 10.
        return !progreso_ || progreso_(static_cast<int>(hechas_ * 10 / total_) * 10);
    }

private:
    const ProgresoRenumeracion& progreso_;
    size_t total_;
    size_t hechas_ = 0;
};

} // namespace

std::string NumeroBloque(std::int64_t numero)
{
    char texto[8];
    // Taking the value modulo 10000 keeps the last four digits, so 10010 gives N0010; eight bytes
    // hold the N, four digits and the terminator.
    std::snprintf(texto, sizeof texto, "N%04d", static_cast<int>(numero % 10000));
    return texto;
}

NumberedError ResultadoRenumeracion::aviso() const
{
    return NumberedError(texto::ReferenciaInexistente, std::vector<std::string>{referencia, std::to_string(linea)});
}

ResultadoRenumeracion Renumerar(const std::vector<std::string>& lineas, int inicio, int paso,
                                const ProgresoRenumeracion& progreso)
{
    if (inicio < 0 || paso <= 0) throw std::invalid_argument("renumbering needs a start >= 0 and a step > 0");
    using Estado = ResultadoRenumeracion::Estado;
    ResultadoRenumeracion resultado;
    const NumerosNuevos numeros(lineas, inicio, paso);
    Avance avance(progreso, lineas.size());

    // Only the lines whose references changed are copied, in line order.
    std::vector<std::pair<size_t, std::string>> traducidas;
    for (size_t i = 0; i < lineas.size(); ++i) {
        if (puedeTenerReferencia(lineas[i])) {
            std::string linea = lineas[i];
            if (const auto fallo = traducirReferencias(linea, numeros)) {
                resultado.estado = Estado::ReferenciaInexistente;
                resultado.referencia = fallo->referencia;
                resultado.linea = static_cast<int>(i + 1);
                return resultado;
            }
            // Unchanged lines are not copied, so the second pass reads them from the caller's
            // vector.
            if (linea != lineas[i]) traducidas.emplace_back(i, std::move(linea));
        }
        if (!avance.linea()) return {Estado::Cancelado, {}, {}, 0};
    }

    resultado.lineas.reserve(lineas.size());
    std::int64_t numero = inicio;
    auto traducida = traducidas.begin();
    for (size_t i = 0; i < lineas.size(); ++i) {
        const bool cambio = traducida != traducidas.end() && traducida->first == i;
        // traducidas is in line order, so one iterator walks it alongside i.
        const std::string& linea = cambio ? (traducida++)->second : lineas[i];
        if (!esVacia(linea)) {
            // Only an upper-case N followed by a digit is stripped in this pass; any other line
            // gets the new number and a blank before its text.
            const bool numerada = linea.size() > 1 && linea[0] == 'N' && esDigito(linea[1]);
            const size_t resto = numerada ? finDigitos(linea, 1) : 0;
            std::string nueva = NumeroBloque(numero);
            nueva.reserve(nueva.size() + 1 + linea.size() - resto);
            if (!numerada) nueva += ' ';
            // Everything after the old digits is kept, so "N5 G01 X10" numbered 10 becomes "N0010
            // G01 X10".
            nueva.append(linea, resto);
            resultado.lineas.push_back(std::move(nueva));
            numero += paso;
        }
        if (!avance.linea()) return {Estado::Cancelado, {}, {}, 0};
    }
    return resultado;
}

} // namespace talvora::editor
