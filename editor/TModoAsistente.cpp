/*
 * Helpers for the assistant's modes: resetting every value to its default, choosing the name a
 * message gives a parameter, and checking typed text against a field's limits. `partir` splits the
 * text into an optional sign, integer digits, a decimal point and decimal digits. `comprobar` then
 * applies its tests in a fixed order, and the first one that fails names the text and the limit;
 * an empty RechazoValor means the text is acceptable.
 */
#include "TModoAsistente.h"

#include "TextosAsistente.h"

#include <string>

namespace talvora::editor {

namespace {

bool esCifra(char c) { return c >= '0' && c <= '9'; }

// The string views point into the caller's text and are valid only while that text exists.
struct Partes {
    bool signoMenos = false;
    bool signo = false;
    std::string_view enteros, decimales;
    bool punto = false;
    bool valido = true;
};

Partes partir(std::string_view texto)
{
    Partes p;
    // Only one leading sign is removed. In "+-1" the remaining '-' falls into the integer part and
    // makes the text invalid.
    if (!texto.empty() && (texto[0] == '+' || texto[0] == '-')) {
        p.signo = true;
        p.signoMenos = texto[0] == '-';
        texto.remove_prefix(1);
    }
    const size_t punto = texto.find('.');
    p.punto = punto != std::string_view::npos;
    // When there is no point, `punto` is npos and substr takes the whole remaining text as the
    // integer part.
    p.enteros = texto.substr(0, punto);
    p.decimales = p.punto ? texto.substr(punto + 1) : std::string_view{};
    // A second '.' lands in the decimal part and fails the digit check there.
    for (std::string_view parte : {p.enteros, p.decimales})
        for (char c : parte)
            if (!esCifra(c)) p.valido = false;
    return p;
}

RechazoValor comprobar(const TValor& valor, std::string_view texto, bool parcial)
{
    // Blank text is acceptable at this stage.
    if (texto.empty()) return {};
    const Partes p = partir(texto);
    if (!p.valido) return {texto::NoNumerico, {}};
    // Only a complete value must contain a digit. For example, "-" or "." is refused in full but
    // allowed in partial, while "5." passes both.
    if (!parcial && p.enteros.empty() && p.decimales.empty()) return {texto::NoNumerico, {}};
    if (p.signoMenos && valor.signo == 2) return {texto::SoloPositivo, {}};
    // For example, with 3 integer digits allowed, "-1234" has its sign removed, and 4 > 3 gives
    // DemasiadosEnteros with the limit "3".
    if (static_cast<int>(p.enteros.size()) > valor.digitosEnteros)
        return {texto::DemasiadosEnteros, std::to_string(valor.digitosEnteros)};
    // A field with no decimals refuses even a bare point, so "5." is refused there even while
    // typing. With 2 decimals allowed, "1.234" gives the limit "2".
    if ((p.punto && valor.digitosDecimales == 0) || static_cast<int>(p.decimales.size()) > valor.digitosDecimales)
        return {texto::DemasiadosDecimales, std::to_string(valor.digitosDecimales)};
    return {};
}

} // namespace

void PonerValoresPorDefecto(std::vector<TModoAsistente>& modos)
{
    for (TModoAsistente& modo : modos)
        for (TValor& valor : modo.valores) valor.actual = valor.porDefecto;
}

std::string NombreParaMensaje(const TModoAsistente& modo, size_t parametro)
{
    // A missing or empty label falls back to the value's address; an index past both lists gives
    // an empty string.
    if (parametro < modo.etiquetas.size() && !modo.etiquetas[parametro].empty()) return modo.etiquetas[parametro];
    return parametro < modo.valores.size() ? modo.valores[parametro].nombre : std::string();
}

RechazoValor ComprobarValor(const TValor& valor, std::string_view texto) { return comprobar(valor, texto, false); }

RechazoValor ComprobarValorParcial(const TValor& valor, std::string_view texto)
{
    return comprobar(valor, texto, true);
}

} // namespace talvora::editor
