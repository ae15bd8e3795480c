/*
 * Turns the command line into Opciones. IdiomaPedido only looks for a valid --language pair and
 * ignores everything else, while LeerOpciones checks every argument in order and stops at the
 * first problem, with a message in the loaded language, so the language has to be loaded before it
 * runs.
 */
#include "Opciones.h"

#include "TextosSim.h"

#include "common/NumberFormat.h"
#include "common/Texts.h"

#include <string_view>

namespace talvora::sim {

std::optional<int> IdiomaPedido(int argc, char** argv)
{
    // i + 1 < argc skips a trailing --language with no value; an out-of-range or non-numeric value
    // makes the search go on, so "--language 9 --language 3" gives 3.
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string_view(argv[i]) != "--language") continue;
        const std::optional<int> language = parseInteger(argv[i + 1]);
        if (language && *language >= 1 && *language <= 7) return language;
    }
    return std::nullopt;
}

std::optional<Opciones> LeerOpciones(int argc, char** argv, std::string& error)
{
    Opciones o;
    bool haveProject = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // The lambda takes the value by advancing the loop's own i, so the value is not read again
        // as a project; bounds are inclusive, e.g. "--views 5" fails with the range 1 to 4.
        auto number = [&](int low, int high) -> std::optional<int> {
            if (i + 1 >= argc) {
                error = Mensaje(texto::OpcionSinValor, {arg});
                return std::nullopt;
            }
            const std::optional<int> value = parseInteger(argv[++i]);
            if (!value || *value < low || *value > high) {
                error = Mensaje(texto::OpcionFueraDeRango, {arg, std::to_string(low), std::to_string(high)});
                return std::nullopt;
            }
            return value;
        };
        if (arg == "--from-line") {
            // A repeated option is accepted, and its last value wins.
            const auto v = number(1, 99999999);
            if (!v) return std::nullopt;
            o.desdeLinea = *v;
        } else if (arg == "--language") {
            const auto v = number(1, 7);
            if (!v) return std::nullopt;
            o.idioma = *v;
        } else if (arg == "--views") {
            const auto v = number(1, 4);
            if (!v) return std::nullopt;
            o.vistas = *v;
        } else if (arg == "--timeout") {
            const auto v = number(1, 86400);
            if (!v) return std::nullopt;
            o.limiteSegundos = *v;
        } else if (arg == "--image") {
            if (i + 1 >= argc) {
                error = Mensaje(texto::ImagenSinFichero);
                return std::nullopt;
            }
            // The file name is made absolute against the current folder, and the option with the
            // next argument as its name is consumed.
            o.imagen = std::filesystem::absolute(argv[++i]);
        } else if (!arg.empty() && arg[0] == '-') {
            error = Mensaje(texto::OpcionDesconocida, {arg});
            return std::nullopt;
        } else if (!haveProject) {
            o.proyecto = std::filesystem::absolute(arg);
            haveProject = true;
        } else {
            error = Mensaje(texto::VariosProyectos);
            return std::nullopt;
        }
    }
    // Options alone, with no project, are not enough.
    if (!haveProject) {
        error = Mensaje(texto::SinProyecto);
        return std::nullopt;
    }
    return o;
}

} // namespace talvora::sim
