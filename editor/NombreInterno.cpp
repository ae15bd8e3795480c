/*
 * Reads the name format setting and moves a program's name between the header lines and the name
 * dialog. Where the name sits depends on Porciento, which NombreActual reads and GuardarNombre
 * writes in the same places, while AjustarNombre fits the dialog's entry to the format.
 */
#include "NombreInterno.h"

#include <algorithm>
#include <charconv>

namespace talvora::editor {

FormatoNombre LeerFormatoNombre(std::string_view texto)
{
    if (texto.empty()) return {};
    // Any first letter other than 'N' allows any characters; the length stays 5 unless the whole
    // rest parses as a positive number, so "X8" gives any characters of length 8 and "N3a" gives
    // digits of length 5.
    FormatoNombre formato{texto.front() == 'N', 5};
    const std::string_view resto = texto.substr(1);
    int longitud = 0;
    const auto [fin, error] = std::from_chars(resto.data(), resto.data() + resto.size(), longitud);
    if (error == std::errc() && fin == resto.data() + resto.size() && longitud > 0) formato.longitud = longitud;
    return formato;
}

std::string NombreActual(const std::vector<std::string>& cabecera, int porciento, const FormatoNombre& formato)
{
    const auto n = static_cast<size_t>(formato.longitud);
    if (cabecera.empty()) return std::string(n, '0');
    if (porciento == 0) return cabecera.front();
    if (porciento == 2) return cabecera.size() > 1 ? cabecera[1].substr(0, n) : std::string();
    // With Porciento 1 the first line is "%" plus the name, so the name starts at its second
    // character.
    return cabecera.front().size() > 1 ? cabecera.front().substr(1, n) : std::string();
}

std::optional<std::string> AjustarNombre(std::string_view entrada, const FormatoNombre& formato)
{
    const auto n = static_cast<size_t>(formato.longitud);
    if (formato.soloDigitos) {
        if (entrada.empty() ||
            !std::all_of(entrada.begin(), entrada.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return std::nullopt;
        const std::string relleno =
            std::string(n > entrada.size() ? n - entrada.size() : 0, '0') + std::string(entrada);
        // Padding and then keeping the last n digits also cuts longer entries from the left: with
        // n 5, "42" becomes "00042" and "1234567" becomes "34567".
        return relleno.substr(relleno.size() - n);
    }
    return std::string(entrada.size() > n ? entrada.substr(entrada.size() - n) : entrada);
}

void GuardarNombre(std::vector<std::string>& cabecera, int porciento, const std::string& nombre)
{
    if (porciento == 0) return;
    if (porciento == 2) {
        if (cabecera.empty()) cabecera.emplace_back("%");
        if (cabecera.size() < 2)
            cabecera.push_back(nombre);
        else
            cabecera[1] = nombre;
        return;
    }
    if (cabecera.empty())
        cabecera.push_back("%" + nombre);
    else
        cabecera.front() = "%" + nombre;
}

} // namespace talvora::editor
