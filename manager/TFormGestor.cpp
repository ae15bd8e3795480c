/*
 * Serves as the manager's main window: a tab widget whose pages are built in the constructor and
 * then filled by Preparar from the project file. MostrarGestorModal runs constructor, Preparar and
 * show in that order, then waits in a local event loop for cerrado. The shared state is the loaded
 * project prj_, the machine kind tipo_, the active tool page herramientas_ (one of two, swapped
 * when the kind changes), the edit flags proyectoCambiado_ and maquinaCambiada_, and anterior_,
 * which lets PaginaElegida undo a tab switch. User actions reach the activity log through
 * Registrar. Saving is checked here and then handed to SesionGestor::Guardar.
 */
#include "TFormGestor.h"

#include "BarraEstadoGestor.h"
#include "CambioPagina.h"
#include "ControlesInstalados.h"
#include "PaginaBruto.h"
#include "PaginaComunicacion.h"
#include "PaginaMaquina.h"
#include "PaginaOrigenes.h"
#include "PaginaPlano.h"
#include "PaginaProceso.h"
#include "PaginaTextos.h"
#include "PanelTeclasGestor.h"
#include "RegistroControles.h"
#include "TPaginaHerramientas.h"
#include "TTorno.h"
#include "TextosGestor.h"
#include "TextosHerramientas.h"
#include "TextosMaquina.h"
#include "TextosPaginas.h"

#include "common/ActivityLog.h"
#include "common/Errors.h"
#include "common/IniFile.h"
#include "common/NumerosMensaje.h"
#include "common/Paths.h"
#include "common/Texts.h"
#include "simulator/MostrarAyuda.h"
#include "simulator/PaginasAyuda.h"
#include "widgets/AplicarConfiguracion.h"
#include "widgets/IconoGlifo.h"
#include "widgets/TFormMsg.h"
#include "widgets/TextosNumerados.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>

namespace talvora::gestor {

namespace {
// Turns a text number into a QString.
QString Texto(int numero) { return QString::fromStdString(TextoNumerado(numero)); }
} // namespace

TFormGestor::TFormGestor(SesionGestor sesion, QWidget* parent)
    : QMainWindow(parent, Qt::Window), sesion_(std::move(sesion)), paginas_(new QTabWidget(this))
{
    setObjectName("FormGestor");
    paginas_->setObjectName("PageControl1");
    setCentralWidget(paginas_);
    CrearAcciones();
    CrearPanelTeclas();
    CrearPaginas();
    connect(paginas_, &QTabWidget::currentChanged, this, &TFormGestor::PaginaElegida);
    // Once shown and placed by the window manager, the window keeps its size.
    fijar_.setSingleShot(true);
    fijar_.setInterval(300);
    connect(&fijar_, &QTimer::timeout, this, [this] { setFixedSize(size()); });
    setWindowTitle(QString::fromStdString(sesion_.Titulo()));
}

TFormGestor::~TFormGestor() = default;

void TFormGestor::CrearAcciones()
{
    QToolBar* barra = addToolBar(QString());
    barra->setObjectName("ToolBar1");
    barra->setMovable(false);
    barra->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    struct Orden {
        const char* nombre;
        int texto, pista;
        QIcon icono;
        std::function<void()> efecto;
    };
    // Print has no effect and is disabled below.
    const Orden ordenes[] = {
        {"actGuardar", texto::Guardar, texto::PistaGuardar, style()->standardIcon(QStyle::SP_DialogSaveButton),
         [this] { Guardar(); }},
        // The reports come later; the command is there, off, and says so.
        {"actImprimir",
         texto::Imprimir,
         texto::PistaImprimir,
         style()->standardIcon(QStyle::SP_FileDialogListView),
         {}},
        {"actAyuda", texto::Ayuda, texto::PistaAyuda, IconoGlifo("?", QColor(52, 101, 164)),
         [this] {
             // Help opens only outside configuration mode.
             if (!sesion_.configurando()) MostrarAyuda(ayuda::TemaGestor);
         }},
        {"actSalir", texto::Salir, texto::PistaSalir, style()->standardIcon(QStyle::SP_DialogCancelButton),
         [this] { close(); }},
    };
    for (const Orden& o : ordenes) {
        auto* accion = new QAction(o.icono, Texto(o.texto), this);
        accion->setObjectName(o.nombre);
        accion->setToolTip(Texto(o.pista));
        accion->setStatusTip(Texto(o.pista));
        accion->setProperty("Tag", 1);
        barra->addAction(accion);
        // Adding the action to the window as well makes its shortcut belong to the window, not
        // only to the tool bar.
        addAction(accion);
        // Each command is logged under its action name before its effect runs.
        connect(accion, &QAction::triggered, this, [this, accion, efecto = o.efecto] {
            Registrar(accion->objectName());
            if (efecto) efecto();
        });
    }
    // The action is found through the object name set in the loop.
    QAction* imprimir = findChild<QAction*>("actImprimir");
    imprimir->setEnabled(false);
    imprimir->setToolTip(Texto(texto::SinInformes));
    if (sesion_.entrega().modoEntrada == 0) findChild<QAction*>("actAyuda")->setShortcut(QKeySequence(Qt::Key_F1));
    // Entry modes 1 and 2 look like a control's keyboard: soft keys instead of the tool bar.
    barra->setVisible(sesion_.entrega().modoEntrada == 0);
}

void TFormGestor::CrearPanelTeclas()
{
    // Entry mode 0 uses the tool bar, so it gets no soft-key panel.
    if (sesion_.entrega().modoEntrada == 0) return;
    auto* barra = new QToolBar(this);
    barra->setObjectName("BarraTeclas");
    barra->setMovable(false);
    barra->addWidget(new PanelTeclasGestor(this, logicalDpiY(), barra));
    addToolBar(Qt::BottomToolBarArea, barra);
}

void TFormGestor::CrearBarraEstado()
{
    QStatusBar* barra = statusBar();
    barra->setObjectName("StatusBar1");
    // Panel 0, the hint of the command under the pointer, is the bar's own message area.
    auto* tipo = new QLabel(barra);
    tipo->setObjectName("PanelTipoTorno");
    tipo->setFixedWidth(200);
    tipo->setAlignment(Qt::AlignCenter);
    QFont fuente("Arial", 12);
    fuente.setBold(true);
    tipo->setFont(fuente);
    QPalette colores = tipo->palette();
    colores.setColor(QPalette::WindowText, QColor(0xAA, 0x00, 0x00));
    tipo->setPalette(colores);
    // Reads prj_, so it can run only after Preparar has loaded the project. Number 0 leaves the
    // label empty.
    if (const int numero = TextoTipoTorno(prj_->General.TipoTorno))
        tipo->setText(QString::fromStdString(NombreMostrado(TextoNumerado(numero))));
    auto* logo = new QLabel(barra);
    logo->setObjectName("PanelLogo");
    logo->setFixedWidth(50);
    logo->setAlignment(Qt::AlignCenter);
    logo->setPixmap(IconoPrograma().pixmap(QSize(16, 16), devicePixelRatio()));
    barra->addPermanentWidget(tipo);
    barra->addPermanentWidget(logo);
}

void TFormGestor::CrearPaginas()
{
    const EntregaGestor& e = sesion_.entrega();
    AnadirPagina(new PaginaPlano(sesion_.configurando(), e.demostracion, paginas_), texto::TituloPlano);
    AnadirPagina(new PaginaProceso(paginas_), texto::TituloProceso);
    AnadirPagina(new PaginaPrograma(paginas_), texto::TituloPrograma);
    // The last argument is true outside configuration mode.
    maquina_ = new PaginaMaquina(LeerControlesInstalados(programFolder()), e.separador, e.modoEntrada,
                                 !sesion_.configurando(), paginas_);
    AnadirPagina(maquina_, texto::TituloMaquina);
    connect(maquina_, &PaginaMaquina::maquinaCambiada, this, &TFormGestor::MarcarMaquinaCambiada);
    connect(maquina_, &PaginaMaquina::claseCambiada, this, &TFormGestor::CambiarClase);
    connect(maquina_, &PaginaMaquina::Registrar, this, &TFormGestor::Registrar);
    bruto_ = new PaginaBruto(e.separador, paginas_);
    AnadirPagina(bruto_, texto::TituloBruto);
    CrearPaginasHerramientas();
    origenes_ = new PaginaOrigenes(sesion_.G53(), e.separador, paginas_);
    AnadirPagina(origenes_, texto::TituloOrigenes);
    AnadirPagina(new PaginaComunicacion(e.modoEntrada, paginas_), texto::TituloComunicacion);
    // Entry mode 1 is a control's own keyboard: no transfers from there.
    paginas_->setTabVisible(paginas_->count() - 1, e.modoEntrada != 1);
    AnadirPagina(new PaginaNotas(paginas_), texto::TituloNotas);
}

// Adds the tab and keeps the page in enOrden_, the order in which load, validate and save visit
// the pages.
void TFormGestor::AnadirPagina(PaginaGestor* pagina, int titulo)
{
    paginas_->addTab(pagina, Texto(titulo));
    enOrden_.push_back(pagina);
    // Pages with a log signal of their own (the tool and machine pages) record their controls themselves.
    if (pagina->metaObject()->indexOfSignal("Registrar(QString,QString)") < 0)
        RegistrarControles(pagina, [this](const QString& control, const QString& valor) { Registrar(control, valor); });
}

void TFormGestor::CargarPaginas()
{
    const AlcancePaginas alcance = sesion_.alcance();
    for (PaginaGestor* pagina : enOrden_) {
        // Pages out of scope are neither cleared nor loaded. In configuration mode, pages are
        // cleared but not loaded.
        if (!alcance.incluye(pagina->numero())) continue;
        pagina->Limpiar();
        if (!sesion_.configurando()) pagina->Cargar(*prj_, tipo_);
        // UniqueConnection keeps a repeated load from connecting the same page twice.
        connect(pagina, &PaginaGestor::cambiado, this, &TFormGestor::MarcarProyectoCambiado, Qt::UniqueConnection);
    }
    // One page alone: the others' tabs go and its main control takes the focus.
    if (!alcance.unica()) return;
    // Every tab except the chosen page's is hidden.
    for (PaginaGestor* pagina : enOrden_) {
        const int indice = paginas_->indexOf(pagina);
        paginas_->setTabVisible(indice, pagina->numero() == alcance.pagina());
        if (pagina->numero() == alcance.pagina()) {
            paginas_->setCurrentIndex(indice);
            if (QWidget* principal = pagina->principal()) principal->setFocus();
        }
    }
}

void TFormGestor::CrearPaginasHerramientas()
{
    // The tool drawing belongs to the window and starts hidden. Activar hands it to whichever tool
    // page is active.
    dibujo_ = new TTorno(this);
    dibujo_->hide();
    htasFresa_ = new TPaginaHerramientas(TTipo::TipoFresa, paginas_);
    htasTorno_ = new TPaginaHerramientas(TTipo::TipoTorno, paginas_);
    AnadirPagina(htasFresa_, texto::PaginaFresa);
    AnadirPagina(htasTorno_, texto::PaginaTorno);
    for (TPaginaHerramientas* pagina : {htasFresa_, htasTorno_})
        connect(pagina, &TPaginaHerramientas::Registrar, this, &TFormGestor::Registrar);
}

void TFormGestor::PrepararHerramientas()
{
    // The drawing moves onto the page of the machine kind before the pages load.
    herramientas_ = tipo_ == TipoMaquina::Torno ? htasTorno_ : htasFresa_;
    const EntregaGestor& entrega = sesion_.entrega();
    herramientas_->Configurar(LeerControlHerramientas(programFolder() / "CONTROLS" / entrega.control / "Control.ini"),
                              entrega.separador, !sesion_.configurando(), entrega.demostracion);
    herramientas_->Activar(dibujo_);
}

void TFormGestor::MostrarHerramientasDelTipo()
{
    // The inactive kind's tab is hidden; if it was the current tab, the active tool page takes its
    // place.
    TPaginaHerramientas* otra = herramientas_ == htasFresa_ ? htasTorno_ : htasFresa_;
    paginas_->setTabVisible(paginas_->indexOf(otra), false);
    if (paginas_->currentWidget() == otra) {
        paginas_->setCurrentWidget(herramientas_);
        herramientas_->principal()->setFocus();
    }
}

void TFormGestor::CambiarClase(TipoMaquina nueva)
{
    // tipo_ must be set before PrepararHerramientas, which reads it to choose the page.
    tipo_ = nueva;
    bruto_->CambiarTipo(nueva);
    origenes_->CambiarTipo(nueva);
    TPaginaHerramientas* anterior = herramientas_;
    // The tool page is replaced only when the kind crosses sides; a change that keeps the same
    // page only resets its fields.
    if ((nueva == TipoMaquina::Torno ? htasTorno_ : htasFresa_) != anterior) {
        // The tools of the other kind cannot follow: they go with their page.
        anterior->Retirar();
        // This flag makes Guardar clear the project's tool lines when the tool page is not in
        // scope.
        herramientasBorradas_ = true;
        PrepararHerramientas();
        herramientas_->Limpiar();
        paginas_->setTabVisible(paginas_->indexOf(anterior), false);
        // The new tool tab is shown only when all pages are in scope.
        paginas_->setTabVisible(paginas_->indexOf(herramientas_), sesion_.alcance().todas());
        Registrar("TipoMaquina", QString::fromStdString(nueva == TipoMaquina::Torno ? "Torno" : "Fresa"));
    }
    herramientas_->ReiniciarCampos();
}

void TFormGestor::Preparar()
{
    // The teacher's permissions for this project (normal mode); configuration mode edits the manager's
    // own file, applied last.
    if (!sesion_.configurando()) AplicarConfiguracion(this, sesion_.configuracion());
    // The project is loaded after the teacher's permissions are applied and before the pages are
    // filled.
    prj_ = std::make_unique<TPRJ>();
    prj_->Cargar(sesion_.proyecto());
    tipo_ = sesion_.TipoDe(*prj_);
    PrepararHerramientas();
    CargarPaginas();
    if (sesion_.alcance().incluye(pagina::Maquina) && !sesion_.configurando())
        maquina_->setModelo(sesion_.ModeloMaquina(*prj_));
    MostrarHerramientasDelTipo();
    // Pages enable their controls only after they are loaded.
    for (PaginaGestor* pagina : enOrden_) pagina->Habilitar();
    QAction* guardar = findChild<QAction*>("actGuardar");
    guardar->setEnabled(PermitidoPorTag(guardar) && !sesion_.entrega().demostracion);
    // Print waits for the reports, whatever the permissions say; configuration mode keeps the teacher's.
    if (!sesion_.configurando()) findChild<QAction*>("actImprimir")->setEnabled(false);
    // The status bar needs prj_ for the lathe type, so it is built here rather than in the
    // constructor.
    if (sesion_.entrega().modoEntrada != 0) CrearBarraEstado();
    // The manager's own permissions are applied last, so they override everything set above.
    if (sesion_.configurando()) AplicarConfiguracion(this, sesion_.formulario());
    if (auto* panel = findChild<PanelTeclasGestor*>()) panel->Refrescar();
    // anterior_ records the tab now shown, which PaginaElegida returns to when a switch is
    // refused.
    anterior_ = paginas_->currentIndex();
}

void TFormGestor::Mostrar(int indice)
{
    // Shown without passing through the switch again.
    const QSignalBlocker bloqueo(paginas_);
    // Blocking the signals keeps this switch from re-entering PaginaElegida.
    paginas_->setCurrentIndex(indice);
}

void TFormGestor::PaginaElegida(int indice)
{
    // A negative index on either side, or the same tab again, does nothing.
    if (anterior_ < 0 || indice < 0 || indice == anterior_) return;
    if (sesion_.configurando()) {
        anterior_ = indice;
        return;
    }
    // The flags are saved because leaving or loading pages can emit cambiado on the way.
    const bool proyecto = proyectoCambiado_, maquina = maquinaCambiada_;
    CambioPagina cambio;
    cambio.dejaHerramientas = paginas_->widget(anterior_) == herramientas_;
    cambio.entraHerramientas = paginas_->widget(indice) == herramientas_;
    cambio.herramientaElegida = herramientas_->editando();
    cambio.numeroVacio = herramientas_->numeroVacio();
    cambio.conControl = !maquina_->valores().control.empty();
    const DecisionCambio decision = DecidirCambioPagina(cambio);
    // The checks and their messages happen over the page being left; it stays when one refuses.
    Mostrar(anterior_);
    // On refusal the user stays on the tool page with the focus on its number.
    if (decision.destino == DestinoCambio::Anterior) {
        MostrarMensaje(Mensaje(decision.mensaje), IconoAviso, BotonesAceptar);
        herramientas_->EnfocarNumero();
        return;
    }
    // The user is sent to the machine page, which also becomes the page to return to.
    if (decision.destino == DestinoCambio::Maquina) {
        Mostrar(paginas_->indexOf(maquina_));
        anterior_ = paginas_->currentIndex();
        MostrarMensaje(Mensaje(decision.mensaje), IconoAviso, BotonesAceptar);
        return;
    }
    // If the user declines the tool confirmation, the previous page stays.
    if (decision.confirmar && !herramientas_->Confirmar()) return;
    Mostrar(indice);
    anterior_ = indice;
    if (cambio.dejaHerramientas || cambio.entraHerramientas) herramientas_->Ajustar();
    if (cambio.entraHerramientas) herramientas_->principal()->setFocus();
    // The stock's pictures follow the machine as its page shows it.
    if (paginas_->widget(indice) == bruto_ && paginas_->isTabVisible(paginas_->indexOf(maquina_)))
        bruto_->TomarMaquina(maquina_->valores());
    // Switching pages is no edit, whatever the pages did on the way.
    proyectoCambiado_ = proyecto;
    maquinaCambiada_ = maquina;
    // The switch is logged with the new tab's text, except for the stock page.
    if (paginas_->widget(indice) != bruto_) Registrar(paginas_->objectName(), paginas_->tabText(indice));
}

bool TFormGestor::Guardar()
{
    // Configuration and demonstration runs never save.
    if (sesion_.configurando() || sesion_.entrega().demostracion) return false;
    if (const int motivo = sesion_.ValidarRutas()) {
        MostrarMensaje(Mensaje(motivo), IconoInformacion, BotonesAceptar);
        return false;
    }
    if (!herramientas_->Confirmar()) return false;
    const AlcancePaginas alcance = sesion_.alcance();
    for (PaginaGestor* pagina : enOrden_) {
        // The first page in order that refuses stops the save, showing its message.
        const int motivo = alcance.incluye(pagina->numero()) ? pagina->Validar() : 0;
        if (motivo) {
            MostrarMensaje(Mensaje(motivo), IconoInformacion, BotonesAceptar);
            return false;
        }
    }
    // Captures by reference and is called inside SesionGestor::Guardar, once for the project and
    // once more for the model copy.
    const auto almacenar = [&](TPRJ& prj) {
        for (PaginaGestor* pagina : enOrden_)
            if (alcance.incluye(pagina->numero())) pagina->Almacenar(prj);
        // The other kind's tools went with the machine type even when their page is not shown.
        if (herramientasBorradas_ && !alcance.incluye(pagina::Herramientas)) prj.Tools.Lineas.clear();
    };
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        const std::filesystem::path modelo =
            alcance.incluye(pagina::Maquina) ? maquina_->modelo() : sesion_.ModeloMaquina(*prj_);
        sesion_.Guardar(almacenar, maquinaCambiada_, modelo, [&](const std::filesystem::path& ruta) {
            for (PaginaGestor* pagina : enOrden_)
                if (alcance.incluye(pagina->numero())) pagina->EscribirFichero(ruta);
        });
    } catch (const std::exception& error) {
        // On failure the flags stay set, so closing the window still offers to save.
        QApplication::restoreOverrideCursor();
        MostrarMensaje(Mensaje(texto::GuardadoFallido, {error.what()}), IconoError, BotonesAceptar);
        return false;
    }
    QApplication::restoreOverrideCursor();
    // The flags are cleared only after a successful save.
    proyectoCambiado_ = false;
    maquinaCambiada_ = false;
    Registrar("Guardado", QString::fromStdString(sesion_.proyecto().string()));
    return true;
}

void TFormGestor::MarcarProyectoCambiado()
{
    if (!sesion_.configurando()) proyectoCambiado_ = true;
}

void TFormGestor::MarcarMaquinaCambiada()
{
    if (!sesion_.configurando()) maquinaCambiada_ = true;
}

void TFormGestor::Registrar(const QString& item, const QString& texto)
{
    // Entries go to the session's log target, which is derived from the program path.
    RegistrarAccion(TextoNumerado(msg::TituloAplicacion), "FormGestor", item.toStdString(), true, sesion_.registro(),
                    texto.toStdString());
}

void TFormGestor::showEvent(QShowEvent* evento)
{
    QMainWindow::showEvent(evento);
    // The countdown to fixing the size starts when the window is shown.
    fijar_.start();
}

void TFormGestor::resizeEvent(QResizeEvent* evento)
{
    QMainWindow::resizeEvent(evento);
    // Resizes made while the window is being placed restart the countdown.
    if (fijar_.isActive()) fijar_.start();
}

void TFormGestor::closeEvent(QCloseEvent* evento)
{
    // herramientas_ is tested for null because it is set only by Preparar.
    if (herramientas_ && !herramientas_->Confirmar()) {
        evento->ignore();
        return;
    }
    if ((proyectoCambiado_ || maquinaCambiada_) && !sesion_.configurando() && !sesion_.entrega().demostracion) {
        const int respuesta = MostrarMensaje(Mensaje(texto::GuardarCambios), IconoConfirmacion, BotonesSiNoCancelar);
        // Cancel or a failed save keeps the window open; No closes it without saving.
        if (respuesta == ResultadoCancelar || (respuesta == ResultadoSi && !Guardar())) {
            evento->ignore();
            return;
        }
    }
    evento->accept();
    // The stock picture's volume switch is the user's setting for the next time.
    const std::filesystem::path ajustes = userSettingsFile("TLV.ini");
    IniFile ini = IniFile::load(ajustes);
    // The volume switch is written on every accepted close, whether or not anything was saved.
    ini.write("Interface", "VolumenMaquina", bruto_->verVolumen() ? "1" : "0");
    try {
        ini.save(ajustes);
    } catch (const std::exception&) {
        // Settings that cannot be written are not worth keeping the window open for.
    }
    // Emitting cerrado ends the event loop in MostrarGestorModal.
    emit cerrado();
}

void MostrarGestorModal(const SesionGestor& sesion, QWidget* padre, const std::function<void(TFormGestor&)>& alCerrar)
{
    // The window lives on this stack frame, so alCerrar sees it after closing and before it is
    // destroyed.
    TFormGestor gestor(sesion, padre);
    gestor.setWindowModality(Qt::ApplicationModal);
    gestor.Preparar();
    QEventLoop bucle;
    QObject::connect(&gestor, &TFormGestor::cerrado, &bucle, &QEventLoop::quit);
    // Pops the top application override cursor before the window shows.
    QApplication::restoreOverrideCursor();
    gestor.showMaximized();
    // The call blocks here while events run, until closeEvent accepts and emits cerrado.
    bucle.exec();
    if (alCerrar) alCerrar(gestor);
}

} // namespace talvora::gestor
