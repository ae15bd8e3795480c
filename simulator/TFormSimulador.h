#pragma once

#include "pipeline/ControladorSesion.h"
#include "pipeline/TNSEE_PDR.h"

#include <QWidget>

#include <memory>

namespace talvora {

// The simulation window of TLV: the engine's view, the status panels, the program and the commands
// that drive the session controller.
class TFormSimulador : public QWidget {
    Q_OBJECT
public:
    // Starts the engine and the session controller.
    explicit TFormSimulador(QWidget* parent = nullptr);
    ~TFormSimulador() override;

    ControladorSesion& controlador() { return *controlador_; }
    // An opening or a rebuild runs.
    bool ocupado() const;

    // Returns at once; proyectoAbierto tells how the opening ended.
    void AbrirSimulacion(const QString& proyecto);
    void CerrarSimulacion();
    void Arrancar();
    void Parar();
    void AbortarSimulacion();
    void ElegirLineaInicio();
    void Paso();
    // Rebuilds the job after the editor or the manager changed the project.
    void RecalcularDesdeLinea();

signals:
    void proyectoAbierto(bool ok);
    void trabajoCargado();
    void vistasLiberadas();
    void vistaActivaCambiada();
    void eventoMotor(int evento, const QString& texto);
    void estadoCambiado();

private:
    std::unique_ptr<TNSEE_PDR> motor_;
    std::unique_ptr<ObservadorSesion> observador_;
    std::unique_ptr<ControladorSesion> controlador_;
};

} // namespace talvora
