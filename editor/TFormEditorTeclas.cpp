// The editor's function tree window, function-key panel, help and configuration mode.
#include "AccionesEditor.h"
#include "AreaEdicion.h"
#include "PanelTeclas.h"
#include "PosicionVentana.h"
#include "TFormEditor.h"

#include "AsistenteEditor.h"
#include "TFormErrores.h"
#include "TFormFunCNC.h"
#include "TPanelTeclas.h"

#include "simulator/MostrarAyuda.h"
#include "simulator/PaginasAyuda.h"

#include "common/Paths.h"
#include "common/Texts.h"
#include "widgets/AplicarConfiguracion.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QMenuBar>
#include <QShortcut>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTextDocument>
#include <QToolBar>
#include <QVBoxLayout>

namespace talvora::editor {

namespace {

// The hints of the panel's keys go to the panel's own status bar.
class PistasPanel : public QObject {
public:
    // Parented to the window, the filter is deleted with it.
    PistasPanel(QObject* ventana, QLabel* destino) : QObject(ventana), destino_(destino) {}

protected:
    // Returning false lets the status tip go on to its normal handling after the label is set.
    bool eventFilter(QObject*, QEvent* evento) override
    {
        if (evento->type() == QEvent::StatusTip) destino_->setText(static_cast<QStatusTipEvent*>(evento)->tip());
        return false;
    }

private:
    QLabel* destino_;
};

} // namespace

void TFormEditor::CrearVentanasHerramientas()
{
    // The window is a child of the editor named "FormFunCNC", which is how ArbolOculto finds it.
    funciones_ = new TFormFunCNC(entrega_.control, control_.ficheroIdioma, this);
    // The saved placement comes from TLV.ini, with PosicionInicial as the default.
    const PosicionVentana posicion = LeerPosicionFunciones(userSettingsFile("TLV.ini"), TFormFunCNC::PosicionInicial());
    funciones_->Colocar(posicion);
    connect(funciones_, &TFormFunCNC::funcionElegida, this, &TFormEditor::InsertarFuncion);
    connect(funciones_, &TFormFunCNC::volverAlTexto, this, [this] {
        activateWindow();
        area_->setFocus();
    });
    auto* lista = findChild<QAction*>("actListadosFuncionesISO");
    lista->setCheckable(true);
    // In configuration mode the check shows the command's permission instead, so visibility
    // changes leave it alone.
    connect(funciones_, &TFormFunCNC::visibilidadCambiada, this, [this, lista](bool visible) {
        if (!configurando()) lista->setChecked(visible);
    });
    // Shown once the editor is, beside it.
    if (posicion.visible) QMetaObject::invokeMethod(funciones_, &QWidget::show, Qt::QueuedConnection);
}

void TFormEditor::MostrarFunciones()
{
    funciones_->show();
    funciones_->raise();
}

void TFormEditor::AlternarFunciones()
{
    if (funciones_->isVisible())
        funciones_->hide();
    else
        MostrarFunciones();
}

void TFormEditor::InsertarFuncion(const QString& funcion)
{
    // Functions are not inserted in configuration mode or into read-only text.
    if (configurando() || area_->isReadOnly()) return;
    InsertarConAsistente(*area_, ContextoDelControl(control_, entrega_.programa), funcion.toStdString(), this);
    // The tree window may hold the focus after a choice, so the editor and its text take the
    // keyboard back.
    activateWindow();
    area_->setFocus();
}

void TFormEditor::GuardarVentanasHerramientas()
{
    // A hidden error list already saved its place in hideEvent; a visible one is saved here.
    if (errores_ && errores_->isVisible()) errores_->GuardarPosicion();
    try {
        GuardarPosicionFunciones(userSettingsFile("TLV.ini"), funciones_->posicion());
    } catch (const std::exception& error) {
        // The editor closes all the same; the placement is only a convenience.
        statusBar()->showMessage(QString::fromUtf8(error.what()));
    }
}

// Panel mode replaces the menu, tool bar and status bar with the key panel and a status row of its
// own.
void TFormEditor::CrearPanelTeclas()
{
    menuBar()->hide();
    findChild<QToolBar*>("ToolBar1")->hide();
    statusBar()->hide();

    // The text, the panel and its status bar, one above the other.
    auto* centro = new QWidget(this);
    auto* columna = new QVBoxLayout(centro);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->setSpacing(0);
    // takeCentralWidget releases area_ without deleting it, so it can move into the new column;
    // setCentralWidget hands the column to the window afterwards.
    takeCentralWidget();
    columna->addWidget(area_, 1);
    panel_ = new TPanelTeclas(this, centro);
    columna->addWidget(panel_);

    auto* barra = new QWidget(centro);
    barra->setObjectName("StatusBar2");
    auto* fila = new QHBoxLayout(barra);
    fila->setContentsMargins(6, 1, 6, 1);
    auto* pista = new QLabel(barra);
    pista->setObjectName("PanelPista");
    auto* posicion = new QLabel(barra);
    posicion->setObjectName("PanelPosicion2");
    nombrePanel_ = new QLabel(barra);
    nombrePanel_->setObjectName("PanelNombre");
    nombrePanel_->setAlignment(Qt::AlignCenter);
    QFont fuente("Arial", 12);
    fuente.setBold(true);
    nombrePanel_->setFont(fuente);
    nombrePanel_->setStyleSheet("color: #0000aa");
    fila->addWidget(pista, 2);
    fila->addWidget(posicion, 0);
    fila->addWidget(nombrePanel_, 3);
    columna->addWidget(barra);
    setCentralWidget(centro);

    // Status tips from the window's children reach the window, where this filter copies them to
    // the panel's hint label.
    installEventFilter(new PistasPanel(this, pista));
    // After the standard status bar's panel, which keeps the text.
    connect(area_, &QPlainTextEdit::cursorPositionChanged, posicion,
            [this, posicion] { posicion->setText(findChild<QLabel*>("PanelPosicion")->text()); });
    // Shortcut i presses panel button i: Escape is 0, F1 is 1, up to F8 at 8.
    const Qt::Key teclas[kTeclasPanel] = {Qt::Key_Escape, Qt::Key_F1, Qt::Key_F2, Qt::Key_F3, Qt::Key_F4,
                                          Qt::Key_F5,     Qt::Key_F6, Qt::Key_F7, Qt::Key_F8};
    for (int i = 0; i < kTeclasPanel; ++i) {
        auto* atajo = new QShortcut(QKeySequence(teclas[i]), this);
        connect(atajo, &QShortcut::activated, panel_, [this, i] { panel_->Pulsar(i); });
    }
}

void TFormEditor::AbrirAyuda() { MostrarAyuda(ayuda::TemaEditor); }

void TFormEditor::PonerNombreMostrado(const QString& nombre)
{
    // nombrePanel_ exists only once CrearPanelTeclas has run.
    if (nombrePanel_) nombrePanel_->setText(QString::fromStdString(TextoNombreMostrado(nombre.toStdString())));
}

void TFormEditor::PrepararModoConfiguracion()
{
    area_->PermitirCambioEscritura(false);
    // What is typed here is never saved: the text never counts as changed.
    connect(area_->document(), &QTextDocument::modificationChanged, this, [this](bool cambiado) {
        // Any edit that marks the document modified is cleared at once, so closing never asks to
        // save.
        if (cambiado) area_->document()->setModified(false);
    });
}

void TFormEditor::AlternarPermiso(QAction* accion)
{
    // The Tag property is flipped from its current PermitidoPorTag reading, and the checks are
    // redrawn.
    accion->setProperty("Tag", PermitidoPorTag(accion) ? 0 : 1);
    MostrarPermisos();
}

void TFormEditor::MostrarPermisos()
{
    // Every command can be chosen, its check saying whether the student may use it.
    for (const AccionEditor& a : AccionesEditor()) {
        // Each name in AccionesEditor must match an existing action, as the result is used without
        // a null check.
        auto* accion = findChild<QAction*>(QString::fromStdString(a.nombre));
        accion->setCheckable(true);
        accion->setChecked(PermitidoPorTag(accion));
        accion->setEnabled(true);
    }
    if (panel_) panel_->MostrarPermisos(true);
}

void TFormEditor::GuardarPermisos(const std::filesystem::path& fichero)
{
    for (const AccionEditor& a : AccionesEditor()) {
        auto* accion = findChild<QAction*>(QString::fromStdString(a.nombre));
        // Leaving configuration, each command is enabled only if permitted before the
        // configuration is saved.
        accion->setEnabled(PermitidoPorTag(accion));
    }
    GuardarConfiguracion(this, fichero);
}

} // namespace talvora::editor
