/*
 * Builds the PeticionAislada for each runner command: the runner program name, the command word
 * followed by that command's arguments in a fixed order, and the working folder. These functions
 * only assemble strings; they neither check the paths nor start anything.
 */
#include "PeticionesRunner.h"

#include "common/NumberFormat.h"

namespace fs = std::filesystem;

namespace talvora {
namespace {

PeticionAislada request(const fs::path& carpeta, std::string_view command, std::vector<std::string> arguments)
{
    // The command word goes before every other argument, so a probe becomes {"probe", calculator,
    // processor}.
    arguments.insert(arguments.begin(), std::string(command));
    return PeticionAislada{kRunner, std::move(arguments), carpeta};
}

} // namespace

PeticionAislada PeticionSondeo(const fs::path& carpeta, const fs::path& calculadora, const fs::path& procesador)
{
    return request(carpeta, orden::kSondeo, {calculadora.string(), procesador.string()});
}

PeticionAislada PeticionAnalisis(const fs::path& carpeta, const fs::path& analizador, const fs::path& programa,
                                 const fs::path& ficheroErrores)
{
    return request(carpeta, orden::kAnalisis, {analizador.string(), programa.string(), ficheroErrores.string()});
}

PeticionAislada PeticionCalculo(const fs::path& carpeta, const fs::path& calculadora, const fs::path& programa,
                                const fs::path& trabajo, int modo, const TablaOrigenes& origenes)
{
    // Mode and origin count are written in decimal, followed by every value of origenes.valores in
    // its order.
    std::vector<std::string> arguments{calculadora.string(), programa.string(), trabajo.string(), std::to_string(modo),
                                       std::to_string(origenes.cuenta)};
    // Fifteen significant digits give every float back exactly.
    for (float value : origenes.valores) arguments.push_back(formatGeneral(value));
    return request(carpeta, orden::kCalculo, std::move(arguments));
}

PeticionAislada PeticionProceso(const fs::path& carpeta, const fs::path& procesador, const fs::path& trabajo,
                                const fs::path& herramientas, const fs::path& salida, const fs::path& setup,
                                int compensado, int cuenta)
{
    // compensado and cuenta go last as decimal integers, after the five paths in the order the
    // runner reads them.
    return request(carpeta, orden::kProceso,
                   {procesador.string(), trabajo.string(), herramientas.string(), salida.string(), setup.string(),
                    std::to_string(compensado), std::to_string(cuenta)});
}

PeticionAislada PeticionConversion(const fs::path& carpeta, const fs::path& conversor, const fs::path& cadena,
                                   const fs::path& puntos)
{
    return request(carpeta, orden::kConversion, {conversor.string(), cadena.string(), puntos.string()});
}

} // namespace talvora
