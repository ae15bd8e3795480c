#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace talvora::editor {

// A line too wide for its row is printed this many characters at a time.
constexpr std::size_t CaracteresPorFila = 80;

// One printed row of the program listing: the piece of line `linea` (0-based) from character `desde`.
struct FilaListado {
    std::size_t linea = 0;
    std::size_t desde = 0;
    std::string texto;
    bool operator==(const FilaListado&) const = default;
};

// The rows of the listing, in order. A line whose rest fits (`cabe`) is one row; a rest that does not
// fit prints 80 characters and the next row goes on with the same line 80 characters further. Lines
// are UTF-8 and counted in characters, so a character is never cut in two.
std::vector<FilaListado> FilasListado(const std::vector<std::string>& lineas,
                                      const std::function<bool(std::string_view)>& cabe);

// The rows one page holds: the first page has room for `primera` rows below the title, every later
// page for `siguientes`. A listing without rows still has its first page.
struct PaginaListado {
    std::size_t primera = 0;
    std::size_t filas = 0;
    bool operator==(const PaginaListado&) const = default;
};
std::vector<PaginaListado> PaginarListado(std::size_t filas, std::size_t primera, std::size_t siguientes);

} // namespace talvora::editor
