/*
 * Reads and writes the assistant's function calls within one program line. LlamadaEnCursor finds
 * the call word under the cursor in the formatted line and reduces it to a function key.
 * LeerLlamada splits a call into words, picks the mode whose parameters leave the least text
 * unexplained and fills its current values. ReescribirLlamada edits only the matched words, so
 * blanks, other words and the comment tail survive, and falls back to ConstruirLlamada, which
 * writes the call from scratch. Free-form cycles use a parenthesised argument list instead, and
 * LCYC cycles put the name on a line after the parameters.
 */
#include "LlamadaAsistente.h"

#include "common/TextHelpers.h"

#include <algorithm>

namespace talvora::editor {

namespace {

// Letters of either case count, since LlamadaEnCursor scans the line before it is upper-cased.
bool esLetra(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool esCifra(char c) { return c >= '0' && c <= '9'; }
// Sign and point count as number characters, so an address word such as X-1.5 is read as one word.
bool esNumero(char c) { return esCifra(c) || c == '.' || c == '+' || c == '-'; }
bool esIdentificador(char c) { return esLetra(c) || esCifra(c) || c == '_'; }

// The function word itself is written by a parameter (T for T2.2): no word before the parameters.
bool nombreEnParametros(const TModoAsistente& modo)
{
    // This is a substring search: a parameter name occurring anywhere in the function name counts.
    return std::any_of(modo.valores.begin(), modo.valores.end(), [&](const TValor& v) {
        return !v.nombre.empty() && modo.nombre.find(v.nombre) != std::string::npos;
    });
}

// Several parameters carry the same address: their values form one dotted reference (N10.20.3, T2.2).
bool esReferencia(const TModoAsistente& modo)
{
    // One parameter is no reference, and an unnamed first parameter rules one out; names N, N, N
    // qualify, N, N, X do not.
    if (modo.valores.size() < 2 || modo.valores.front().nombre.empty()) return false;
    return std::all_of(modo.valores.begin(), modo.valores.end(),
                       [&](const TValor& v) { return v.nombre == modo.valores.front().nombre; });
}

// The argument list of a free-form cycle: empty positions kept between commas, trailing ones dropped.
std::string argumentos(const TModoAsistente& modo)
{
    std::vector<std::string> valores;
    // Values are trimmed first, so a value of blanks only counts as empty; values 10, empty, 5,
    // empty give "(10,,5)", and all empty give "()".
    for (const TValor& v : modo.valores) valores.push_back(trim(v.introducido));
    while (!valores.empty() && valores.back().empty()) valores.pop_back();
    std::string texto = "(";
    for (size_t i = 0; i < valores.size(); ++i) texto += (i ? "," : "") + valores[i];
    return texto + ")";
}

struct Palabra {
    // Kept so that a rewritten line keeps its spacing between words.
    std::string separador; // the blanks before it
    std::string texto;
    // Set when a rewrite empties the word; unir then leaves out both the word and its separator.
    bool borrada = false;
};

// A call split at its protected tail: the words of its code part, and the tail with the blanks before it.
struct Troceo {
    std::vector<Palabra> palabras;
    std::string cola;
};

Troceo trocear(std::string_view llamada, EstiloFormato estilo)
{
    // The cut characters are those FormatearLinea uses, so the tail protected here is the same
    // comment the formatter keeps.
    const size_t corte = llamada.find_first_of(estilo == EstiloFormato::Libre ? ";:$&%" : ";(");
    std::string_view codigo = llamada.substr(0, corte);
    const std::string_view resto = corte == std::string_view::npos ? std::string_view{} : llamada.substr(corte);
    size_t fin = codigo.find_last_not_of(" \t");
    fin = fin == std::string_view::npos ? 0 : fin + 1;
    Troceo t;
    // Trailing blanks of the code part go into the tail, so rejoining puts them back before the
    // comment: "X1 Y2 ;c" gives the words X1 and Y2 and the tail " ;c".
    t.cola = std::string(codigo.substr(fin)) + std::string(resto);
    codigo = codigo.substr(0, fin);
    size_t i = 0;
    // The code part ends in a non-blank, so each pass finds a word start; the line's leading
    // blanks become the first word's separator.
    while (i < codigo.size()) {
        const size_t inicio = codigo.find_first_not_of(" \t", i);
        const size_t final = codigo.find_first_of(" \t", inicio);
        const size_t hasta = final == std::string_view::npos ? codigo.size() : final;
        t.palabras.push_back(
            {std::string(codigo.substr(i, inicio - i)), std::string(codigo.substr(inicio, hasta - inicio))});
        i = hasta;
    }
    return t;
}

std::string unir(const Troceo& t)
{
    std::string texto;
    for (const Palabra& p : t.palabras)
        if (!p.borrada) texto += (texto.empty() ? "" : p.separador) + p.texto;
    // With every word deleted, only the trimmed tail remains.
    if (texto.empty()) return trim(t.cola);
    return texto + t.cola;
}

// Which word of the call holds each parameter of `modo` (-1 where none) and how much text no
// parameter explains.
struct Coincidencia {
    // Index into Troceo::palabras for each parameter of the mode, in the mode's order.
    std::vector<int> palabraDeValor;
    std::vector<std::string> valores;
    int encontrados = 0;
    // Bytes of words that no parameter takes; LeerLlamada prefers the mode with the fewest.
    size_t inexplicado = 0;
};

Coincidencia coincidir(const TModoAsistente& modo, const Troceo& t)
{
    Coincidencia c;
    c.palabraDeValor.assign(modo.valores.size(), -1);
    c.valores.assign(modo.valores.size(), std::string());
    // The function word explains itself, unless a parameter writes it; a cycle with a parameter line
    // is read with that line first.
    const bool lineaPrevia = EsCicloConLineaPrevia(modo.nombre);
    const bool cubierto = nombreEnParametros(modo);
    // For an LCYC cycle, any word equal to the name is skipped wherever it stands; otherwise only
    // word 0 is skipped, and only when no parameter writes the name.
    auto esFuncion = [&](size_t w) { return lineaPrevia ? t.palabras[w].texto == modo.nombre : w == 0 && !cubierto; };
    if (esReferencia(modo)) {
        const std::string& nombre = modo.valores.front().nombre;
        for (size_t w = 0; w < t.palabras.size(); ++w) {
            if (esFuncion(w)) continue;
            const std::string& texto = t.palabras[w].texto;
            // Only the first word that starts with the shared name and has something after it
            // fills the parameters; a bare name, or any later word, counts as unexplained.
            if (c.encontrados == 0 && texto.starts_with(nombre) && texto.size() > nombre.size()) {
                // The rest is split at the dots: with name N, "N10.20.3" sets 10, 20 and 3 in the
                // three parameters, and parameters without a part stay empty.
                std::vector<std::string> partes = Trocear(texto.substr(nombre.size()), '.');
                for (size_t k = 0; k < partes.size() && k < modo.valores.size(); ++k) {
                    c.palabraDeValor[k] = static_cast<int>(w);
                    c.valores[k] = partes[k];
                }
                c.encontrados = static_cast<int>(std::min(partes.size(), modo.valores.size()));
                // A word with more parts than parameters fills them all but still counts wholly as
                // unexplained.
                c.inexplicado += partes.size() > modo.valores.size() ? texto.size() : 0;
            } else {
                c.inexplicado += texto.size();
            }
        }
        return c;
    }
    for (size_t w = 0; w < t.palabras.size(); ++w) {
        if (esFuncion(w)) continue;
        const std::string& texto = t.palabras[w].texto;
        int mejor = -1;
        // Among unused named parameters whose name starts the word, the longest name wins, so
        // "CR5" goes to a parameter CR before C; equal lengths keep the first.
        for (size_t k = 0; k < modo.valores.size(); ++k) {
            const std::string& nombre = modo.valores[k].nombre;
            // A parameter that already has a word is skipped, so a second word for it counts as
            // unexplained.
            if (nombre.empty() || c.palabraDeValor[k] != -1 || !texto.starts_with(nombre)) continue;
            if (mejor == -1 || nombre.size() > modo.valores[static_cast<size_t>(mejor)].nombre.size())
                mejor = static_cast<int>(k);
        }
        if (mejor == -1) {
            c.inexplicado += texto.size();
            continue;
        }
        c.palabraDeValor[static_cast<size_t>(mejor)] = static_cast<int>(w);
        // The value is the word with the parameter's name cut off: X-1.5 gives -1.5 for X.
        c.valores[static_cast<size_t>(mejor)] = texto.substr(modo.valores[static_cast<size_t>(mejor)].nombre.size());
        ++c.encontrados;
    }
    return c;
}

// The arguments between the parentheses of a free-form cycle call, and where the list lies.
struct ListaArgumentos {
    std::vector<std::string> valores;
    // Byte offsets of the two parentheses, kept so ReescribirLlamada can replace just the list
    // between them.
    size_t abre = 0, cierra = 0;
};
std::optional<ListaArgumentos> listaArgumentos(std::string_view llamada)
{
    const size_t abre = llamada.find('(');
    // The closing parenthesis is looked for only after the opening one; without both there is no
    // list, and the callers fail or rebuild the call.
    const size_t cierra = llamada.find(')', abre == std::string_view::npos ? 0 : abre);
    if (abre == std::string_view::npos || cierra == std::string_view::npos) return std::nullopt;
    ListaArgumentos lista{Trocear(std::string(llamada.substr(abre + 1, cierra - abre - 1)), ','), abre, cierra};
    for (std::string& v : lista.valores) v = trim(v);
    return lista;
}

} // namespace

// A substring test: any function name containing LCYC counts.
bool EsCicloConLineaPrevia(const std::string& funcion) { return funcion.find("LCYC") != std::string::npos; }

bool EsCicloLibre(const std::string& funcion)
{
    // Checked first because an LCYC name also contains CYC, and those cycles are written
    // differently.
    if (EsCicloConLineaPrevia(funcion)) return false;
    for (const char* marca : {"CYC", "HOLE", "SLOT", "POCKET"})
        if (funcion.find(marca) != std::string::npos) return true;
    return false;
}

std::string ConstruirLlamada(const TModoAsistente& modo, EstiloFormato estilo)
{
    const bool lineaPrevia = EsCicloConLineaPrevia(modo.nombre);
    // The name leads the call unless an LCYC cycle puts it on the following line or a parameter
    // writes it.
    std::string texto = lineaPrevia || nombreEnParametros(modo) ? std::string() : modo.nombre;
    // A free-form cycle is its name directly followed by the list: values 10, empty, 5 give the
    // name and "(10,,5)".
    if (estilo == EstiloFormato::Libre && EsCicloLibre(modo.nombre)) return texto + argumentos(modo);
    bool cabezaEscrita = false;
    for (size_t k = 0; k < modo.valores.size(); ++k) {
        const TValor& v = modo.valores[k];
        const std::string valor = trim(v.introducido);
        // Parameters sharing the name of the one before form a dotted reference: the first
        // non-empty one writes " N" and its value, the later ones "." and theirs; a new name
        // starts over.
        const bool repetido = k > 0 && v.nombre == modo.valores[k - 1].nombre;
        if (!repetido) cabezaEscrita = false;
        if (valor.empty()) continue;
        // An empty value in between is skipped: three N parameters with 10, empty, 3 write "
        // N10.3", and with only the second filled " N20".
        texto += repetido && cabezaEscrita ? "." + valor : " " + v.nombre + valor;
        cabezaEscrita = true;
    }
    // Removes the leading blank left when no name leads the call.
    texto = trim(texto);
    if (lineaPrevia) texto += "\n" + modo.nombre;
    return texto;
}

Separadores SepararBloque(std::string_view antes, std::string_view bloque, std::string_view despues)
{
    // A block of several lines is set off by line breaks, a one-line block by a blank.
    const std::string separador = bloque.find('\n') == std::string_view::npos ? " " : "\n";
    const auto tocaPalabra = [](std::string_view texto, bool alFinal) {
        if (texto.empty()) return false;
        const char c = alFinal ? texto.back() : texto.front();
        // A side gets a separator only when its neighbouring character is neither blank nor tab;
        // an empty side gets none, and a line break there still counts as touching.
        return c != ' ' && c != '\t';
    };
    return {tocaPalabra(antes, true) ? separador : std::string(),
            tocaPalabra(despues, false) ? separador : std::string()};
}

std::optional<LlamadaEnLinea> LlamadaEnCursor(std::string_view linea, int columna, EstiloFormato estilo)
{
    // A negative column reads as 0 and one past the line's end as its end.
    const size_t cursor = static_cast<size_t>(std::clamp(columna, 0, static_cast<int>(linea.size())));
    // A word in the comment is no call.
    const size_t cola = linea.find_first_of(estilo == EstiloFormato::Libre ? ";:$&%" : ";(");
    const std::string_view codigo = linea.substr(0, cola);
    std::optional<std::pair<size_t, size_t>> palabra;
    // The word containing the cursor wins over one ending at it.
    auto considerar = [&](size_t inicio, size_t fin) {
        if (cursor < inicio || cursor > fin) return;
        // A word ending exactly at the cursor is kept only until a word containing the cursor
        // turns up: in "X5Y6" with the cursor at 2, Y6 replaces X5.
        if (!palabra || cursor < fin) palabra = std::make_pair(inicio, fin);
    };
    if (estilo == EstiloFormato::Libre) {
        for (size_t i = 0; i < codigo.size();) {
            if (!esLetra(codigo[i]) && codigo[i] != '_') {
                ++i;
                continue;
            }
            size_t fin = i;
            while (fin < codigo.size() && esIdentificador(codigo[fin])) ++fin;
            const size_t siguiente = codigo.find_first_not_of(" \t", fin);
            const bool llamaLista = siguiente != std::string_view::npos && codigo[siguiente] == '(';
            // In free form, only an identifier followed by "(" or holding LCYC once upper-cased is
            // a call.
            if (llamaLista || EsCicloConLineaPrevia(upper(codigo.substr(i, fin - i)))) considerar(i, fin);
            i = fin;
        }
    }
    if (!palabra) {
        for (size_t i = 0; i < codigo.size(); ++i) {
            // Otherwise a call is one letter followed by number characters with at least one
            // digit: G1 and X-1.5 qualify, a bare X or X- does not, and a letter after a letter
            // starts none, so "AB12" offers no word.
            if (!esLetra(codigo[i]) || (i > 0 && esLetra(codigo[i - 1]))) continue;
            size_t fin = i + 1;
            while (fin < codigo.size() && esNumero(codigo[fin])) ++fin;
            if (std::any_of(codigo.begin() + static_cast<long>(i) + 1, codigo.begin() + static_cast<long>(fin),
                            esCifra))
                considerar(i, fin);
        }
    }
    if (!palabra) return std::nullopt;

    // The returned parts are cut from the formatted line, so the word is formatted alone and then
    // located there again.
    const std::string ordenada = FormatearLinea(linea, estilo).texto;
    const std::string buscada =
        FormatearLinea(linea.substr(palabra->first, palabra->second - palabra->first), estilo).texto;
    size_t donde = std::string::npos;
    for (size_t desde = 0; (desde = ordenada.find(buscada, desde)) != std::string::npos; ++desde) {
        const size_t tras = desde + buscada.size();
        // Only a whole-word match counts: a blank or the start before it, and the end, a blank,
        // "(" or ";" after it, so X1 is not found inside X10.
        const bool inicioPalabra = desde == 0 || ordenada[desde - 1] == ' ';
        const bool finPalabra =
            tras == ordenada.size() || ordenada[tras] == ' ' || ordenada[tras] == '(' || ordenada[tras] == ';';
        if (inicioPalabra && finPalabra) {
            donde = desde;
            break;
        }
    }
    // If formatting joins the word to its neighbours, no whole-word match exists and there is no
    // call.
    if (donde == std::string::npos) return std::nullopt;

    // The call carries the formatted word, then the line before it, then the line from it on.
    LlamadaEnLinea llamada{buscada, ordenada.substr(0, donde), ordenada.substr(donde)};
    std::string& f = llamada.funcion;
    // A one-digit G or M code is padded, so G1 and G01 give the same function.
    if (f.size() == 2 && (f[0] == 'G' || f[0] == 'M') && esCifra(f[1])) f.insert(1, 1, '0');
    // In the ISO styles any other word reduces to its address letter: X-1.5 gives X.
    if (estilo != EstiloFormato::Libre && f[0] != 'G' && f[0] != 'M') f.resize(1);
    return llamada;
}

std::optional<size_t> LeerLlamada(std::vector<TModoAsistente>& modos, std::string_view llamada, EstiloFormato estilo)
{
    if (modos.empty()) return std::nullopt;
    // A free-form cycle reads only the first mode: arguments fill parameters by position, surplus
    // arguments are dropped, and parameters past the list keep their current value.
    if (estilo == EstiloFormato::Libre && EsCicloLibre(modos.front().nombre)) {
        const auto lista = listaArgumentos(llamada);
        if (!lista) return std::nullopt;
        for (size_t k = 0; k < modos.front().valores.size() && k < lista->valores.size(); ++k)
            modos.front().valores[k].actual = lista->valores[k];
        return 0;
    }
    const Troceo t = trocear(llamada, estilo);
    std::optional<size_t> elegido;
    Coincidencia mejor;
    for (size_t m = 0; m < modos.size(); ++m) {
        Coincidencia c = coincidir(modos[m], t);
        // A mode that explains the whole call is read even when it has nothing to find.
        if (c.encontrados == 0 && c.inexplicado > 0) continue;
        // The fewest unexplained bytes win; on a tie the mode with fewer parameters wins, then the
        // earlier one. With "G01 X5 Y6", modes {X, Y} and {X, Y, Z} both explain everything, and
        // {X, Y} is chosen.
        const bool gana =
            !elegido || c.inexplicado < mejor.inexplicado ||
            (c.inexplicado == mejor.inexplicado && modos[m].valores.size() < modos[*elegido].valores.size());
        if (gana) {
            elegido = m;
            mejor = std::move(c);
        }
    }
    if (!elegido) return std::nullopt;
    // Every parameter of the chosen mode is overwritten, each one not found with an empty string.
    for (size_t k = 0; k < modos[*elegido].valores.size(); ++k) modos[*elegido].valores[k].actual = mejor.valores[k];
    return elegido;
}

std::string ReescribirLlamada(const TModoAsistente& modo, std::string_view llamada, EstiloFormato estilo)
{
    // An LCYC cycle is always rebuilt whole instead of edited in place.
    if (EsCicloConLineaPrevia(modo.nombre)) return ConstruirLlamada(modo, estilo);
    if (estilo == EstiloFormato::Libre && EsCicloLibre(modo.nombre)) {
        const auto lista = listaArgumentos(llamada);
        // A free-form call keeps everything outside its parentheses and gets a new list; without a
        // list it is rebuilt whole.
        if (!lista) return ConstruirLlamada(modo, estilo);
        return std::string(llamada.substr(0, lista->abre)) + argumentos(modo) +
               std::string(llamada.substr(lista->cierra + 1));
    }
    Troceo t = trocear(llamada, estilo);
    const Coincidencia c = coincidir(modo, t);
    if (esReferencia(modo)) {
        const std::string nueva = ConstruirLlamada(modo, estilo);
        const std::string referencia =
            nombreEnParametros(modo) ? nueva : nueva.substr(std::min(nueva.size(), modo.nombre.size() + 1));
        // It replaces the word that held the reference, is dropped when empty, or is added as the
        // last word, before the tail.
        if (c.palabraDeValor.front() >= 0) {
            Palabra& p = t.palabras[static_cast<size_t>(c.palabraDeValor.front())];
            p.texto = referencia;
            p.borrada = referencia.empty();
        } else if (!referencia.empty()) {
            t.palabras.push_back({" ", referencia});
        }
        return unir(t);
    }
    std::vector<int> posicion = c.palabraDeValor;
    int ancla = -1;
    for (size_t k = 0; k < modo.valores.size(); ++k) {
        const TValor& v = modo.valores[k];
        const std::string valor = trim(v.introducido);
        // A found parameter's word is rewritten in place, or deleted when its value is now empty,
        // and becomes the anchor for later inserts.
        if (posicion[k] >= 0) {
            Palabra& p = t.palabras[static_cast<size_t>(posicion[k])];
            p.texto = v.nombre + valor;
            p.borrada = valor.empty();
            ancla = posicion[k];
            continue;
        }
        if (valor.empty()) continue;
        // A new value goes right after the last parameter word handled so far, keeping the
        // parameters' order; before any such word it goes after the last word.
        const int donde = ancla >= 0 ? ancla + 1 : static_cast<int>(t.palabras.size());
        t.palabras.insert(t.palabras.begin() + donde, Palabra{" ", v.nombre + valor});
        // Each recorded word at or after the insert moves one on, so it still points at the same
        // word.
        for (int& p : posicion)
            if (p >= donde) ++p;
        ancla = donde;
    }
    return unir(t);
}

} // namespace talvora::editor
