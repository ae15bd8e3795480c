#include "Opciones.h"

#include "common/NumberFormat.h"

#include <vector>

namespace talvora::sim {

const char* const kUso =
    "usage: talvora-sim PROJECT.prj [--from-line N] [--image FILE.png] [--language N] [--views N] [--timeout S]\n";

std::optional<Opciones> LeerOpciones(int argc, char** argv, std::string& error)
{
    Opciones o;
    bool haveProject = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto number = [&](int low, int high) -> std::optional<int> {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return std::nullopt;
            }
            const std::optional<int> value = parseInteger(argv[++i]);
            if (!value || *value < low || *value > high) {
                error = arg + " needs a whole number from " + std::to_string(low) + " to " + std::to_string(high);
                return std::nullopt;
            }
            return value;
        };
        if (arg == "--from-line") {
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
                error = "--image needs a file name";
                return std::nullopt;
            }
            o.imagen = std::filesystem::absolute(argv[++i]);
        } else if (!arg.empty() && arg[0] == '-') {
            error = "unknown option " + arg;
            return std::nullopt;
        } else if (!haveProject) {
            o.proyecto = std::filesystem::absolute(arg);
            haveProject = true;
        } else {
            error = "only one project can be simulated";
            return std::nullopt;
        }
    }
    if (!haveProject) {
        error = "no project given";
        return std::nullopt;
    }
    return o;
}

} // namespace talvora::sim
