#pragma once

#include "SesionGestor.h"

#include "project/TPRJ.h"

#include <QMainWindow>
#include <QTimer>

#include <memory>
#include <vector>

class QTabWidget;
class QWidget;

namespace talvora {
class TTorno;
}

namespace talvora::gestor {

class TPaginaHerramientas;

// The manager's window over one project: the pages in a tab control, the tool bar (entry mode 0) or the
// soft-key panel and status bar (entry modes 1 and 2), saving with the change marker, and the question
// before leaving with unsaved changes.
class PaginaBruto;
class PaginaOrigenes;
class PaginaGestor;
class PaginaMaquina;

class TFormGestor : public QMainWindow {
    Q_OBJECT
public:
    explicit TFormGestor(SesionGestor sesion, QWidget* parent = nullptr);
    ~TFormGestor() override;

    const SesionGestor& sesion() const { return sesion_; }
    // The project as loaded when the window was shown (null before).
    const TPRJ* proyecto() const { return prj_.get(); }
    QTabWidget* paginas() const { return paginas_; }
    // The tool page of the project's machine kind (after Preparar).
    TPaginaHerramientas* herramientas() const { return herramientas_; }

    // Loads the project and applies the permissions, in the order callers rely on.
    void Preparar();
    // Saves as the save command does; false when nothing was saved (refused, failed or not allowed).
    bool Guardar();

    // The changed flags, set by edits in normal mode and cleared by a successful save: project data
    // (stock, tools, notes, process) and machine data (machine page, type, control, units).
    void MarcarProyectoCambiado();
    void MarcarMaquinaCambiada();
    bool proyectoCambiado() const { return proyectoCambiado_; }
    bool maquinaCambiada() const { return maquinaCambiada_; }

signals:
    void cerrado();

protected:
    void closeEvent(QCloseEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    void CrearAcciones();
    void CrearPaginas();
    void AnadirPagina(PaginaGestor* pagina, int titulo);
    void CargarPaginas();
    void CrearPanelTeclas();
    void CrearBarraEstado();
    void Registrar(const QString& item, const QString& texto = {});
    void CrearPaginasHerramientas();
    void PrepararHerramientas();
    void MostrarHerramientasDelTipo();
    void PaginaElegida(int indice);
    void Mostrar(int indice);
    void CambiarClase(TipoMaquina nueva);

    SesionGestor sesion_;
    std::unique_ptr<TPRJ> prj_;
    TipoMaquina tipo_ = TipoMaquina::Ninguna;
    QTabWidget* paginas_;
    std::vector<PaginaGestor*> enOrden_; // the pages in tab order
    PaginaMaquina* maquina_ = nullptr;
    PaginaBruto* bruto_ = nullptr;
    PaginaOrigenes* origenes_ = nullptr;
    TTorno* dibujo_ = nullptr; // the tool drawing, on the tool page of the machine kind
    TPaginaHerramientas* htasFresa_ = nullptr;
    TPaginaHerramientas* htasTorno_ = nullptr;
    TPaginaHerramientas* herramientas_ = nullptr;
    bool proyectoCambiado_ = false;
    bool maquinaCambiada_ = false;
    bool herramientasBorradas_ = false; // the machine type moved to the other kind's tools
    QTimer fijar_;                      // the size is fixed once the window has stopped changing after it was shown
    int anterior_ = -1;                 // the page shown before the last switch; -1 until the window is prepared
};

// Shows the manager window of `sesion` over `padre`, modally, and returns when it has closed; `alCerrar`
// runs after it closed and before it is freed.
void MostrarGestorModal(const SesionGestor& sesion, QWidget* padre,
                        const std::function<void(TFormGestor&)>& alCerrar = {});

} // namespace talvora::gestor
