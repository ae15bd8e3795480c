/*
 * Splits a program into lines and applies one counting rule in four ways: a line starting with "%"
 * is a header that is not counted, and with porciento 2 it takes the next line with it, also
 * uncounted; every other line gets the next count from 1. FiltrarPrograma rebuilds the text from
 * that count, ContarLineasPrograma returns the total, LineaEnFichero maps a count back to a file
 * line and NumerarLineas gives the count of every file line. All four walk the text through Lineas
 * with the same rule, so their results agree.
 */
#include "ProgramFilter.h"

namespace talvora {
namespace {

// Walks the lines of a text without copying them; a last line without its line end still counts.
class Lineas {
public:
    explicit Lineas(std::string_view text) : text_(text) {}
    bool siguiente(std::string_view& line)
    {
        if (at_ >= text_.size()) return false;
        size_t end = text_.find('\n', at_);
        if (end == std::string_view::npos) end = text_.size();
        size_t lineEnd = end;
        // Drops the CR of a CR LF end; lineEnd > at_ keeps an empty line from reaching back before
        // its own start.
        if (lineEnd > at_ && text_[lineEnd - 1] == '\r') --lineEnd;
        line = text_.substr(at_, lineEnd - at_);
        // On a last line without '\n' this moves past size(), which the check above still treats
        // as the end.
        at_ = end + 1;
        return true;
    }

private:
    std::string_view text_;
    size_t at_ = 0;
};

} // namespace

std::string FiltrarPrograma(std::string_view programa, int primeraLinea, int porciento)
{
    std::string kept;
    kept.reserve(programa.size() + programa.size() / 16);
    Lineas lines(programa);
    std::string_view line;
    int counted = 0;
    auto keep = [&kept](std::string_view text) {
        kept.append(text);
        kept.append("\r\n");
    };
    while (lines.siguiente(line)) {
        if (!line.empty() && line[0] == '%') {
            std::string_view next;
            // Only "%" is kept from the header, with the next line joined to it; with no next line
            // the header stays as it is.
            if (porciento == 2 && lines.siguiente(next)) {
                kept.push_back('%');
                keep(next);
            } else {
                keep(line);
            }
            continue;
        }
        // Counted lines before primeraLinea are dropped, e.g. primeraLinea 3 drops counts 1 and 2.
        if (++counted >= primeraLinea) keep(line);
    }
    return kept;
}

int ContarLineasPrograma(std::string_view programa, int porciento)
{
    Lineas lines(programa);
    std::string_view line;
    int counted = 0;
    while (lines.siguiente(line)) {
        if (!line.empty() && line[0] == '%') {
            if (porciento == 2) lines.siguiente(line);
            continue;
        }
        ++counted;
    }
    return counted;
}

int LineaEnFichero(std::string_view programa, int lineaPrograma, int porciento)
{
    Lineas lines(programa);
    std::string_view line;
    int enFichero = 0;
    int counted = 0;
    while (lines.siguiente(line)) {
        ++enFichero;
        if (!line.empty() && line[0] == '%') {
            // The joined line is a line of the file too, so it moves the file position.
            if (porciento == 2 && lines.siguiente(line)) ++enFichero;
            continue;
        }
        if (++counted >= lineaPrograma) break;
    }
    return enFichero;
}

std::vector<int> NumerarLineas(std::string_view programa, int porciento)
{
    Lineas lines(programa);
    std::string_view line;
    std::vector<int> numbers;
    int counted = 0;
    while (lines.siguiente(line)) {
        if (!line.empty() && line[0] == '%') {
            numbers.push_back(0);
            if (porciento == 2 && lines.siguiente(line)) numbers.push_back(0);
            continue;
        }
        numbers.push_back(++counted);
    }
    return numbers;
}

} // namespace talvora
