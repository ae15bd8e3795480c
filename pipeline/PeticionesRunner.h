#pragma once

#include "LlamadaAislada.h"
#include "TablaOrigenes.h"

#include <filesystem>
#include <string_view>

namespace talvora {

// The plug-in runner of the program folder and the calls it makes, one command per kind of call:
//   talvora-runner probe CALCULATOR PROCESSOR
//   talvora-runner analyse ANALYSER PROGRAM ERROR-FILE
//   talvora-runner calculate CALCULATOR PROGRAM WORK-FILE MODE COUNT X Y Z (8 origins)
//   talvora-runner process PROCESSOR WORK-FILE TOOL-FILE STREAM SET-UP COMPENSATED COUNT
//   talvora-runner convert CONVERTER STREAM POINTS
// Each request works in `carpeta`; the functions below write the arguments in the order the runner
// reads them.
inline constexpr const char* kRunner = "talvora-runner";
namespace orden {
inline constexpr std::string_view kSondeo = "probe", kAnalisis = "analyse", kCalculo = "calculate",
                                  kProceso = "process", kConversion = "convert";
}

PeticionAislada PeticionSondeo(const std::filesystem::path& carpeta, const std::filesystem::path& calculadora,
                               const std::filesystem::path& procesador);
PeticionAislada PeticionAnalisis(const std::filesystem::path& carpeta, const std::filesystem::path& analizador,
                                 const std::filesystem::path& programa, const std::filesystem::path& ficheroErrores);
PeticionAislada PeticionCalculo(const std::filesystem::path& carpeta, const std::filesystem::path& calculadora,
                                const std::filesystem::path& programa, const std::filesystem::path& trabajo, int modo,
                                const TablaOrigenes& origenes);
PeticionAislada PeticionProceso(const std::filesystem::path& carpeta, const std::filesystem::path& procesador,
                                const std::filesystem::path& trabajo, const std::filesystem::path& herramientas,
                                const std::filesystem::path& salida, const std::filesystem::path& setup, int compensado,
                                int cuenta);
PeticionAislada PeticionConversion(const std::filesystem::path& carpeta, const std::filesystem::path& conversor,
                                   const std::filesystem::path& cadena, const std::filesystem::path& puntos);

} // namespace talvora
