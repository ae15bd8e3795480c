#pragma once

#include "pipeline/ObservadorSesion.h"

namespace talvora::sim {

// The command line as an observer of the session: programming errors go to standard output as the
// error window lists them, notices to standard error, and on a terminal a line that follows the
// calculation.
class ObservadorConsola : public ObservadorSesion {
public:
    ObservadorConsola();
    ~ObservadorConsola() override;

    void Calculando(const ProgresoCalculo& progreso) override;
    void LimiteAlcanzado(int segundos, const ProgresoCalculo& progreso) override;
    void EventoMotor(int evento, const std::string& texto) override;
    void Aviso(const std::string& texto) override;
    void ErroresPrograma(const std::string& titulo, const std::vector<std::string>& lineas) override;
    void Paso(PasoApertura paso) override;

private:
    // Ends the progress line, so that what follows starts on a line of its own.
    void terminarProgreso();

    bool terminal_;
    bool progresoEnPantalla_ = false;
};

} // namespace talvora::sim
