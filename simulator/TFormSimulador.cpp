#include "TFormSimulador.h"

#include "common/Paths.h"

namespace talvora {

TFormSimulador::TFormSimulador(QWidget* parent)
    : QWidget(parent), motor_(std::make_unique<TNSEE_PDR>(programFolder())),
      observador_(std::make_unique<ObservadorSesion>()),
      controlador_(std::make_unique<ControladorSesion>(*motor_, *observador_))
{
    setObjectName("FormSimulador");
}

TFormSimulador::~TFormSimulador() = default;

bool TFormSimulador::ocupado() const { return controlador_->estado() == EstadoSesion::Abriendo; }

void TFormSimulador::AbrirSimulacion(const QString& proyecto)
{
    const bool ok = controlador_->Abrir(proyecto.toStdString()).hecho();
    emit estadoCambiado();
    if (ok) emit trabajoCargado();
    emit proyectoAbierto(ok);
}

void TFormSimulador::CerrarSimulacion()
{
    controlador_->Cerrar();
    emit estadoCambiado();
}

void TFormSimulador::Arrancar() { controlador_->Arrancar(); }
void TFormSimulador::Parar() { controlador_->Parar(); }
void TFormSimulador::AbortarSimulacion() { controlador_->Abortar(); }
void TFormSimulador::ElegirLineaInicio() {}
void TFormSimulador::Paso() { controlador_->Paso(1); }
void TFormSimulador::RecalcularDesdeLinea() { controlador_->Reconstruir(); }

} // namespace talvora
