/*
 * Keeps a tool page's lines, reading each tool's identity from its `_NumHta` and `_Corrector`
 * tokens. Confirmar is the path of an edit: it stores the line, refuses empty or duplicate
 * identities through Buscar, then removes the entry and reinserts it where PosicionOrdenada places
 * it.
 */
#include "ListaHerramientas.h"

#include "TextosHerramientas.h"

#include "common/Errors.h"
#include "common/NumberFormat.h"
#include "common/TextHelpers.h"
#include "project/TTools.h"

namespace talvora::gestor {

void ListaHerramientas::Insertar(size_t posicion, std::string linea)
{
    // A position past the end is clamped, so the line is appended.
    lineas_.insert(lineas_.begin() + static_cast<std::ptrdiff_t>(std::min(posicion, lineas_.size())), std::move(linea));
}

// Unchecked: `i` must be below size().
void ListaHerramientas::Borrar(size_t i) { lineas_.erase(lineas_.begin() + static_cast<std::ptrdiff_t>(i)); }

std::string ListaHerramientas::Titulo(const std::string& linea)
{
    return replaceAll(TTools::ValorToken(linea, "Tool"), "^", " ");
}

int ListaHerramientas::Entero(const std::string& linea, const char* clave)
{
    const std::string valor = TTools::ValorToken(linea, clave);
    const auto numero = parseInteger(valor);
    if (!numero) throw ConversionError(clave, valor);
    return *numero;
}

int ListaHerramientas::Buscar(int numero, int corrector, int excepto) const
{
    for (size_t i = 0; i < lineas_.size(); ++i) {
        // Skipping the edited entry keeps a line from matching itself.
        if (static_cast<int>(i) == excepto) continue;
        const auto n = parseInteger(TTools::ValorToken(lineas_[i], "_NumHta"));
        const auto c = parseInteger(TTools::ValorToken(lineas_[i], "_Corrector"));
        // A token that does not parse gives nullopt, which never equals an int, so lines without
        // numbers never match.
        if (n == numero && c == corrector) return static_cast<int>(i);
    }
    return kSinEntrada;
}

size_t ListaHerramientas::PosicionOrdenada(int numero, int corrector) const
{
    size_t i = 0;
    while (i < lineas_.size()) {
        const int n = Entero(lineas_[i], "_NumHta");
        const int c = Entero(lineas_[i], "_Corrector");
        // The scan stops at the first entry that sorts after, so equals go after existing equals:
        // over (1,1), (2,1), (2,3), tool (2,2) gets index 2.
        if (n > numero || (n == numero && c > corrector)) break;
        ++i;
    }
    return i;
}

ListaHerramientas::Confirmacion ListaHerramientas::Confirmar(int indice, const std::string& linea, bool identidadVacia)
{
    if (indice < 0 || static_cast<size_t>(indice) >= lineas_.size()) return {};
    Guardar(static_cast<size_t>(indice), linea);
    if (identidadVacia) return {false, texto::HerramientaRepetida, indice};
    const int numero = Entero(linea, "_NumHta");
    const int corrector = Entero(linea, "_Corrector");
    if (Buscar(numero, corrector, indice) != kSinEntrada) return {false, texto::HerramientaRepetida, indice};
    // The entry is removed first so that its old place is not counted in the new position.
    Borrar(static_cast<size_t>(indice));
    size_t posicion = 0;
    try {
        posicion = PosicionOrdenada(numero, corrector);
    } catch (const ConversionError&) {
        // Putting the line back at its old index restores the list before the error propagates.
        Insertar(static_cast<size_t>(indice), linea);
        throw;
    }
    Insertar(posicion, linea);
    return {true, 0, static_cast<int>(posicion)};
}

} // namespace talvora::gestor
