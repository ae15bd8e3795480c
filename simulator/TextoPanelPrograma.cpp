/*
 * Turns a program text into the panel's rows and maps rows and program lines both ways. The
 * constructor numbers the lines with NumerarLineas and keeps the span left after the trimming the
 * header describes. It then fills lineas_, which Linea reads, and filaDe_ with primera_, which
 * Fila reads; neither lookup changes them. LineaDeError takes the bracketed number out of an error
 * window line.
 */
#include "TextoPanelPrograma.h"

#include "pipeline/ProgramFilter.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace talvora {

namespace {

// Splits on "\n" and drops one trailing "\r", so LF and CR LF texts give the same lines. A final
// line end adds no empty line: "a\nb\n" gives two lines and "" gives none.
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

} // namespace

TextoPanelPrograma::TextoPanelPrograma(const std::string& programa, int porciento, int primeraLinea)
{
    const std::vector<std::string> lines = lineas(programa);
    const std::vector<int> numeros = NumerarLineas(programa, porciento);
    const auto percent = [](const std::string& line) { return !line.empty() && line.front() == '%'; };
    size_t first = 0;
    while (first < lines.size() && percent(lines[first])) first += porciento == 2 ? 2 : 1;
    // With porciento 2 the step of two can pass the end of the lines, hence the clamp.
    first = std::min(first, lines.size());
    size_t last = lines.size();
    while (last > first && percent(lines[last - 1])) --last;
    // The panel starts at the first line played: a "%" line before it goes with the lines not played.
    while (first < last && numeros[first] < primeraLinea) ++first;
    filas_.assign(lines.begin() + static_cast<std::ptrdiff_t>(first),
                  lines.begin() + static_cast<std::ptrdiff_t>(last));
    filas_.insert(filas_.end(), 4, std::string());

    // Starts one past the highest number, and at least 1; the four padding rows report this value.
    int siguiente = 1;
    for (const int numero : numeros) siguiente = std::max(siguiente, numero + 1);
    lineas_.assign(filas_.size(), siguiente);
    // Walks backwards so that a row numbered 0 takes the number of the next numbered row below it.
    // Numbers 5, 0, 6 give rows 5, 6, 6, and the padding rows 7.
    for (size_t fila = last - first; fila-- > 0;) {
        if (numeros[first + fila] > 0) siguiente = numeros[first + fila];
        lineas_[fila] = siguiente;
    }
    for (size_t fila = 0; fila < last - first; ++fila) {
        if (numeros[first + fila] == 0) continue;
        if (filaDe_.empty()) primera_ = numeros[first + fila];
        filaDe_.push_back(static_cast<int>(fila));
    }
}

int TextoPanelPrograma::Fila(int lineaPrograma) const
{
    const long indice = static_cast<long>(lineaPrograma) - primera_;
    return indice < 0 || indice >= static_cast<long>(filaDe_.size()) ? -1 : filaDe_[static_cast<size_t>(indice)];
}

int TextoPanelPrograma::Linea(int fila) const
{
    // Only a default-built panel has no rows. A row outside the range takes the line of the first
    // or the last row.
    if (lineas_.empty()) return 1;
    return lineas_[static_cast<size_t>(std::clamp(fila, 0, static_cast<int>(lineas_.size()) - 1))];
}

int LineaDeError(const std::string& linea)
{
    const size_t open = linea.find('(');
    if (open == std::string::npos) return 0;
    size_t end = open + 1;
    while (end < linea.size() && std::isdigit(static_cast<unsigned char>(linea[end]))) ++end;
    // Nine digits at most: a longer number is no line of a program.
    if (end == open + 1 || end - open - 1 > 9 || end >= linea.size() || linea[end] != ')') return 0;
    // Nine digits stay below the int limit, so stoi cannot throw here. "Line (12)- text" gives 12,
    // while "()" or "(12" gives 0.
    return std::stoi(linea.substr(open + 1, end - open - 1));
}

} // namespace talvora
