/*
 * Colours one block line for the edit area. `TablaSintaxisDe` picks a dialect table from the
 * control's folder name. `Colorear` scans the line once from left to right after its leading
 * blanks. It emits comment runs and runs for words made of a letter or parameter sign followed by
 * a number, each tagged with a category. Other characters and letters with no number after them
 * are left uncoloured.
 */
#include "TablaSintaxis.h"

#include <cctype>

namespace talvora::editor {

namespace {

bool letra(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
// The point counts as a digit, so both "X1.5" and "X.5" form a coloured word.
bool cifra(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0 || c == '.'; }

} // namespace

TablaSintaxis TablaSintaxisDe(std::string_view control)
{
    // Fagor controls write parameters as P and comments after ";" or between parentheses.
    if (control.starts_with("80")) return {"P", ";(", " )"};
    return {"#", "(", ")"};
}

std::vector<Tramo> Colorear(std::string_view linea, const TablaSintaxis& tabla)
{
    std::vector<Tramo> tramos;
    std::size_t i = 0;
    while (i < linea.size() && (linea[i] == ' ' || linea[i] == '\t')) ++i;
    bool principio = true;
    while (i < linea.size()) {
        const char c = linea[i];
        // Each opener's position in `aperturas` selects its closer at the same position in
        // `cierres`.
        if (const auto apertura = tabla.aperturas.find(c); apertura != std::string::npos) {
            const char cierre = tabla.cierres[apertura];
            std::size_t fin = linea.size();
            if (cierre != ' ')
                if (const auto f = linea.find(cierre, i + 1); f != std::string_view::npos) fin = f + 1;
            tramos.push_back({i, fin - i, Categoria::Comentario});
            // A comment does not clear `principio`, so in "(x) N10" the N10 still counts as the
            // block number.
            i = fin;
            continue;
        }
        const char mayuscula = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // Parameter signs are checked here as written, but uppercased when the category is chosen
        // below.
        if (!letra(c) && tabla.parametro.find(c) == std::string::npos) {
            ++i;
            principio = false;
            continue;
        }
        std::size_t fin = i + 1;
        // A sign joins the word only when a digit follows it: "X-12.5" is one run of 6 characters,
        // while a bare "X-" is a lone letter.
        if (fin + 1 < linea.size() && (linea[fin] == '-' || linea[fin] == '+') && cifra(linea[fin + 1])) ++fin;
        while (fin < linea.size() && cifra(linea[fin])) ++fin;
        if (fin == i + 1) {
            // A letter on its own (a keyword or a parameter letter before an expression).
            while (fin < linea.size() && letra(linea[fin])) ++fin;
            i = fin;
            principio = false;
            continue;
        }
        Categoria categoria = Categoria::Coordenada;
        // For example, "N10 G01 X-5 #1" gives N10 as NumeroBloque, G01 as FuncionGM, X-5 as
        // Coordenada and #1 as Parametro.
        if (tabla.parametro.find(mayuscula) != std::string::npos)
            categoria = Categoria::Parametro;
        else if (mayuscula == 'N' && principio)
            categoria = Categoria::NumeroBloque;
        else if (mayuscula == 'G' || mayuscula == 'M')
            categoria = Categoria::FuncionGM;
        tramos.push_back({i, fin - i, categoria});
        i = fin;
        principio = false;
    }
    return tramos;
}

} // namespace talvora::editor
