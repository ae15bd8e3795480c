/*
 * Reads a growing work file piece by piece, keeping the byte offset already read and any
 * unfinished last line, and counts block lines into a ProgresoCalculo.
 */
#include "LectorProgreso.h"

#include "common/NumberFormat.h"

#include <fstream>

namespace fs = std::filesystem;

namespace talvora {

LectorProgreso::LectorProgreso(fs::path trabajo, int primeraLinea)
    : trabajo_(std::move(trabajo)), primeraLinea_(primeraLinea)
{
}

bool LectorProgreso::Leer()
{
    std::error_code error;
    const std::uintmax_t size = fs::file_size(trabajo_, error);
    // A missing or unreadable file counts as no change, and the figures stay as they were.
    if (error) return false;
    // A file now shorter than what was already read means a new calculation, so every count starts
    // again.
    if (size < leido_) {
        // Rewritten from its start: a new calculation.
        leido_ = 0;
        resto_.clear();
        progreso_.bloques = 0;
        progreso_.linea = 0;
    }
    if (size == leido_) return false;
    std::ifstream in(trabajo_, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(leido_));
    std::string added(static_cast<size_t>(size - leido_), '\0');
    in.read(added.data(), static_cast<std::streamsize>(added.size()));
    // Only the bytes actually read are kept, in case fewer arrive than the size promised.
    added.resize(static_cast<size_t>(in.gcount()));
    leido_ += added.size();
    const ProgresoCalculo before = progreso_;
    resto_ += added;
    size_t start = 0;
    for (size_t end; (end = resto_.find('\n', start)) != std::string::npos; start = end + 1)
        tomarLinea(std::string_view(resto_).substr(start, end - start));
    // The unfinished tail stays in resto_ until its newline arrives in a later call.
    resto_.erase(0, start);
    return progreso_.bloques != before.bloques || progreso_.linea != before.linea;
}

void LectorProgreso::tomarLinea(std::string_view linea)
{
    if (linea.empty() || linea[0] != 'N') return;
    const size_t at = linea.find(",l");
    if (at == std::string_view::npos) return;
    // Any line starting with N that contains ",l" counts as a block, even when its number is
    // unusable.
    ++progreso_.bloques;
    std::string_view number = linea.substr(at + 2);
    number = number.substr(0, number.find(','));
    // The line is shifted into the user's program: "N10,l5,x" with primeraLinea 100 gives 104;
    // only numbers from 1 to 999999 are taken.
    if (const std::optional<int> line = parseInteger(number); line && *line > 0 && *line < 1000000)
        progreso_.linea = *line + primeraLinea_ - 1;
}

} // namespace talvora
