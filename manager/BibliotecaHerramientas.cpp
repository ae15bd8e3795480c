/*
 * Reads, writes and merges tool library lines, and finds the library folder and the file filters.
 * Anadir merges lines into a ListaHerramientas keyed by tool number and corrector, asking the
 * caller before replacing an existing entry and inserting each line at its sorted position.
 */
#include "BibliotecaHerramientas.h"

#include "common/Paths.h"
#include "common/Preferencias.h"
#include "common/TextHelpers.h"

namespace talvora::gestor::biblioteca {

namespace fs = std::filesystem;

std::vector<std::string> Leer(const fs::path& fichero)
{
    std::vector<std::string> lineas;
    for (std::string& linea : readLines(fichero)) {
        // The first empty line ends the library; any lines after it are ignored.
        if (linea.empty()) break;
        lineas.push_back(std::move(linea));
    }
    return lineas;
}

void Guardar(const fs::path& fichero, const std::vector<std::string>& lineas)
{
    std::string texto;
    // Every line, the last one included, ends with a newline.
    for (const std::string& linea : lineas) texto += linea + "\n";
    writeFileAtomically(fichero, texto);
}

Anadidas Anadir(ListaHerramientas& lista, const std::vector<std::string>& lineas,
                const std::function<bool(int, int)>& reemplazar)
{
    Anadidas resultado;
    try {
        for (const std::string& linea : lineas) {
            const int numero = ListaHerramientas::Entero(linea, "_NumHta");
            const int corrector = ListaHerramientas::Entero(linea, "_Corrector");
            // Only lines whose number and corrector both parse are counted; a ConversionError
            // stops the merge there, keeps the lines already added and records the error.
            ++resultado.leidas;
            const int repetida = lista.Buscar(numero, corrector);
            if (repetida != ListaHerramientas::kSinEntrada) {
                // A duplicate the caller refuses is skipped, and the existing entry stays.
                if (!reemplazar(numero, corrector)) continue;
                // The old entry is removed before the sorted position is computed, so that
                // position reflects the list without it.
                lista.Borrar(static_cast<size_t>(repetida));
            }
            lista.Insertar(lista.PosicionOrdenada(numero, corrector), linea);
        }
    } catch (const ConversionError& error) {
        resultado.error = error;
    }
    return resultado;
}

fs::path Carpeta()
{
    std::error_code error;
    const fs::path preferida = trim(PreferenciaLibrerias());
    // Tries the preferred folder first, then lib under the program folder, then the program folder
    // itself; an error from is_directory counts as not a folder.
    if (!preferida.empty() && fs::is_directory(preferida, error)) return preferida;
    const fs::path propia = programFolder() / "lib";
    if (fs::is_directory(propia, error)) return propia;
    return programFolder();
}

std::vector<Filtro> Filtros(const std::string& texto)
{
    std::vector<Filtro> filtros;
    std::vector<std::string> piezas;
    std::string resto = texto;
    while (!resto.empty()) piezas.push_back(PartirEn(resto, '|'));
    // Pieces alternate between description and pattern, and an odd last piece is dropped;
    // "Tools|*.tls|All" gives one filter.
    for (size_t i = 0; i + 1 < piezas.size(); i += 2) filtros.push_back({piezas[i], piezas[i + 1]});
    return filtros;
}

fs::path ConExtension(fs::path fichero, const std::string& patron)
{
    const std::string extension = fs::path(patron).extension().string();
    // Only a concrete extension is applied: "*.tls" gives ".tls", while "*.*", or a pattern with
    // no extension, leaves the name as it is.
    if (extension.size() > 1 && extension.find_first_of("*?") == std::string::npos)
        fichero.replace_extension(extension);
    return fichero;
}

} // namespace talvora::gestor::biblioteca
