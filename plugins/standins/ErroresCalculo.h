#pragma once

#include <filesystem>

namespace talvora::standins {

// The calculators' error protocol: with a collecting file "FERRORES.$$$" beside the work file every
// error is appended to it and the calculation goes on; without it the first error is written to a new
// "ERRORES.$$$" and the calculation stops.
class ErroresCalculo {
public:
    explicit ErroresCalculo(const std::filesystem::path& carpeta);

    // Writes "line,code"; returns true when the calculation may go on with the next line.
    bool Informar(long linea, int codigo);
    bool hayErrores() const { return reported_; }
    // A collecting file with errors becomes "ERRORES.$$$"; an empty one is removed.
    void Terminar();

private:
    std::filesystem::path folder_;
    std::filesystem::path collecting_; // empty when there is no collecting file
    bool reported_ = false;
};

// Error codes shared by the calculators; their texts are in the control language files.
enum CodigoCalculo : int {
    kFalloInesperado = 103,
    kTrabajoNoCreado = 104,
    kProgramaNoAbierto = 105,
    kProyectoNoAbierto = 109,
    kSinHerramienta = 111,
    kHerramientaNoEncontrada = 112,
    kAvanceExcesivo = 113,
    kVelocidadExcesiva = 114,
    kVelocidadInsuficiente = 115,
    kAvanceInsuficiente = 116,
    kArcoIncorrecto = 119,
    kCompensacionEnArco = 132,
    kAvanceNegativo = 146,
    kVelocidadNegativa = 147,
    kSintaxis = 150,
    kFuncionGDesconocida = 170,
    kArcoSinCentro = 171,
    kParametricaNoDisponible = 175,
    kMinusculasCalculo = 255,
};

} // namespace talvora::standins
