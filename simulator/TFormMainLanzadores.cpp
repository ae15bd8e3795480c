// The main window's editor and manager commands: the hand-over file, the editor or the manager shown
// modally, and the rebuild when they saved a change.
#include "FicherosEntrega.h"
#include "LanzadorEditor.h"
#include "TFormMain.h"
#include "TFormSimulador.h"
#include "common/ActivityLog.h"
#include "common/Paths.h"
#include "pipeline/Biblioteca.h"
#include "project/TPRJ.h"
#include "widgets/TFormMsg.h"

#include <QAction>
#include <QApplication>
#include <QTimer>

namespace talvora {

namespace fs = std::filesystem;

namespace {

fs::path ruta(const QString& texto) { return fs::path(texto.toStdString()); }

} // namespace

void TFormMain::ConectarLanzadores()
{
    // The editor is a window of its own issue; until it registers, its command says it is not available.
    acciones_["actEditor"]->setProperty("Disponible", static_cast<bool>(EditorRegistrado()));
    connect(acciones_["actEditor"], &QAction::triggered, this, &TFormMain::AbrirEditor);
    connect(acciones_["actGestor"], &QAction::triggered, this, &TFormMain::AbrirGestor);
}

bool TFormMain::PuedeLanzar(const QString& proyecto, std::string& control) const
{
    if (proyecto.isEmpty() || simulador_->controlador().estado() == EstadoSesion::Reproduciendo) return false;
    TPRJ prj;
    prj.Cargar(ruta(proyecto));
    control = prj.Maquina.ControlText;
    return !control.empty();
}

void TFormMain::AbrirEditor() { AbrirEditorEnLinea(0); }

void TFormMain::AbrirEditorEnLinea(int linea)
{
    Registrar(acciones_["actEditor"]);
    const MostrarEditor& editor = EditorRegistrado();
    // Without an open project, the one that failed to open.
    const QString proyecto = proyecto_.isEmpty() ? fallido_ : proyecto_;
    std::string control;
    try {
        if (!editor || !PuedeLanzar(proyecto, control)) return;
        EscribirEditorISO({control, ruta(proyecto), RegistroActivo()}, linea);
        if (!fs::exists(withExtension(ruta(proyecto), ".stp"))) {
            TPRJ prj;
            prj.Cargar(ruta(proyecto));
            prj.EscribirSetup(ruta(proyecto));
        }
    } catch (const std::exception& error) {
        MostrarMensaje(QString::fromStdString(error.what()), IconoError, BotonesAceptar);
        return;
    }
    // The hour-glass until the editor is up: the first turn of its own event loop.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QTimer::singleShot(0, this, [] { QApplication::restoreOverrideCursor(); });
    editor(this, simulador_->DescripcionInsertos());
    if (proyecto_.isEmpty() && HayMarcaCambio(ruta(proyecto))) {
        // The mended project is opened again; the launcher ends with that opening.
        const QMetaObject::Connection fin = connect(
            simulador_, &TFormSimulador::proyectoAbierto, this,
            [this](bool abierto) { emit lanzadorTerminado(abierto ? 1 : 2); }, Qt::SingleShotConnection);
        AbrirProyecto(proyecto);
        if (!simulador_->ocupado()) {
            disconnect(fin);
            TerminarLanzador(0);
        }
    } else if (HayMarcaCambio(ruta(proyecto))) {
        // A changed program is run again from its first line.
        ReconstruirTrasLanzador(1);
    } else {
        TerminarLanzador(0);
    }
}

void TFormMain::AbrirGestor()
{
    Registrar(acciones_["actGestor"]);
    std::string control;
    try {
        if (!PuedeLanzar(proyecto_, control)) return;
        EscribirGestorPRJ({control, ruta(proyecto_), RegistroActivo()});
        QApplication::setOverrideCursor(Qt::WaitCursor);
        QTimer::singleShot(0, this, [] { QApplication::restoreOverrideCursor(); });
        LlamarFuncionDll(programFolder() / "Gesmod.so", "ShowGestor");
    } catch (const std::exception& error) {
        while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
        MostrarMensaje(QString::fromStdString(error.what()), IconoError, BotonesAceptar);
        return;
    }
    // A saved project is rebuilt from the line the job starts at now; the rebuild reads its control again.
    if (HayMarcaCambio(ruta(proyecto_)))
        ReconstruirTrasLanzador(0);
    else
        TerminarLanzador(0);
}

void TFormMain::ReconstruirTrasLanzador(int primeraLinea)
{
    // An opening still running finishes first.
    if (simulador_->ocupado()) {
        QTimer::singleShot(50, this, [this, primeraLinea] { ReconstruirTrasLanzador(primeraLinea); });
        return;
    }
    simulador_->RecalcularDesdeLinea(primeraLinea, [this](bool hecho) { TerminarLanzador(hecho ? 1 : 2); });
    ActualizarAcciones();
}

void TFormMain::TerminarLanzador(int resultado)
{
    reconstruccionFallida_ = resultado == 2;
    ActualizarAcciones();
    emit lanzadorTerminado(resultado);
}

} // namespace talvora
