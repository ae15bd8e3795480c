#pragma once

#include "ModosParada.h"
#include "PanelGrafico.h"
#include "TextoPanelPrograma.h"

#include "pipeline/ControladorSesion.h"
#include "pipeline/OrientacionVista.h"
#include "pipeline/TNSEE_PDR.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <functional>
#include <map>
#include <memory>

class QCheckBox;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QScrollBar;
class QSpinBox;
class QThread;
class QTimer;
class QToolButton;

namespace talvora {

class ObservadorVentana;
class PanelNumerico;
class TFormAbortarTrayectorias;
class TFormError;

// The simulation window of TLV: the engine's view, the status panels, the program and the commands
// that drive the session controller. Openings and rebuilds run on a worker thread; play-back runs
// here in short slices, so the window repaints and answers Stop while a job plays.
class TFormSimulador : public QWidget {
    Q_OBJECT
public:
    // Starts the engine and the session controller.
    explicit TFormSimulador(QWidget* parent = nullptr);
    ~TFormSimulador() override;

    ControladorSesion& controlador() { return *controlador_; }
    // An opening or a rebuild runs.
    bool ocupado() const { return trabajador_ != nullptr; }
    // The engine's view of the active view; -1 while there is none.
    std::intptr_t vista() const;
    PanelGrafico* areaGrafica() const { return grafico_; }
    PanelNumerico* panelNumerico() const { return numerico_; }
    // The engine's description of a lathe insert, for the editor's calculation check.
    DescribirInserto DescripcionInsertos()
    {
        return [motor = motor_.get()](const RegistroInserto& r) { return motor->DescribirInserto(r); };
    }

    // Returns at once; proyectoAbierto tells how the opening ended.
    void AbrirSimulacion(const QString& proyecto);
    void CerrarSimulacion();
    void Arrancar();
    void Parar();
    void AbortarSimulacion();
    // Asks for the first line and rebuilds the job from it.
    void ElegirLineaInicio();
    // Rebuilds the job from `linea` (returns at once; trabajoCargado or proyectoAbierto(false) follow).
    void EmpezarDesdeLinea(int linea);
    void Paso();
    // Rebuilds the job after the editor or the manager changed the project, from `primeraLinea` (0: the
    // current first line); `alTerminar` gets whether it succeeded (returns at once).
    void RecalcularDesdeLinea(int primeraLinea = 0, std::function<void(bool)> alTerminar = {});
    // The engine's texts in language `nombre` ("<program>/System/<nombre>.str") and its folders set again.
    void CambiarIdiomaMotor(const std::string& nombre);
    // Back to the start of the job: the panels show its start.
    void ReiniciarTrabajo();

    // The views' commands; refused while a job plays or without views.
    void MostrarVistas(int n);
    // The numeric view takes the graphic area's place; it hides both path overlays.
    void VistaNumerica(bool mostrar);
    bool vistaNumerica() const { return numerica_; }
    void FijarPlano(Plano plano);
    void Acercar();
    void Alejar();
    void ZoomVentana();
    void ZoomInicial();
    // The real or the theoretical path over the active view.
    void MostrarTrayectoria(bool real, bool mostrar);
    void Seccion34(bool activa);
    void Transparente(bool activo);
    void Portaherramientas(bool visible);
    bool portaherramientas() const { return portaherramientas_; }
    // The engine's tools; each stays on until it is switched off or its window is closed.
    void Ejes(bool activos);
    void Luz(bool activa);
    void PlanoSeccion(bool activo);
    void Inspeccion(bool activa);
    bool ejes() const { return ejes_; }
    bool luz() const { return luz_; }
    bool planoSeccion() const { return planoSeccion_; }
    bool inspeccion() const { return inspeccion_; }
    void ColoresTrayectoria();
    void ColoresHerramientas();
    void ColorFondo();
    void VerErrores();
    QColor colorTeorica() const;
    QColor colorReal() const;

    // Shows a notice in the message window.
    void MostrarAviso(const QString& texto);
    TFormError* ventanaErrores() const { return errores_; }
    TFormAbortarTrayectorias* ventanaCalculo() const { return calculo_; }

signals:
    void proyectoAbierto(bool ok);
    void trabajoCargado();
    void vistasLiberadas();
    void vistaActivaCambiada();
    void eventoMotor(int evento, const QString& texto);
    void estadoCambiado();
    // A view setting the main window shows changed (tools switched off, overlays, planes).
    void vistasCambiadas();
    // The user asked for the editor on program line `linea` (error window or program panel).
    void editarLinea(int linea);

private:
    void construir();
    // The program panel's command that opens the editor on a line (TFormSimuladorEditar.cpp).
    void prepararEditarLinea();
    // The open project's program, or the one of the project being opened (TFormSimuladorEditar.cpp).
    std::filesystem::path ficheroPrograma() const;
    QWidget* construirEstado();
    QWidget* construirControl();
    QLabel* panel(const char* nombre, int ancho);
    void leerAjustes();
    void guardarAjustes() const;

    // Runs `orden` on a worker thread with the views freed; `fin` gets its answer on this thread.
    void enTrabajador(std::function<Respuesta()> orden, std::function<void(const Respuesta&)> fin);
    void terminarConstruccion(const Respuesta& respuesta, bool apertura);
    void crearVista();
    void liberarVistas();
    bool vistasQuietas() const;
    // The window the engine's tools and dialogs belong to.
    std::intptr_t ventanaMotor() const;
    // Switches the axes and the light off, and with `todas` the section plane and the inspection too.
    void herramientasFuera(bool todas);
    void eventoDelMotor(int evento);
    void empezarReproduccion();
    void porcion();
    void terminarReproduccion();
    void mostrarRespuesta(const Respuesta& respuesta);

    void pulsarModo(int casilla, bool marcada);
    void mostrarModos();
    void fijarVelocidad(int velocidad);

    void seguirInforme();
    void mostrarEstado(const regEstado& estado);
    void mostrarCopiaGuardada(int ultimo);
    void mostrarLinea(int lineaPrograma);
    void mostrarPrograma();
    void vaciarPaneles();
    void mostrarErrores(const QString& titulo, const QStringList& lineas);
    void fijarTextoEstado(const QString& texto, const QColor& color);

    std::unique_ptr<TNSEE_PDR> motor_;
    ObservadorVentana* observador_;
    std::unique_ptr<ControladorSesion> controlador_;
    ModosParada modos_;

    std::map<QString, QLabel*> paneles_;
    QLabel* estado_ = nullptr;
    QProgressBar* progreso_ = nullptr;
    QProgressBar* segundoProgreso_ = nullptr;
    QPlainTextEdit* programa_ = nullptr;
    TextoPanelPrograma textoPrograma_; // what the program panel shows
    std::array<QFrame*, 2> marcas_{};
    std::array<QCheckBox*, 6> casillas_{};
    QSpinBox* pasos_ = nullptr;
    QScrollBar* velocidad_ = nullptr;
    std::array<QToolButton*, 3> botonesVelocidad_{};
    QWidget* panelEstado_ = nullptr;
    QWidget* panelControl_ = nullptr;
    QWidget* panelPrograma_ = nullptr;
    PanelGrafico* grafico_ = nullptr;
    PanelNumerico* numerico_ = nullptr;
    QTimer* reproduccion_ = nullptr;
    QTimer* timerCiclico_ = nullptr;
    TFormAbortarTrayectorias* calculo_ = nullptr;
    TFormError* errores_ = nullptr;
    QThread* trabajador_ = nullptr;

    bool numerica_ = false;
    bool portaherramientas_ = true;
    bool ejes_ = false, luz_ = false, planoSeccion_ = false, inspeccion_ = false;
    bool paradaPedida_ = false;
    bool ciclico_ = false;
    int colorT_ = 0, colorR_ = 0;
    int lineaMostrada_ = -1;
    QString rutaProyecto_;
};

} // namespace talvora
