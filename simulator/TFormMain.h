#pragma once

#include "EstadoAcciones.h"

#include <QMainWindow>
#include <QString>

#include <filesystem>
#include <map>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QTimer;
class QToolBar;

namespace talvora {

class TFormSimulador;

// The main window of TLV: menus, tool bar and status bar around the simulation window; it owns the
// current project's path and turns every command into calls on the simulation window.
class TFormMain : public QMainWindow {
    Q_OBJECT
public:
    // `proyectoInicial`: the project named on the command line (empty for none).
    explicit TFormMain(QString proyectoInicial = {}, QWidget* parent = nullptr);
    ~TFormMain() override;

    TFormSimulador& simulador() const { return *simulador_; }
    // The open project (empty when none).
    const QString& proyecto() const { return proyecto_; }
    // Opens `ruta` as the open command does after its dialog.
    void AbrirProyecto(const QString& ruta);
    // A later start of TLV handed over `ruta`: come to the front and open it (when not empty).
    void RecibirProyecto(const QString& ruta);
    // Enables every command as the session's state, its menu and its Tag allow.
    void ActualizarAcciones();
    // The program editor and the manager on the open project (TFormMainLanzadores.cpp). A saved change
    // is rebuilt in the background; lanzadorTerminado then tells 0 nothing rebuilt, 1 rebuilt, 2 failed.
    void AbrirEditor();
    // The editor opened on program line `linea` (0: where it opens by itself).
    void AbrirEditorEnLinea(int linea);
    void AbrirGestor();

signals:
    void lanzadorTerminado(int resultado);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Window construction (TFormMainAcciones.cpp).
    QAction* CrearAccion(int tag, const char* nombre, int titulo, int pista, bool disponible);
    void CrearAcciones();
    void CrearMenus();
    void CrearBarras();
    void CargarTitulos();
    void ConectarPreferencias();
    void ConectarLanzadores();
    void MostrarPreferencias();
    void CambiarIdioma(int idioma);
    bool PuedeLanzar(const QString& proyecto, std::string& control) const;
    void ReconstruirTrasLanzador(int primeraLinea);
    void TerminarLanzador(int resultado);

    // Commands.
    void actNuevoExecute();
    void actAbrirExecute();
    void actGuardarExecute();
    void actBorrarExecute();
    void actCerrarExecute();
    void actMarchaExecute();
    void actParoExecute();
    void actAbortarExecute();
    void actMarchaDeLineaExecute();
    void actAcercaExecute();
    void PulsarEnSimulador(QAction* accion, const char* boton);
    void SincronizarBotones();
    void VerPanel(QAction* accion, const char* panel);
    void VerBarras(bool visible);
    void ConectarVistas();
    void ConectarAyuda();
    // The checked view commands as the simulation window's views show them.
    void SincronizarVistas();
    // The report preview and print, and the project sent by mail (TFormMainInforme.cpp).
    void ConectarInforme();

    void Registrar(const QAction* accion) const;
    void AbrirTrasDialogo(const QString& ruta);
    void ProyectoAbierto(bool ok);
    void AplicarConfiguracionAmbas(const std::filesystem::path& fichero);
    void FijarTitulo();
    QString PedirNombreNuevo();
    QString CarpetaProyectos() const;
    void ActualizarRecientes();
    void GuardarVentana() const;
    void LeerVentana();

    TFormSimulador* simulador_ = nullptr;
    std::map<QString, QAction*> acciones_;
    std::map<QString, QMenu*> menus_;
    std::vector<QToolBar*> barras_;
    QMenu* recientes_ = nullptr;
    QLabel* estadoProyecto_ = nullptr;
    QTimer* timerAsistente_ = nullptr;
    QString proyecto_;
    QString proyectoInicial_;
    QString abriendo_;
    std::filesystem::path destinoRegistro_;
    QString prefijoTitulo_;
    bool primeraVez_ = true;
    bool enNuevo_ = false;
    bool lineaPendiente_ = false;
    bool pidiendoLinea_ = false;
    bool reconstruccionFallida_ = false; // the editor's or the manager's change could not be rebuilt
    QString fallido_;                    // the project that failed to open, while its program is there
};

} // namespace talvora
