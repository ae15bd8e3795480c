#include "FormatoLinea.h"

#include "common/TextHelpers.h"

namespace talvora::editor {

namespace {

bool esLetra(char c) { return c >= 'A' && c <= 'Z'; }
bool esNumero(char c) { return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'; }

// Spacing of the code part. The first character is never examined, only looked back at.
std::string espaciar(std::string s, bool iso)
{
    for (size_t i = 1; i < s.size(); ++i) {
        if ((esLetra(s[i]) || s[i] == '(') && esNumero(s[i - 1])) s.insert(i++, 1, ' ');
        if (!iso || !esLetra(s[i])) continue;
        while (i + 1 < s.size() && s[i + 1] == ' ') s.erase(i + 1, 1);
        if (i + 1 < s.size() && esLetra(s[i + 1])) s.insert(++i, 1, ' ');
    }
    if (!iso) return s;
    // The first character escaped the loop: a leading N glued to a letter, or two letters at the end.
    if (s.size() > 1 && s[0] == 'N' && esLetra(s[1])) s = replaceAll(std::move(s), "N", "N ");
    if (const size_t n = s.size(); n > 1 && esLetra(s[n - 1]) && s[n - 2] != ' ') s.insert(n - 1, 1, ' ');
    return s;
}

// Style 1 upper-cases a leading parenthesised comment: up to its ")" after code, up to and including a
// following ";" (or to the end) when the line is only the comment.
std::string colaEstilo1(std::string_view cola, bool sinCodigo)
{
    if (cola.empty() || cola.front() != '(') return std::string(cola);
    const size_t fin = cola.find(sinCodigo ? ';' : ')');
    const size_t largo = fin == std::string_view::npos ? cola.size() : fin + 1;
    return upper(cola.substr(0, largo)) + std::string(cola.substr(largo));
}

} // namespace

EstiloFormato EstiloDeFormatear(int formatear)
{
    if (formatear == 1) return EstiloFormato::IsoComentario;
    if (formatear == 2) return EstiloFormato::Libre;
    return EstiloFormato::Iso;
}

LineaFormateada FormatearLinea(std::string_view linea, EstiloFormato estilo)
{
    const bool iso = estilo != EstiloFormato::Libre;
    const size_t corte = linea.find_first_of(iso ? ";(" : ";:$&%");
    std::string resultado;
    if (corte == std::string_view::npos) {
        resultado = espaciar(upper(linea), iso);
    } else {
        const std::string codigo = espaciar(upper(trimView(linea.substr(0, corte))), iso);
        const std::string cola = estilo == EstiloFormato::IsoComentario
                                     ? colaEstilo1(linea.substr(corte), codigo.empty())
                                     : std::string(linea.substr(corte));
        resultado = codigo.empty() ? cola : codigo + " " + cola;
    }
    const int anadidos = static_cast<int>(resultado.size()) - static_cast<int>(linea.size());
    return {std::move(resultado), anadidos};
}

} // namespace talvora::editor
