#pragma once

#include "ControlesInstalados.h"
#include "PaginaGestor.h"
#include "ValoresMaquina.h"

#include <array>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace talvora {
class TEditMascara;
}

namespace talvora::gestor {

class TMaqTorno;
class TMaquinaFresa;

// The machine: its model file, type, control and units, and on five inner pages its travel, tool change,
// speeds, programming conventions and carousel, with the picture of its working volume.
class PaginaMaquina : public PaginaGestor {
    Q_OBJECT
public:
    // `normal`: not configuration mode, so edits count and the commands work.
    PaginaMaquina(ControlesInstalados controles, char separador, int modoEntrada, bool normal,
                  QWidget* parent = nullptr);
    void Limpiar() override;
    void Cargar(const TPRJ& prj, TipoMaquina tipo) override;
    int Validar() const override;
    void Almacenar(TPRJ& prj) const override;
    void Habilitar() override;
    QWidget* principal() const override;

    ValoresMaquina valores() const;
    // The machine kind the page shows.
    TipoMaquina clase() const { return clase_; }
    // The machine-model file the page shows (the caller's own in entry modes 1 and 2).
    std::filesystem::path modelo() const;
    void setModelo(const std::filesystem::path& modelo);

signals:
    // The user changed the machine's data.
    void maquinaCambiada();
    // The machine type moved the page to another machine kind.
    void claseCambiada(TipoMaquina nueva);
    // For the activity log: the control and, where there is one, its new value.
    void Registrar(const QString& control, const QString& valor);

private:
    struct Grupo {
        QGroupBox* caja = nullptr;
        QButtonGroup* botones = nullptr;
        int valor() const;
        void poner(int valor) const;
    };
    TEditMascara* Edit(const QString& nombre, int enteros, int decimales, int signo);
    Grupo CrearGrupo(const char* nombre, int titulo, std::array<std::pair<const char*, int>, 2> opciones);
    QWidget* CrearRecorrido();
    QWidget* CrearHerramienta();
    QWidget* CrearVelocidades();
    QWidget* CrearProgramacion();
    QWidget* CrearArmoni();
    void Conectar();

    void Poner(const ValoresMaquina& v);
    void LlenarControles();
    void AplicarClase();
    void Dibujar();
    void Cambio();
    void TipoElegido(int indice);
    bool ConfirmarClase(TipoMaquina nueva) const;
    void CargarModelo();
    void GuardarModelo();

    ControlesInstalados instalados_;
    char separador_;
    int modoEntrada_;
    bool normal_;
    TipoMaquina clase_ = TipoMaquina::Ninguna;
    int tipoAnterior_ = -1;
    bool cargando_ = false;

    QLineEdit* modelo_;
    QPushButton* cargar_;
    QPushButton* guardar_;
    QComboBox* tipos_;
    QComboBox* controles_;
    QComboBox* unidades_;
    QTabWidget* interior_;
    QWidget* armoni_ = nullptr;
    std::array<TEditMascara*, 6> limites_{};
    std::array<TEditMascara*, 3> cero_{}, pref_{}, holguras_{}, cambio_{};
    QCheckBox* verCero_ = nullptr;
    QCheckBox* verPref_ = nullptr;
    QGroupBox* grupoCambio_ = nullptr;
    TEditMascara* tiempo_ = nullptr;
    Grupo torreta_, giro_, trayectoria_, cotaX_;
    std::array<TEditMascara*, 4> velocidades_{}; // maximum and minimum speed, maximum feed, rapid feed
    std::array<TEditMascara*, 6> carrusel_{};
    QLabel* etiquetaPuerta_ = nullptr;
    TMaquinaFresa* fresa_;
    TMaqTorno* torno_;
};

} // namespace talvora::gestor
