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

bool TFormMain::PuedeLanzar(std::string& control) const
{
    if (proyecto_.isEmpty() || simulador_->controlador().estado() == EstadoSesion::Reproduciendo) return false;
    TPRJ prj;
    prj.Cargar(ruta(proyecto_));
    control = prj.Maquina.ControlText;
    return !control.empty();
}

void TFormMain::AbrirEditor() { AbrirEditorEnLinea(0); }

void TFormMain::AbrirEditorEnLinea(int linea)
{
    Registrar(acciones_["actEditor"]);
    const MostrarEditor& editor = EditorRegistrado();
    std::string control;
    try {
        if (!editor || !PuedeLanzar(control)) return;
        EscribirEditorISO({control, ruta(proyecto_), RegistroActivo()}, linea);
        const fs::path proyecto = ruta(proyecto_);
        if (!fs::exists(withExtension(proyecto, ".stp"))) {
            TPRJ prj;
            prj.Cargar(proyecto);
            prj.EscribirSetup(proyecto);
        }
    } catch (const std::exception& error) {
        MostrarMensaje(QString::fromStdString(error.what()), IconoError, BotonesAceptar);
        return;
    }
    // The hour-glass until the editor is up: the first turn of its own event loop.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QTimer::singleShot(0, this, [] { QApplication::restoreOverrideCursor(); });
    editor(this, simulador_->DescripcionInsertos());
    // A changed program is run again from its first line.
    if (HayMarcaCambio(ruta(proyecto_)))
        ReconstruirTrasLanzador(1);
    else
        TerminarLanzador(0);
}

void TFormMain::AbrirGestor()
{
    Registrar(acciones_["actGestor"]);
    std::string control;
    try {
        if (!PuedeLanzar(control)) return;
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
