/*
 * Runs the main window, which builds the commands, menus and tool bars around the simulation
 * window and turns each command into a call on it or a click on one of its named child controls.
 * Opening goes through AbrirProyecto, which sets proyecto_ and abriendo_ and starts the opening.
 * The simulation window's proyectoAbierto signal then reaches ProyectoAbierto, which applies the
 * project's .cfg, the log target and the recent list. ActualizarAcciones recomputes which commands
 * are enabled after each command and state change. Window geometry, tool bar visibility and the
 * log switch persist in TLV.ini.
 */
#include "TFormMain.h"

#include "FicherosProyecto.h"
#include "FiltroFicheros.h"
#include "Plantillas.h"
#include "ProyectosRecientes.h"
#include "TFormAsistente.h"
#include "TFormSimulador.h"
#include "TextosMain.h"
#include "common/ActivityLog.h"
#include "common/IniFile.h"
#include "common/NumerosMensaje.h"
#include "common/Paths.h"
#include "common/Preferencias.h"
#include "common/TextHelpers.h"
#include "common/Texts.h"
#include "widgets/AplicarConfiguracion.h"
#include "widgets/TFormMsg.h"

#include <QAbstractButton>
#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace talvora {

namespace fs = std::filesystem;

namespace {

QString texto(int numero) { return QString::fromStdString(TextoNumerado(numero)); }
fs::path ruta(const QString& texto) { return fs::path(texto.toStdString()); }
// Each settings read or write here loads this file afresh, changes its keys and saves it back, so
// entries written elsewhere are kept.
fs::path ficheroIni() { return userSettingsFile("TLV.ini"); }

// The stop-mode and speed commands click these controls of the simulation window.
const std::map<QString, const char*> kBotonesSimulador = {{"actPararNada", "CheckBoxNone"},
                                                          {"actPararColision", "CheckBoxToolCrash"},
                                                          {"actPararHerramienta", "CheckBoxToolChange"},
                                                          {"actPararM00", "CheckBoxM00"},
                                                          {"actPararM01", "CheckBoxM01"},
                                                          {"actPararPaso", "CheckBoxSteepSize"},
                                                          {"actVelocidadAlta", "SpeedButtonA"},
                                                          {"actVelocidadMedia", "SpeedButtonM"},
                                                          {"actVelocidadBaja", "SpeedButtonB"}};
// The panel commands show or hide these simulation-window panels by object name; the constructor
// starts each command checked as its panel is shown.
const std::map<QString, const char*> kPanelesSimulador = {
    {"actVerControl", "PanelControl"}, {"actVerEstado", "PanelStatus"}, {"actVerISO", "PanelNC"}};

} // namespace

// Order matters: the commands must exist before the menus, the bars and the connections below,
// which look them up in acciones_ by name.
TFormMain::TFormMain(QString proyectoInicial, QWidget* parent)
    : QMainWindow(parent), proyectoInicial_(std::move(proyectoInicial))
{
    setObjectName("FormMain");
    setAcceptDrops(true);
    CrearAcciones();
    ConectarPreferencias();
    ConectarLanzadores();
    CrearMenus();
    // Created before the loops below, which find its child buttons and panels by object name.
    simulador_ = new TFormSimulador(this);
    setCentralWidget(simulador_);
    CrearBarras();
    estadoProyecto_ = new QLabel(this);
    estadoProyecto_->setObjectName("LabelEstadoSesion");
    statusBar()->addPermanentWidget(estadoProyecto_);
    // Runs once the actions, menus and bars exist, since it walks acciones_, menus_ and barras_ to
    // set their texts.
    CargarTitulos();

    // Connects the command stored under `nombre` to a member function that takes no arguments.
    auto alPulsar = [this](const char* nombre, void (TFormMain::*orden)()) {
        connect(acciones_[nombre], &QAction::triggered, this, orden);
    };
    alPulsar("actNuevo", &TFormMain::actNuevoExecute);
    alPulsar("actAbrir", &TFormMain::actAbrirExecute);
    alPulsar("actGuardar", &TFormMain::actGuardarExecute);
    alPulsar("actBorrar", &TFormMain::actBorrarExecute);
    alPulsar("actCerrar", &TFormMain::actCerrarExecute);
    alPulsar("actMarcha", &TFormMain::actMarchaExecute);
    alPulsar("actParo", &TFormMain::actParoExecute);
    alPulsar("actAbortar", &TFormMain::actAbortarExecute);
    alPulsar("actMarchaDeLinea", &TFormMain::actMarchaDeLineaExecute);
    alPulsar("actAcerca", &TFormMain::actAcercaExecute);
    connect(acciones_["actSalir"], &QAction::triggered, this, [this] {
        Registrar(acciones_["actSalir"]);
        close();
    });
    // Opens whatever proyectoInicial_ holds when triggered; RecibirProyecto stores the handed-over
    // path there just before it triggers this command.
    connect(acciones_["actAbrirProyecto"], &QAction::triggered, this, [this] { AbrirProyecto(proyectoInicial_); });
    connect(acciones_["actVerHerramientas"], &QAction::triggered, this, [this](bool visible) {
        Registrar(acciones_["actVerHerramientas"]);
        VerBarras(visible);
    });
    // Each stop-mode or speed command clicks its button. When the button exists, its toggled
    // signal brings every command's check mark back in line with the buttons.
    for (const auto& [accion, boton] : kBotonesSimulador) {
        QAction* a = acciones_[accion];
        if (auto* b = simulador_->findChild<QAbstractButton*>(boton))
            connect(b, &QAbstractButton::toggled, this, &TFormMain::SincronizarBotones);
        // The button is captured by name and looked up again on each click.
        connect(a, &QAction::triggered, this, [this, a, b = boton] { PulsarEnSimulador(a, b); });
    }
    for (const auto& [accion, panel] : kPanelesSimulador) {
        QAction* a = acciones_[accion];
        // Without its panel the command keeps its default check state.
        if (auto* p = simulador_->findChild<QWidget*>(panel)) a->setChecked(!p->isHidden());
        connect(a, &QAction::triggered, this, [this, a, p = panel] { VerPanel(a, p); });
    }

    connect(simulador_, &TFormSimulador::proyectoAbierto, this, &TFormMain::ProyectoAbierto);
    connect(simulador_, &TFormSimulador::estadoCambiado, this, &TFormMain::ActualizarAcciones);
    // A program line chosen in the simulation window, when the editor command may run now.
    connect(simulador_, &TFormSimulador::editarLinea, this, [this](int linea) {
        if (acciones_["actEditor"]->isEnabled()) AbrirEditorEnLinea(linea);
    });
    // A loaded job can change both what the commands allow and the buttons' states, so both
    // updates run.
    connect(simulador_, &TFormSimulador::trabajoCargado, this, &TFormMain::ActualizarAcciones);
    connect(simulador_, &TFormSimulador::trabajoCargado, this, &TFormMain::SincronizarBotones);
    SincronizarBotones();
    ConectarVistas();
    ConectarAyuda();
    ConectarInforme();

    // Single-shot 200 ms timer, started only at the first show when auto-start is on. It opens the
    // command-line project, or runs the new-project wizard when there is none.
    timerAsistente_ = new QTimer(this);
    timerAsistente_->setObjectName("TimerAsistente");
    timerAsistente_->setInterval(200);
    timerAsistente_->setSingleShot(true);
    connect(timerAsistente_, &QTimer::timeout, this, [this] {
        if (!proyectoInicial_.isEmpty())
            AbrirProyecto(proyectoInicial_);
        else
            actNuevoExecute();
    });

    // Restored after every tool bar exists, since restoreState matches tool bars by object name.
    LeerVentana();
    // Starts from the program-wide configuration; an opened project's own .cfg replaces it in
    // ProyectoAbierto.
    AplicarConfiguracionAmbas(ConfiguracionPrograma());
    ActualizarRecientes();
    FijarTitulo();
}

TFormMain::~TFormMain()
{
    // The simulation window and its parts still report while the base class frees them; by then this
    // window is gone, so nothing of theirs may reach it.
    disconnect(simulador_, nullptr, this, nullptr);
    // findChildren searches recursively by default, so every descendant of the simulation window
    // is cut off, not only its direct children.
    for (QObject* parte : simulador_->findChildren<QObject*>()) disconnect(parte, nullptr, this, nullptr);
}

// Only the first show does any work. It sets the log switch from preferences, then either starts
// the wizard timer or opens the command-line project from the event loop, once the window has
// finished showing.
void TFormMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!primeraVez_) return;
    primeraVez_ = false;
    FijarRegistroActivo(PreferenciaLogEnabled());
    if (PreferenciaAutoArranque())
        timerAsistente_->start();
    else if (!proyectoInicial_.isEmpty())
        QTimer::singleShot(0, this, [this] { AbrirProyecto(proyectoInicial_); });
}

void TFormMain::closeEvent(QCloseEvent* event)
{
    // Closing during playback is refused with a status message that lasts 5 seconds; the window
    // stays open.
    if (simulador_->controlador().estado() == EstadoSesion::Reproduciendo) {
        event->ignore();
        statusBar()->showMessage(texto(txt::CierreEnMarcha), 5000);
        return;
    }
    // The simulation is closed before the settings are written.
    simulador_->CerrarSimulacion();
    IniFile ini = IniFile::load(ficheroIni());
    // Only LogEnabled changes here; loading first keeps the file's other sections.
    ini.write("Preferencias", "LogEnabled", RegistroActivo() ? "1" : "0");
    ini.save(ficheroIni());
    GuardarVentana();
    event->accept();
}

// Offers the drop only for exactly one local file with a .prj suffix, compared case-insensitively,
// and only while the open command is enabled.
void TFormMain::dragEnterEvent(QDragEnterEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() == 1 && urls.front().isLocalFile() && acciones_["actAbrir"]->isEnabled() &&
        iequals(QFileInfo(urls.front().toLocalFile()).suffix().toStdString(), "prj"))
        event->acceptProposedAction();
}

// The drop repeats only the single-local-file check. The open runs from the event loop after the
// drop returns, so any message it shows is not raised inside drag handling.
void TFormMain::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() != 1 || !urls.front().isLocalFile()) return;
    event->acceptProposedAction();
    const QString proyecto = urls.front().toLocalFile();
    QTimer::singleShot(0, this, [this, proyecto] { AbrirProyecto(proyecto); });
}

// The window comes forward even for an empty path. A non-empty path is stored in proyectoInicial_
// and opened through actAbrirProyecto, just as that command does.
void TFormMain::RecibirProyecto(const QString& ruta)
{
    if (isMinimized()) showNormal();
    raise();
    activateWindow();
    if (ruta.isEmpty()) return;
    proyectoInicial_ = ruta;
    acciones_["actAbrirProyecto"]->trigger();
}

// Logs the command's object name under the application title, to destinoRegistro_, which is
// cleared whenever the project is closed.
void TFormMain::Registrar(const QAction* accion) const
{
    RegistrarAccion(TextoNumerado(msg::TituloAplicacion), "FormMain", accion->objectName().toStdString(), true,
                    destinoRegistro_, "");
}

// Both windows get the same file, then the command states are recomputed.
void TFormMain::AplicarConfiguracionAmbas(const fs::path& fichero)
{
    AplicarConfiguracion(this, fichero);
    AplicarConfiguracion(simulador_, fichero);
    ActualizarAcciones();
}

void TFormMain::FijarTitulo()
{
    // With no project, chopped(3) drops the prefix's trailing " - ", so "A - B - " becomes "A -
    // B".
    setWindowTitle(proyecto_.isEmpty() ? prefijoTitulo_.chopped(3) : prefijoTitulo_ + proyecto_);
}

QString TFormMain::CarpetaProyectos() const
{
    // The program folder is shared and may be read-only: without a projects folder the dialogs start
    // in the user's home.
    const std::string carpeta = PreferenciaProyectos();
    std::error_code error;
    // Passing error_code keeps is_directory from throwing; an unset, missing or unreadable folder
    // falls back to the home folder.
    if (!carpeta.empty() && fs::is_directory(carpeta, error)) return QString::fromStdString(carpeta);
    return QDir::homePath();
}

// Collects the session's state into a SituacionSesion, and EstadosAcciones maps command and menu
// names to allowed flags; a name missing from that map counts as allowed. A command is enabled
// only when its Disponible property is set, it is allowed itself, the menu MenuDeAccion names for
// it (if any) is allowed, and PermitidoPorTag accepts it.
void TFormMain::ActualizarAcciones()
{
    const ControladorSesion& controlador = simulador_->controlador();
    SituacionSesion s;
    // While the simulation window is busy opening, only the Abriendo state is filled in; the other
    // fields keep their defaults.
    if (simulador_->ocupado()) {
        s.estado = EstadoSesion::Abriendo;
    } else {
        s.estado = controlador.estado();
        s.progreso = controlador.progreso();
        s.errores = controlador.ultimoInforme().errores;
        s.torno = simulador_->areaGrafica()->torno();
        s.vistaNumerica = simulador_->vistaNumerica();
        // After the start-from-line command, the first update that is not busy checks once for a
        // .syn file beside the project. The answer stays in lineaPendiente_ until the next open or
        // close.
        if (pidiendoLinea_) {
            lineaPendiente_ = !proyecto_.isEmpty() && fs::exists(withExtension(ruta(proyecto_), ".syn"));
            pidiendoLinea_ = false;
        }
    }
    s.lineaPendiente = lineaPendiente_;
    s.reconstruccionFallida = reconstruccionFallida_;
    // A failed open is offered for repair only while no project is open and its .nc program still
    // exists.
    s.aperturaFallida = proyecto_.isEmpty() && !fallido_.isEmpty() && fs::exists(withExtension(ruta(fallido_), ".nc"));
    const std::map<std::string, bool> estados = EstadosAcciones(s);
    auto permite = [&estados](const std::string& nombre) {
        auto it = estados.find(nombre);
        return it == estados.end() || it->second;
    };
    for (auto& [nombre, accion] : acciones_) {
        const std::string n = nombre.toStdString();
        const std::string menu = MenuDeAccion(n);
        accion->setEnabled(accion->property("Disponible").toBool() && permite(n) && (menu.empty() || permite(menu)) &&
                           PermitidoPorTag(accion));
    }
    for (auto& [nombre, menu] : menus_) menu->menuAction()->setEnabled(permite(nombre.toStdString()));
    // The recent-projects submenu follows the open command, and is disabled as well when it has no
    // entries.
    recientes_->menuAction()->setEnabled(acciones_["actAbrir"]->isEnabled() && !recientes_->isEmpty());
    // The orientation button is not a QAction, so it gets the same Disponible, permission and Tag
    // checks here.
    if (auto* plano = findChild<QToolButton*>("Plano"))
        plano->setEnabled(plano->property("Disponible").toBool() && permite("Plano") && PermitidoPorTag(plano));
    // The message number is the no-project text plus the state's enum value, so those message
    // numbers must follow the enum's order.
    estadoProyecto_->setText(
        QString::fromStdString(TextoNumerado(msg::EstadoSinProyecto + static_cast<int>(s.estado))));
}

void TFormMain::AbrirProyecto(const QString& proyecto)
{
    // A project dropped, handed over or picked from the recent list waits for the opening or the run
    // in progress, as the open command does.
    if (simulador_->ocupado() || simulador_->controlador().estado() == EstadoSesion::Reproduciendo) {
        statusBar()->showMessage(QString::fromStdString(TextoNumerado(
                                     simulador_->ocupado() ? msg::EstadoAbriendo : msg::EstadoReproduciendo)),
                                 5000);
        return;
    }
    // An empty path stays empty and goes to RechazoRutaProyecto unchanged; any other path is made
    // absolute, so the title and the recent list hold one form.
    const QString absoluto = proyecto.isEmpty() ? proyecto : QFileInfo(proyecto).absoluteFilePath();
    if (auto rechazo = RechazoRutaProyecto(ruta(absoluto))) {
        MostrarMensaje(TextoMensaje(*rechazo), IconoAviso, BotonesAceptar);
        return;
    }
    // The previous project is closed and its log target dropped before the new one starts.
    if (!proyecto_.isEmpty()) {
        simulador_->CerrarSimulacion();
        destinoRegistro_.clear();
    }
    // abriendo_ marks an opening in progress, which is how ProyectoAbierto tells an opening from a
    // rebuild.
    proyecto_ = abriendo_ = absoluto;
    fallido_.clear();
    lineaPendiente_ = pidiendoLinea_ = reconstruccionFallida_ = false;
    FijarTitulo();
    simulador_->AbrirSimulacion(absoluto);
    ActualizarAcciones();
}

void TFormMain::ProyectoAbierto(bool ok)
{
    if (abriendo_.isEmpty()) { // a rebuild from a chosen line ended
        ActualizarAcciones();
        return;
    }
    const QString abierto = abriendo_;
    abriendo_.clear();
    if (!ok) {
        // The opening's own window told the user why; its program can still be mended in the editor.
        proyecto_.clear();
        // fallido_ is set only while the project's .nc program exists; ActualizarAcciones checks
        // for the file again.
        if (fs::exists(withExtension(ruta(abierto), ".nc"))) fallido_ = abierto;
        FijarTitulo();
        AplicarConfiguracionAmbas(ConfiguracionPrograma());
        return;
    }
    // The log switch is reread from preferences for each project that opens.
    FijarRegistroActivo(PreferenciaLogEnabled());
    AplicarConfiguracionAmbas(withExtension(ruta(abierto), ".cfg"));
    // The log target comes from the project path through withExtension with an empty extension.
    destinoRegistro_ = withExtension(ruta(abierto), "");
    Registrar(acciones_["actAbrir"]);
    // Reads the list from the file, adds the project, writes it back, then rebuilds the menu from
    // the file.
    GuardarRecientes(ficheroIni(), AnadirReciente(LeerRecientes(ficheroIni()), abierto.toStdString()));
    ActualizarRecientes();
    ActualizarAcciones();
    // The editor is triggered from the event loop, after this handler has returned.
    if (PreferenciaAutoEditor() && acciones_["actEditor"]->isEnabled())
        QTimer::singleShot(0, acciones_["actEditor"], &QAction::trigger);
}

void TFormMain::actNuevoExecute()
{
    // enNuevo_ keeps a second wizard from starting while one is open. The Abrir result clears it
    // before the open dialog; the Nuevo result copies the chosen template to a new name and opens
    // the copy.
    if (enNuevo_) return;
    enNuevo_ = true;
    Registrar(acciones_["actNuevo"]);
    TFormAsistente asistente(CarpetaPlantillas(ficheroIni()), this);
    asistente.exec();
    if (asistente.resultado() == TFormAsistente::Resultado::Abrir) {
        enNuevo_ = false;
        actAbrirExecute();
        return;
    }
    if (asistente.resultado() == TFormAsistente::Resultado::Nuevo) {
        const QString nuevo = PedirNombreNuevo();
        if (!nuevo.isEmpty()) {
            try {
                CopiarProyecto(asistente.plantilla(), ruta(nuevo));
                AbrirProyecto(nuevo);
            } catch (const std::exception& error) {
                MostrarMensaje(Mensaje(txt::NoSeCopia, {error.what()}), IconoError, BotonesAceptar);
            }
        }
    }
    enNuevo_ = false;
}

namespace {

// A project dialog that tests and users drive alike (the platform's own dialog cannot be scripted).
QString ElegirFichero(QWidget* padre, int titulo, const QString& carpeta, bool guardar)
{
    QFileDialog dialogo(padre, texto(titulo), carpeta, QString::fromStdString(FiltroProyectos()));
    dialogo.setObjectName(guardar ? "SaveDialog" : "OpenDialog");
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    dialogo.setAcceptMode(guardar ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialogo.setFileMode(guardar ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // Overwriting is confirmed by PedirNombreNuevo's own message instead of the dialog's.
    if (guardar) dialogo.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) return {};
    const QString elegido = dialogo.selectedFiles().front();
    if (!guardar) return elegido;
    // A saved name gets the extension of the filter chosen in the dialog.
    return QString::fromStdString(
        ConExtensionDeFiltro(elegido.toStdString(), dialogo.selectedNameFilter().toStdString()));
}

} // namespace

QString TFormMain::PedirNombreNuevo()
{
    const QString nuevo = ElegirFichero(this, 22, CarpetaProyectos(), true);
    if (nuevo.isEmpty()) return {};
    // An existing file is used only after the user answers yes.
    if (QFileInfo::exists(nuevo) && MostrarMensaje(Mensaje(57), IconoConfirmacion, BotonesSiNo) != ResultadoSi)
        return {};
    return nuevo;
}

void TFormMain::actAbrirExecute()
{
    const QString elegido = ElegirFichero(this, 20, CarpetaProyectos(), false);
    if (!elegido.isEmpty()) AbrirProyecto(elegido);
}

void TFormMain::actGuardarExecute()
{
    Registrar(acciones_["actGuardar"]);
    const QString actual = proyecto_;
    const QString nuevo = PedirNombreNuevo();
    // With no project open, the name is still asked, but nothing is copied or opened.
    if (nuevo.isEmpty() || actual.isEmpty()) return;
    try {
        CopiarProyecto(ruta(actual), ruta(nuevo));
    } catch (const std::exception& error) {
        MostrarMensaje(Mensaje(txt::NoSeCopia, {error.what()}), IconoError, BotonesAceptar);
        return;
    }
    AbrirProyecto(nuevo);
}

void TFormMain::actBorrarExecute()
{
    Registrar(acciones_["actBorrar"]);
    const QString elegido = ElegirFichero(this, 23, CarpetaProyectos(), false);
    if (elegido.isEmpty()) return;
    std::error_code error;
    const fs::path abierto = simulador_->controlador().proyecto();
    // Refuses to delete either the window's project or the controller's project. It compares file
    // identity, so different spellings of one path match; when the comparison fails, the files
    // count as different.
    if ((!proyecto_.isEmpty() && fs::equivalent(ruta(elegido), ruta(proyecto_), error)) ||
        (!abierto.empty() && fs::equivalent(ruta(elegido), abierto, error))) {
        MostrarMensaje(Mensaje(102096), IconoAviso, BotonesAceptar);
        return;
    }
    if (MostrarMensaje(Mensaje(1012), IconoConfirmacion, BotonesSiNo) != ResultadoSi) return;
    try {
        BorrarProyecto(ruta(elegido));
    } catch (const std::exception& fallo) {
        MostrarMensaje(Mensaje(txt::NoSeBorra, {fallo.what()}), IconoError, BotonesAceptar);
    }
}

void TFormMain::actCerrarExecute()
{
    Registrar(acciones_["actCerrar"]);
    simulador_->CerrarSimulacion();
    // The log stops with its target; the switch keeps the user's preference for the next project.
    destinoRegistro_.clear();
    // Clears the same state that AbrirProyecto resets, so the next open starts clean.
    proyecto_.clear();
    abriendo_.clear();
    fallido_.clear();
    lineaPendiente_ = pidiendoLinea_ = reconstruccionFallida_ = false;
    FijarTitulo();
    // Goes back to the program-wide configuration once no project is open.
    AplicarConfiguracionAmbas(ConfiguracionPrograma());
}

void TFormMain::actMarchaExecute()
{
    Registrar(acciones_["actMarcha"]);
    simulador_->Arrancar();
    ActualizarAcciones();
}

void TFormMain::actParoExecute()
{
    Registrar(acciones_["actParo"]);
    simulador_->Parar();
    ActualizarAcciones();
}

void TFormMain::actAbortarExecute()
{
    Registrar(acciones_["actAbortar"]);
    simulador_->AbortarSimulacion();
    ActualizarAcciones();
}

void TFormMain::actMarchaDeLineaExecute()
{
    Registrar(acciones_["actMarchaDeLinea"]);
    // Makes the next update that is not busy check for the .syn file.
    pidiendoLinea_ = true;
    simulador_->ElegirLineaInicio();
    ActualizarAcciones();
}

void TFormMain::actAcercaExecute()
{
    Registrar(acciones_["actAcerca"]);
    MostrarMensaje(TextoNumerado(txt::SplashProducto) + " - " + TextoNumerado(txt::SplashVersion) + "\n\r" +
                       Mensaje(txt::AcercaDe),
                   IconoInformacion, BotonesAceptar);
}

void TFormMain::PulsarEnSimulador(QAction* accion, const char* boton)
{
    Registrar(accion);
    auto* b = simulador_->findChild<QAbstractButton*>(boton);
    if (!b) return;
    // A disabled button is not clicked, but the check marks still resync, so the command shows the
    // button's real state.
    if (b->isEnabled()) b->click();
    // The boxes' rules change other boxes too, and may refuse the change (the last mode cannot be
    // cleared directly).
    SincronizarBotones();
}

void TFormMain::SincronizarBotones()
{
    // Copies each existing button's checked state to its command; a button that cannot be found
    // leaves its command as it is.
    for (const auto& [accion, boton] : kBotonesSimulador)
        if (auto* b = simulador_->findChild<QAbstractButton*>(boton)) acciones_[accion]->setChecked(b->isChecked());
}

void TFormMain::VerPanel(QAction* accion, const char* panel)
{
    Registrar(accion);
    // Qt has already toggled the command's check before triggered is emitted, so the panel follows
    // the new state.
    if (auto* p = simulador_->findChild<QWidget*>(panel)) p->setVisible(accion->isChecked());
}

void TFormMain::VerBarras(bool visible)
{
    for (QToolBar* b : barras_) b->setVisible(visible);
    // Sets the check as well, so the command matches when LeerVentana calls this at startup.
    acciones_["actVerHerramientas"]->setChecked(visible);
}

void TFormMain::ActualizarRecientes()
{
    // Rebuilt from the file each time; clear() deletes the menu's old entries, which addAction
    // created as children of the menu.
    recientes_->clear();
    for (const std::string& proyecto : LeerRecientes(ficheroIni())) {
        const QString p = QString::fromStdString(proyecto);
        QAction* a = recientes_->addAction(p);
        // Each entry captures its own path by value.
        connect(a, &QAction::triggered, this, [this, p] { AbrirProyecto(p); });
    }
}

void TFormMain::LeerVentana()
{
    const IniFile ini = IniFile::load(ficheroIni());
    // Stored as base64 text. An empty or missing entry decodes to an empty array, which
    // restoreGeometry and restoreState reject, so the defaults stay.
    restoreGeometry(QByteArray::fromBase64(QByteArray::fromStdString(ini.readString("FormMain", "Geometria", ""))));
    restoreState(QByteArray::fromBase64(QByteArray::fromStdString(ini.readString("FormMain", "Estado", ""))));
    // Bars default to visible; a stored value shows them only when it is exactly "True".
    VerBarras(ini.readString("FormMain", "ToolBar_Visible", "True") == "True");
}

void TFormMain::GuardarVentana() const
{
    IniFile ini = IniFile::load(ficheroIni());
    ini.write("FormMain", "Geometria", saveGeometry().toBase64().toStdString());
    ini.write("FormMain", "Estado", saveState().toBase64().toStdString());
    // Uses at() because this method is const, where operator[] could not be called.
    ini.write("FormMain", "ToolBar_Visible", acciones_.at("actVerHerramientas")->isChecked() ? "True" : "False");
    ini.save(ficheroIni());
}

} // namespace talvora
