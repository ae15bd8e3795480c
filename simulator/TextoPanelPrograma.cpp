#include "TextoPanelPrograma.h"

#include "pipeline/ProgramFilter.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace talvora {

namespace {

std::vector<std::string> lineas(const std::string& programa)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < programa.size()) {
        size_t end = programa.find('\n', start);
        if (end == std::string::npos) end = programa.size();
        std::string line = programa.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

// The lines [first, last) of `lines` the panel shows.
std::pair<size_t, size_t> mostradas(const std::vector<std::string>& lines, int porciento, int primeraLinea)
{
    const auto percent = [](const std::string& line) { return !line.empty() && line.front() == '%'; };
    size_t first = 0;
    while (first < lines.size() && percent(lines[first])) first += porciento == 2 ? 2 : 1;
    first = std::min(first, lines.size());
    size_t last = lines.size();
    while (last > first && percent(lines[last - 1])) --last;
    const size_t skipped = std::min(last - first, static_cast<size_t>(std::max(0, primeraLinea - 1)));
    return {first + skipped, last};
}

} // namespace

std::vector<std::string> TextoPanelPrograma(const std::string& programa, int porciento, int primeraLinea)
{
    const std::vector<std::string> lines = lineas(programa);
    const auto [first, last] = mostradas(lines, porciento, primeraLinea);
    std::vector<std::string> shown(lines.begin() + static_cast<std::ptrdiff_t>(first),
                                   lines.begin() + static_cast<std::ptrdiff_t>(last));
    shown.insert(shown.end(), 4, std::string());
    return shown;
}

int LineaDeFilaPanel(const std::string& programa, int porciento, int primeraLinea, int fila)
{
    const size_t first = mostradas(lineas(programa), porciento, primeraLinea).first;
    return LineaDePrograma(programa, static_cast<int>(first) + std::max(0, fila) + 1, porciento);
}

int LineaDeError(const std::string& linea)
{
    const size_t open = linea.find('(');
    if (open == std::string::npos) return 0;
    size_t end = open + 1;
    while (end < linea.size() && std::isdigit(static_cast<unsigned char>(linea[end]))) ++end;
    // Nine digits at most: a longer number is no line of a program.
    if (end == open + 1 || end - open - 1 > 9 || end >= linea.size() || linea[end] != ')') return 0;
    return std::stoi(linea.substr(open + 1, end - open - 1));
}

} // namespace talvora
