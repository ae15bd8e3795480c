#pragma once

#include "CadenaSimulacion.h"
#include "SeguimientoEstado.h"
#include "TNSEE_PDR.h"

#include <filesystem>
#include <memory>

namespace talvora {

class TPRJ;

// One simulated project: the chain builds its job, the engine plays it and the status follows it.
// The simulation window and the command line are both thin layers over it.
class SesionSimulacion {
public:
    SesionSimulacion(TNSEE_PDR& motor, VentanaCalculo& ventana, VentanaErrores& errores);
    ~SesionSimulacion();
    SesionSimulacion(const SesionSimulacion&) = delete;
    SesionSimulacion& operator=(const SesionSimulacion&) = delete;

    // Builds and loads the job of an existing project from its first line on. Returns false when the
    // chain failed (its programming errors were shown, the work files are gone); raises message 1002
    // when the engine does not load the job.
    bool AbrirSimulacion(const std::filesystem::path& proyecto, TPRJ& prj);
    // Rebuilds the job from `primeraLinea`. From line 2 on the previous job stays until the rebuilt one
    // is complete, and stays loaded when the rebuild fails.
    bool RecalcularDesdeLinea(int primeraLinea, TPRJ& prj);
    // Plays the job until it ends or `pedirParada` says stop; returns the engine's reason.
    int Arrancar(const std::function<bool()>& pedirParada);
    // Unloads the job and deletes the work files.
    void CerrarSimulacion();

    int primeraLinea() const { return cadena_.primeraLinea; }
    int erroresMostrados() const { return cadena_.erroresMostrados(); }
    const SeguimientoEstado* seguimiento() const { return seguimiento_.get(); }
    const InformeEstado& ultimoInforme() const { return ultimo_; }
    int colisiones() const { return colisiones_; }

private:
    void cargarTrabajo();

    TNSEE_PDR& motor_;
    CadenaSimulacion cadena_;
    std::filesystem::path abierto_;
    bool cargado_ = false;
    std::unique_ptr<SeguimientoEstado> seguimiento_;
    InformeEstado ultimo_;
    int colisiones_ = 0;
};

} // namespace talvora
