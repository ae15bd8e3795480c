#pragma once

#include "Busqueda.h"
#include "ComprobacionLinea.h"
#include "EntregaEditor.h"
#include "FicheroPrograma.h"
#include "LineasMostradas.h"
#include "MarcoPrograma.h"

#include "pipeline/DescripcionControl.h"
#include "project/ToolFile.h"

#include <QMainWindow>
#include <QTemporaryDir>
#include <QTimer>

#include <future>
#include <optional>
#include <vector>

class QLabel;

namespace talvora::editor {

class AreaEdicion;
class TFormBuscar;
class TFormErrores;
class TFormImpProgCN;
class TFormFunCNC;
class TPanelTeclas;

// The program editor: edits the program the launcher named in the hand-over file `entrega`, in the
// dialect of its control.
class TFormEditor : public QMainWindow {
    Q_OBJECT
public:
    explicit TFormEditor(const std::filesystem::path& entrega, QWidget* parent = nullptr);

    AreaEdicion* area() const { return area_; }
    bool modificado() const;
    // Saves the program, asking for a file first when it has none; false when nothing was written
    // (refused, cancelled or failed).
    bool Guardar();
    // Insert file: the file's lines put in at the cursor, with progress and Cancel; false when nothing
    // was inserted (the file is missing or unreadable, or the insertion was cancelled).
    bool InsertarArchivo(const std::filesystem::path& fichero);
    // Copy selection to file: the selection written as a program of its own under the program's header.
    bool CopiarSeleccion(const std::filesystem::path& destino);
    void IrALinea(int linea);
    // Renumbers the whole text with the progress window; a missing reference is reported and leaves
    // the text as it was, with the cursor on the reference's line.
    void RenumerarPrograma(int inicio, int paso);
    // Selects the next occurrence as the find rules say; message 2011 and false when there is none.
    bool BuscarTexto(const QString& buscado, const Busqueda& como);
    // Finds the next occurrence and asks before replacing it.
    void ReemplazarSiguiente(const QString& viejo, const QString& nuevo, const Busqueda& como);
    // The whole program through the control's analyser with the progress window: the errors listed by
    // line in the error window and marked in the gutter, lines too long for the analyser among them.
    // True when there is none and the analysis was not cancelled.
    bool AnalizarPrograma();
    // The calculation check (TFormEditorCalculo.cpp): the edit area through the control's calculation
    // and processing in a scratch copy of the project, off the window's thread with progress and
    // Cancel; the errors listed by line. True when it passed, or when the program has no project.
    bool CalcularPrograma();
    // The analysis and, when it is clean, the calculation check.
    bool ComprobarYCalcular();
    // How the calculation check describes a lathe insert (the engine's description).
    void FijarDescripcionInsertos(DescribirInserto describir) { describir_ = std::move(describir); }
    // Every occurrence, as written (case counts), in one step.
    void ReemplazarTodo(const QString& viejo, const QString& nuevo);
    // The listing of the program as the edit area shows it.
    TFormImpProgCN Listado() const;
    // The listing in the preview window, with the floating tool windows hidden meanwhile.
    void PrevisualizarListado();
    void ImprimirListado();

    // A line check is waiting or running.
    bool comprobando() const { return !pendientes_.empty() || comprobacion_.valid(); }

    TFormFunCNC* funciones() const { return funciones_; }
    // The function-key panel of entry modes 1 and 2; null in entry mode 0.
    TPanelTeclas* panel() const { return panel_; }
    // The launcher's display name, shown in the panel's status bar.
    void PonerNombreMostrado(const QString& nombre);
    // Configuration mode: the commands the student may use, written as the permission file `fichero`.
    void GuardarPermisos(const std::filesystem::path& fichero);

signals:
    void cerrado();

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    void CrearAcciones();
    void Cargar();
    void ActualizarEstados();
    void ActualizarCursor();
    void AplicarFuente();
    void PegarTexto();
    void PedirLinea();
    void PedirRenumeracion();
    void PedirNombre();
    void CambiarTexto(const QString& texto);
    void MostrarBusqueda(bool reemplazar);
    // The live check: a changed line is checked when the cursor leaves it, off the window's thread; a
    // line that passes is tidied by the formatter.
    void TextoCambiado();
    void CursorMovido();
    void ComprobarPendiente();
    void RecogerComprobacion();
    // The file commands (TFormEditorFicheros.cpp).
    std::optional<std::filesystem::path> ElegirFichero(int titulo, bool guardar);
    bool NombrarPrograma();
    void PedirInsertarArchivo();
    void PedirCopiarSeleccion();
    // A changed cursor line is checked before a save, and is not formatted then.
    void ComprobarAntesDeGuardar();
    void PonerTitulo();
    TFormErrores* VentanaErrores();
    // Configuration mode: commands do nothing.
    bool configurando() const { return entrega_.modo == 0; }
    // The function tree window, the function-key panel and help (TFormEditorTeclas.cpp).
    void CrearVentanasHerramientas();
    void CrearPanelTeclas();
    void MostrarFunciones();
    void AlternarFunciones();
    void InsertarFuncion(const QString& funcion);
    void GuardarVentanasHerramientas();
    void AbrirAyuda();
    void PrepararModoConfiguracion();
    void AlternarPermiso(QAction* accion);
    void MostrarPermisos();

    EntregaEditor entrega_;
    DescripcionControl control_;
    std::optional<FicheroPrograma> fichero_;
    ProgramaEditor programa_;
    std::optional<LineasMostradas> mostradas_;
    AreaEdicion* area_;
    QLabel* posicion_;
    QLabel* modoEscritura_;
    TFormErrores* errores_ = nullptr;
    TFormBuscar* buscar_ = nullptr;
    TFormBuscar* reemplazar_ = nullptr;
    QString ultimoBuscado_, ultimoNuevo_;
    int inicioRenumeracion_ = 10;
    int pasoRenumeracion_ = 10;
    // A long operation runs: the window does not close.
    bool ocupado_ = false;
    QString prefijo_;
    DescribirInserto describir_;
    // The file was chosen in the save dialog and replacing it was agreed to.
    bool sobrescribir_ = false;
    int lineaCambiada_ = -1;
    bool formateando_ = false;
    std::vector<int> pendientes_;
    QTimer esperaComprobacion_;
    QTimer recogida_;
    std::future<ResultadoLinea> comprobacion_;
    int bloqueComprobado_ = -1;
    QString textoComprobado_;
    QTemporaryDir carpetaComprobacion_;
    TFormFunCNC* funciones_ = nullptr;
    TPanelTeclas* panel_ = nullptr;
    QLabel* nombrePanel_ = nullptr;
};

// Shows the editor of the hand-over file `entrega` over `padre`, modally, and returns when it closes.
void MostrarEditorModal(const std::filesystem::path& entrega, QWidget* padre, const DescribirInserto& describir = {});

} // namespace talvora::editor
