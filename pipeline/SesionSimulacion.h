#pragma once

#include "CadenaSimulacion.h"
#include "EsperaLimitada.h"
#include "ObservadorSesion.h"
#include "SeguimientoEstado.h"
#include "TNSEE_PDR.h"

#include <array>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace talvora {

class TPRJ;

// How a slice of play-back ended.
enum class FinPorcion { Sigue, Terminado, Parado, ModoParada, Abortado, Fallo };

// A collision the engine found: the user's program line (0 when the engine named none) and what touched.
struct Colision {
    int linea = 0;
    std::string texto;
};

// One simulated project: the chain builds its job, the engine plays it and the status follows it.
// It answers the engine's callbacks and passes every report on to the observer. The session
// controller in front of it decides which command may run when.
class SesionSimulacion : private ReceptorMotor {
public:
    SesionSimulacion(TNSEE_PDR& motor, EsperaLimitada& espera, ObservadorSesion& observador);
    ~SesionSimulacion() override;
    SesionSimulacion(const SesionSimulacion&) = delete;
    SesionSimulacion& operator=(const SesionSimulacion&) = delete;

    // Builds and loads the job of an existing project from its first line on. Returns false when the
    // chain failed (its programming errors were shown, the work files are gone); raises message 1002
    // when the engine does not load the job.
    bool AbrirSimulacion(const std::filesystem::path& proyecto, TPRJ& prj, int primeraLinea = 1);
    // Rebuilds the job from `primeraLinea`. From line 2 on the previous job stays until the rebuilt one
    // is complete, and stays loaded when the rebuild fails.
    bool RecalcularDesdeLinea(int primeraLinea, TPRJ& prj);
    // Rewinds the job to its start: the status follows it from its first report on.
    void ReiniciarTrabajo();
    // Plays for about `porcion`, then returns so that the caller's event loop can run.
    FinPorcion ReproducirPorcion(std::chrono::milliseconds porcion);
    // Safe from any thread and from a signal handler: the engine stops, or aborts, at its next poll.
    void PedirParada() { paradaPedida_ = true; }
    void PedirAborto() { abortoPedido_ = true; }
    // Forgets stop and abort requests that came while nothing played.
    void OlvidarPeticiones()
    {
        paradaPedida_ = false;
        abortoPedido_ = false;
    }
    // Unloads the job and deletes the work files.
    void CerrarSimulacion();

    // Settings sent to the engine now and again with every job it loads.
    void FijarVelocidad(int velocidad);
    void FijarModoParada(int modo, bool activo);
    // Checking "no stop mode": the engine's mode 0 becomes the inverse of what the engine holds.
    void InvertirModoNinguno();
    void FijarPasos(int pasos);
    bool ModoParada(int modo) const { return modos_[static_cast<size_t>(modo)]; }
    int velocidad() const { return velocidad_; }

    bool cargado() const { return cargado_; }
    bool demostracion() const { return cadena_.demostracion(); }
    int primeraLinea() const { return cadena_.primeraLinea; }
    const std::filesystem::path& proyecto() const { return cadena_.proyecto(); }
    const std::filesystem::path& programa() const { return cadena_.programa(); }
    int porciento() const { return cadena_.control().porciento; }
    int erroresMostrados() const { return cadena_.erroresMostrados(); }
    const SeguimientoEstado* seguimiento() const { return seguimiento_.get(); }
    const InformeEstado& ultimoInforme() const { return ultimo_; }
    const std::vector<Colision>& colisiones() const { return colisiones_; }

private:
    void cargarTrabajo();
    void enviarAjustes();

    void Bombear() override;
    bool ParadaPedida() override;
    void Informe(const InformeEstado& informe) override;
    void SegundoProgreso(int valor) override;
    bool AbortoPedido() override;
    void Evento(int evento, const std::string& texto) override;

    TNSEE_PDR& motor_;
    ObservadorSesion& observador_;
    CadenaSimulacion cadena_;
    std::filesystem::path abierto_;
    bool cargado_ = false;
    std::unique_ptr<SeguimientoEstado> seguimiento_;
    InformeEstado ultimo_;
    std::vector<Colision> colisiones_;

    int velocidad_ = 70;
    std::array<bool, 6> modos_{true, false, false, false, false, false};
    int pasos_ = 1;

    std::atomic<bool> paradaPedida_{false};
    std::atomic<bool> abortoPedido_{false};
    bool paradaDelUsuario_ = false;
    std::chrono::steady_clock::time_point finPorcion_;
};

} // namespace talvora
