/*
 * Splits a program file into the header lines the editor keeps aside and the editable blocks, and
 * joins them back for saving or for exporting a selection. SepararPrograma records the file's line
 * end and whether its last line had one. ComponerPrograma writes both back. ComponerSeleccion
 * reuses the line end and the header. Porciento decides how far the header reaches and whether a
 * closing "%" is dropped on reading and written anew.
 */
#include "MarcoPrograma.h"

#include "common/TextHelpers.h"

namespace talvora::editor {

namespace {

// An empty line counts as framing, so blank lines before the first "%" stay in the header.
bool esMarco(const std::string& linea) { return linea.empty() || linea.front() == '%'; }

std::string componer(const std::vector<std::string>& cabecera, const std::vector<std::string>& lineas, int porciento,
                     const std::string& fin, bool finalConSalto)
{
    std::string texto;
    const auto anadir = [&](const std::string& linea) {
        texto += linea;
        texto += fin;
    };
    for (const std::string& linea : cabecera) anadir(linea);
    for (const std::string& linea : lineas)
        if (!trimView(linea).empty()) anadir(linea);
    if (porciento == 2) anadir("%");
    // Every line gets the line end and the last one is cut off when the file had none after its
    // last line; with "\r\n" two characters are removed.
    if (!finalConSalto && !texto.empty()) texto.resize(texto.size() - fin.size());
    return texto;
}

} // namespace

ProgramaEditor SepararPrograma(std::string_view contenido, int porciento)
{
    ProgramaEditor programa;
    const size_t salto = contenido.find('\n');
    // Only the first line end is looked at: a '\n' with no '\r' before it makes the whole program
    // use "\n", and a file with no line end at all keeps "\r\n".
    if (salto != std::string_view::npos && (salto == 0 || contenido[salto - 1] != '\r')) programa.finDeLinea = "\n";
    programa.finalConSalto = contenido.empty() || contenido.back() == '\n';
    std::vector<std::string> lineas = splitLines(contenido);
    size_t primera = 0;
    while (primera < lineas.size() && esMarco(lineas[primera])) ++primera;
    // With Porciento 2 the line after the leading framing is the program name and joins the
    // header.
    if (porciento == 2 && primera < lineas.size()) ++primera;
    size_t ultima = lineas.size();
    // Trailing framing is dropped only with 2, since composing writes one closing "%" back.
    if (porciento == 2)
        while (ultima > primera && esMarco(lineas[ultima - 1])) --ultima;
    programa.cabecera.assign(std::make_move_iterator(lineas.begin()),
                             std::make_move_iterator(lineas.begin() + static_cast<std::ptrdiff_t>(primera)));
    programa.lineas.assign(std::make_move_iterator(lineas.begin() + static_cast<std::ptrdiff_t>(primera)),
                           std::make_move_iterator(lineas.begin() + static_cast<std::ptrdiff_t>(ultima)));
    return programa;
}

std::string ComponerPrograma(const ProgramaEditor& programa, int porciento)
{
    return componer(programa.cabecera, programa.lineas, porciento, programa.finDeLinea, programa.finalConSalto);
}

std::vector<std::string> CabeceraNueva(int porciento)
{
    if (porciento == 2) return {"%", "00000"};
    return {"%00000"};
}

std::string ComponerSeleccion(const ProgramaEditor& programa, std::string_view seleccion, int porciento)
{
    std::vector<std::string> lineas = splitLines(seleccion);
    // A selection that ends with a line end has an empty last piece: nothing to drop then.
    if (!lineas.empty() && trimView(lineas.back()).empty()) lineas.pop_back();
    std::string texto;
    // Unlike ComponerPrograma, blank lines inside the selection are kept and the text always ends
    // with a line end.
    for (const std::string& linea : programa.cabecera) texto += linea + programa.finDeLinea;
    for (const std::string& linea : lineas) texto += linea + programa.finDeLinea;
    if (porciento == 2) texto += "%" + programa.finDeLinea;
    return texto;
}

} // namespace talvora::editor
