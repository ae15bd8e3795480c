#include "ListadoPrograma.h"

#include <algorithm>

namespace talvora::editor {

namespace {

// The byte where the character `n` characters after `desde` starts (or the end of the text).
std::size_t Avanzar(std::string_view texto, std::size_t desde, std::size_t n)
{
    std::size_t i = desde;
    while (i < texto.size() && n > 0) {
        ++i;
        // Continuation bytes belong to the character before them.
        while (i < texto.size() && (static_cast<unsigned char>(texto[i]) & 0xC0) == 0x80) ++i;
        --n;
    }
    return i;
}

} // namespace

std::vector<FilaListado> FilasListado(const std::vector<std::string>& lineas,
                                      const std::function<bool(std::string_view)>& cabe)
{
    std::vector<FilaListado> filas;
    for (std::size_t linea = 0; linea < lineas.size(); ++linea) {
        const std::string_view texto = lineas[linea];
        std::size_t byte = 0, caracter = 0;
        for (;;) {
            const std::string_view resto = texto.substr(byte);
            const std::size_t corte = Avanzar(texto, byte, CaracteresPorFila);
            // A rest of 80 characters or fewer ends the line even when it is too wide: nothing is left for
            // another row.
            if (corte >= texto.size() || cabe(resto)) {
                filas.push_back({linea, caracter, std::string(resto)});
                break;
            }
            filas.push_back({linea, caracter, std::string(texto.substr(byte, corte - byte))});
            byte = corte;
            caracter += CaracteresPorFila;
        }
    }
    return filas;
}

std::vector<PaginaListado> PaginarListado(std::size_t filas, std::size_t primera, std::size_t siguientes)
{
    primera = std::max<std::size_t>(primera, 1);
    siguientes = std::max<std::size_t>(siguientes, 1);
    std::vector<PaginaListado> paginas{{0, std::min(filas, primera)}};
    for (std::size_t inicio = paginas[0].filas; inicio < filas; inicio += siguientes)
        paginas.push_back({inicio, std::min(siguientes, filas - inicio)});
    return paginas;
}

} // namespace talvora::editor
