/*
 * Drives one simulation session from a window: it builds the status, control, graphic and program
 * panels, restores the saved settings, and turns the observer's signals into panel updates.
 * Openings and rebuilds go through enTrabajador, which runs the controller's order on a QThread
 * with the views freed. It then hands the answer to terminarConstruccion back on the window's
 * thread. Play-back runs here: a zero-interval timer calls porcion, which plays 10 ms slices until
 * the controller leaves Reproduciendo, and terminarReproduccion then sets the panels. Stop-mode
 * clicks pass through modos_, whose orders reach the controller, and mostrarModos copies modos_
 * back into the boxes; ocupado() guards most commands.
 */
#include "TFormSimulador.h"

#include "ObservadorVentana.h"
#include "PanelGrafico.h"
#include "PanelNumerico.h"
#include "TFormAbortarTrayectorias.h"
#include "TFormError.h"
#include "TWindowPanel.h"
#include "TextoPanelPrograma.h"
#include "TextosSimulador.h"

#include "common/IniFile.h"
#include "common/NumerosMensaje.h"
#include "common/Paths.h"
#include "common/Preferencias.h"
#include "common/TextHelpers.h"
#include "common/Texts.h"
#include "pipeline/ProgramFilter.h"
#include "project/EngineConfig.h"
#include "widgets/ColorEntero.h"
#include "widgets/PedirNumero.h"
#include "widgets/TFormMsg.h"
#include "widgets/TextosNumerados.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScrollBar>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextLayout>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace fs = std::filesystem;

namespace talvora {

namespace texto = simulador::texto;

namespace {

// A play-back slice: short enough for 30 frames a second and a stop within 100 ms.
constexpr std::chrono::milliseconds kPorcion(10);
// Speed-bar position set on each opening, and the default when the settings hold no stored
// position.
constexpr int kVelocidadTrabajoNuevo = 70;
// Bar positions set by the three speed buttons, index for index with the names and letters below.
constexpr int kVelocidades[3] = {10, 50, 80};
constexpr const char* kNombresVelocidad[3] = {"SpeedButtonB", "SpeedButtonM", "SpeedButtonA"};
constexpr const char* kLetrasVelocidad[3] = {"B", "M", "A"};
// Index i is stop-mode box i, in the numbering modos_ uses; the object names also build the
// settings keys "<name>_Checked".
constexpr const char* kNombresModo[6] = {"CheckBoxNone", "CheckBoxToolChange", "CheckBoxToolCrash",
                                         "CheckBoxM00",  "CheckBoxM01",        "CheckBoxSteepSize"};
constexpr int kTextosModo[6] = {texto::Ninguno,   texto::CambioHerramienta, texto::Colision,
                                texto::ParadaM00, texto::ParadaM01,         texto::PasoAPaso};

// Message number to display text, through Mensaje.
QString textoDe(int numero) { return QString::fromStdString(Mensaje(numero)); }

// Sets a label's text only when it changed: the panels follow every status report while a job plays.
void fijar(QLabel* label, const QString& text)
{
    if (label->text() != text) label->setText(text);
}

// An empty step count is one step.
class EditPasos : public QSpinBox {
public:
    using QSpinBox::QSpinBox;
    // Qt calls fixup for input that does not validate; a blank field becomes "1", the lowest step
    // count.
    void fixup(QString& input) const override
    {
        if (input.trimmed().isEmpty()) input = "1";
    }
};

// The program panel: where a line is drawn, for the marker bars.
class PanelPrograma : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;
    // The block's rectangle in document coordinates shifted by the content offset, so it is in
    // viewport coordinates, where the marker bars live.
    QRectF Geometria(const QTextBlock& block) const { return blockBoundingGeometry(block).translated(contentOffset()); }
};

} // namespace

// motor_, observador_ and controlador_ are built in their declaration order, which the controller
// needs because it takes references to the engine and the observer.
TFormSimulador::TFormSimulador(QWidget* parent)
    : QWidget(parent), motor_(std::make_unique<TNSEE_PDR>(programFolder())), observador_(new ObservadorVentana(this)),
      controlador_(std::make_unique<ControladorSesion>(*motor_, *observador_))
{
    setObjectName("FormSimulador");
    setWindowTitle(textoDe(msg::TituloAplicacion));
    // The widgets must exist before leerAjustes writes saved values into them.
    construir();
    leerAjustes();

    // A report refreshes the panels; seguirInforme ignores it while a worker runs.
    connect(observador_, &ObservadorVentana::informe, this, &TFormSimulador::seguirInforme);
    // A value of 100 or more empties the bar instead of leaving it full.
    connect(observador_, &ObservadorVentana::segundoProgreso, this,
            [this](int value) { segundoProgreso_->setValue(value >= 100 ? 0 : value); });
    // The window handles the engine event first, then passes it on with its text.
    connect(observador_, &ObservadorVentana::eventoMotor, this, [this](int evento, const QString& texto) {
        eventoDelMotor(evento);
        emit eventoMotor(evento, texto);
    });
    connect(observador_, &ObservadorVentana::aviso, this, &TFormSimulador::MostrarAviso);
    connect(observador_, &ObservadorVentana::erroresPrograma, this, &TFormSimulador::mostrarErrores);
    connect(observador_, &ObservadorVentana::cambioEstado, this, &TFormSimulador::estadoCambiado);
    // The calculation dialog shows only during the Calculo step of an opening that is still
    // running; any other step hides it.
    connect(observador_, &ObservadorVentana::pasoApertura, this, [this](int step) {
        if (!ocupado()) return;
        if (step == static_cast<int>(PasoApertura::Calculo))
            calculo_->show();
        else
            calculo_->hide();
    });
    connect(observador_, &ObservadorVentana::calculando, this,
            [this](int blocks, int line) { calculo_->MostrarProgreso(blocks, line); });
    // Cancelling the calculation interrupts the controller; the worker then ends and its finished
    // handler hides the dialog.
    connect(calculo_, &TFormAbortarTrayectorias::cancelar, this, [this] { controlador_->Interrumpir(); });
}

// Teardown order: timers stopped so no slice or restart fires, the worker interrupted and waited
// for so it stops using the controller, settings saved while the widgets exist, views freed, the
// session closed, then the controller released before the engine it refers to.
TFormSimulador::~TFormSimulador()
{
    reproduccion_->stop();
    timerCiclico_->stop();
    if (trabajador_) {
        controlador_->Interrumpir();
        trabajador_->wait();
    }
    guardarAjustes();
    liberarVistas();
    controlador_->Cerrar();
    controlador_.reset();
    motor_.reset();
}

// The active panel's engine view, or -1 when no panel is active.
std::intptr_t TFormSimulador::vista() const
{
    const TWindowPanel* activa = grafico_->activa();
    return activa ? activa->vista() : -1;
}

// Every status value is a sunken label registered in paneles_ under its object name; mostrarEstado
// and fijar find it again by that name.
QLabel* TFormSimulador::panel(const char* nombre, int ancho)
{
    auto* label = new QLabel(this);
    label->setObjectName(nombre);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumWidth(ancho);
    paneles_[nombre] = label;
    return label;
}

// Window layout: status row on top, then the graphic area, the hidden numeric panel and the
// controls, then the program panel.
void TFormSimulador::construir()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    panelEstado_ = construirEstado();
    layout->addWidget(panelEstado_);

    auto* middle = new QHBoxLayout;
    grafico_ = new PanelGrafico(*motor_, this);
    middle->addWidget(grafico_, 1);
    numerico_ = new PanelNumerico(this);
    // The numeric panel shares the middle row with the graphic area at the same stretch and starts
    // hidden.
    numerico_->hide();
    middle->addWidget(numerico_, 1);
    // The numeric panel's value labels join paneles_, so mostrarEstado updates them with the same
    // helper as the status row.
    for (const char* name :
         {"LabelXAutoV", "LabelYAutoV", "LabelZAutoV", "LabelHomeXAutoV", "LabelHomeYAutoV", "LabelHomeZAutoV"})
        paneles_[name] = numerico_->findChild<QLabel*>(name);
    connect(grafico_, &PanelGrafico::vistaActivaCambiada, this, &TFormSimulador::vistaActivaCambiada);
    connect(grafico_, &PanelGrafico::vistaActivaCambiada, this, &TFormSimulador::vistasCambiadas);
    connect(grafico_, &PanelGrafico::lineaElegida, this, [this](int linea) {
        lineaMostrada_ = -1;
        mostrarLinea(controlador_->primeraLinea() + linea - 1);
    });
    panelControl_ = construirControl();
    middle->addWidget(panelControl_);
    layout->addLayout(middle, 1);

    panelPrograma_ = ConTexto(new QGroupBox(this), texto::Programa);
    panelPrograma_->setObjectName("PanelNC");
    auto* programLayout = new QVBoxLayout(panelPrograma_);
    programLayout->setContentsMargins(2, 2, 2, 2);
    programa_ = new PanelPrograma(panelPrograma_);
    programa_->setObjectName("MemoPrograma");
    programa_->setReadOnly(true);
    programa_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The TypeWriter hint lets Qt fall back to a fixed-pitch font when none is named "Monospace".
    QFont mono("Monospace");
    mono.setStyleHint(QFont::TypeWriter);
    programa_->setFont(mono);
    // Seven lines: the current line third, with the four empty lines at the end the last program
    // line can still be brought there.
    // Lines laid out as the panel lays out each of its lines.
    QTextLayout probe("N", programa_->font());
    probe.beginLayout();
    QTextLine probeLine = probe.createLine();
    probeLine.setLineWidth(100);
    probe.endLayout();
    // (one pixel per row more for the rounding of each row's place)
    programa_->setFixedHeight(static_cast<int>(std::ceil(7 * probeLine.height())) + 7 +
                              2 * static_cast<int>(programa_->document()->documentMargin()) +
                              2 * programa_->frameWidth());
    // The bars are children of the viewport, so mostrarLinea places them in viewport coordinates;
    // they stay hidden until a line is shown.
    for (QFrame*& bar : marcas_) {
        bar = new QFrame(programa_->viewport());
        bar->setFixedHeight(2);
        bar->setStyleSheet("background: #c00000;");
        bar->hide();
    }
    marcas_[0]->setObjectName("MarcaSuperior");
    marcas_[1]->setObjectName("MarcaInferior");
    programLayout->addWidget(programa_);
    layout->addWidget(panelPrograma_);
    // Adds the program panel's command that opens the editor on a line.
    prepararEditarLinea();

    // With interval 0 the timer fires whenever the event loop is idle, so each slice runs between
    // repaints and input.
    reproduccion_ = new QTimer(this);
    reproduccion_->setInterval(0);
    connect(reproduccion_, &QTimer::timeout, this, &TFormSimulador::porcion);
    // Fired once: its handler stops it and starts the job again one second after a job ends.
    timerCiclico_ = new QTimer(this);
    timerCiclico_->setObjectName("TimerCiclico");
    timerCiclico_->setInterval(1000);
    connect(timerCiclico_, &QTimer::timeout, this, [this] {
        timerCiclico_->stop();
        Arrancar();
    });
    // Created here because the constructor connects to it after construir returns; vaciarPaneles
    // needs every panel already registered.
    calculo_ = new TFormAbortarTrayectorias(this);
    vaciarPaneles();
}

// Captions go on row 0 and values on row 1; each add advances the column by its span.
QWidget* TFormSimulador::construirEstado()
{
    auto* box = new QFrame(this);
    box->setObjectName("PanelStatus");
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(1);
    int column = 0;
    // Returns the caption label so ConTexto can give it a numbered text.
    const auto add = [&](const QString& caption, QWidget* value, int span = 1) {
        auto* label = new QLabel(caption, box);
        label->setAlignment(Qt::AlignCenter);
        grid->addWidget(label, 0, column, 1, span);
        grid->addWidget(value, 1, column, 1, span);
        column += span;
        return label;
    };
    ConTexto(add({}, panel("PanelBloque", 60)), texto::Bloque);
    add("X", panel("PanelX", 70));
    add("Y", panel("PanelY", 70));
    add("Z", panel("PanelZ", 70));
    // A value beside its unit (feed, spindle speed).
    const auto withUnit = [&](const char* value, int valueWidth, const char* unit, int unitWidth) {
        auto* pair = new QWidget(box);
        auto* layout = new QHBoxLayout(pair);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(panel(value, valueWidth));
        auto* label = new QLabel(pair);
        label->setObjectName(unit);
        label->setMinimumWidth(unitWidth);
        layout->addWidget(label);
        paneles_[unit] = label;
        return pair;
    };
    // The unit label is registered under its own name, so mostrarEstado sets the unit beside the
    // value.
    ConTexto(add({}, withUnit("PanelF", 60, "LabelFUnidad", 50)), texto::Avance);
    ConTexto(add({}, withUnit("PanelS", 50, "LabelSUnidad", 40)), texto::Giro);
    ConTexto(add({}, panel("PanelT", 50)), texto::Herramienta);
    auto* m = new QWidget(box);
    auto* mLayout = new QHBoxLayout(m);
    mLayout->setContentsMargins(0, 0, 0, 0);
    mLayout->setSpacing(2);
    for (const char* name : {"PanelM1", "PanelM2", "PanelM3"}) mLayout->addWidget(panel(name, 30));
    ConTexto(add({}, m), texto::FuncionesM);
    ConTexto(add({}, panel("PanelCmd", 40)), texto::Movimiento);
    ConTexto(add({}, panel("PanelCycle", 80)), texto::Tiempo);
    ConTexto(add({}, panel("PanelError", 40)), texto::Colisiones);
    ConTexto(add({}, panel("PanelLineNo", 50)), texto::Linea);
    return box;
}

// Fixed width of 230 so the graphic area takes the spare width.
QWidget* TFormSimulador::construirControl()
{
    auto* box = new QFrame(this);
    box->setObjectName("PanelControl");
    box->setFixedWidth(230);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(2, 0, 2, 0);

    estado_ = new QLabel(box);
    estado_->setObjectName("PanelEstado");
    estado_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    estado_->setAlignment(Qt::AlignCenter);
    estado_->setMinimumHeight(24);
    estado_->setAutoFillBackground(true);
    layout->addWidget(estado_);

    layout->addWidget(ConTexto(new QLabel(box), texto::Progreso));
    progreso_ = new QProgressBar(box);
    progreso_->setObjectName("ProgressBarJob");
    progreso_->setRange(0, 100);
    layout->addWidget(progreso_);
    segundoProgreso_ = new QProgressBar(box);
    segundoProgreso_->setObjectName("ProgressBarSegundo");
    segundoProgreso_->setRange(0, 100);
    segundoProgreso_->setMaximumHeight(10);
    segundoProgreso_->setTextVisible(false);
    layout->addWidget(segundoProgreso_);

    auto* modes = ConTexto(new QGroupBox(box), texto::ModosParada);
    modes->setObjectName("GroupBoxModos");
    auto* modesLayout = new QVBoxLayout(modes);
    modesLayout->setSpacing(1);
    // The first five boxes stack in the group; the sixth, step by step, goes on a row with the
    // step count.
    for (int i = 0; i < 6; ++i) {
        casillas_[i] = ConTexto(new QCheckBox(modes), kTextosModo[i]);
        casillas_[i]->setObjectName(kNombresModo[i]);
        // Clicks only: the boxes set here by the rules do not come back as clicks.
        connect(casillas_[i], &QCheckBox::clicked, this, [this, i](bool checked) { pulsarModo(i, checked); });
        if (i < 5) modesLayout->addWidget(casillas_[i]);
    }
    auto* step = new QHBoxLayout;
    step->addWidget(casillas_[5]);
    pasos_ = new EditPasos(modes);
    pasos_->setObjectName("EditPasos");
    // Same range as the clamp in leerAjustes.
    pasos_->setRange(1, 999);
    FijarPistaNumerada(pasos_, texto::Pasos);
    // Every change reaches the controller at once, including the one leerAjustes makes when it
    // restores the count.
    connect(pasos_, &QSpinBox::valueChanged, this, [this](int value) { controlador_->FijarPasos(value); });
    step->addWidget(pasos_);
    modesLayout->addLayout(step);
    layout->addWidget(modes);

    auto* speed = ConTexto(new QGroupBox(box), texto::Velocidad);
    speed->setObjectName("GroupBoxVelocidad");
    auto* speedLayout = new QVBoxLayout(speed);
    velocidad_ = new QScrollBar(Qt::Horizontal, speed);
    velocidad_->setObjectName("ScrollBarSpeed");
    velocidad_->setRange(0, 100);
    velocidad_->setPageStep(10);
    // Fires for drags, for the speed buttons and for the value restored from the settings, so each
    // reaches the controller.
    connect(velocidad_, &QScrollBar::valueChanged, this, &TFormSimulador::fijarVelocidad);
    speedLayout->addWidget(velocidad_);
    auto* buttons = new QHBoxLayout;
    // A QButtonGroup is exclusive by default: checking one speed button unchecks the others.
    auto* group = new QButtonGroup(speed);
    for (int i = 0; i < 3; ++i) {
        botonesVelocidad_[i] = new QToolButton(speed);
        botonesVelocidad_[i]->setObjectName(kNombresVelocidad[i]);
        botonesVelocidad_[i]->setText(kLetrasVelocidad[i]);
        botonesVelocidad_[i]->setCheckable(true);
        group->addButton(botonesVelocidad_[i]);
        // A button only moves the bar; moving the bar directly leaves the button checked.
        connect(botonesVelocidad_[i], &QToolButton::clicked, this,
                [this, i] { velocidad_->setValue(kVelocidades[i]); });
        buttons->addWidget(botonesVelocidad_[i]);
    }
    speedLayout->addLayout(buttons);
    layout->addWidget(speed);
    layout->addStretch(1);
    return box;
}

// A missing key takes its default; a panel is shown only when its stored text is exactly "True".
void TFormSimulador::leerAjustes()
{
    // The colours read here are the ones colorTeorica and colorReal pass to the graphic area.
    const IniFile ini = IniFile::load(userSettingsFile("TLV.ini"));
    colorT_ = ini.readInt("Interface", "ColorT", 0);
    colorR_ = ini.readInt("Interface", "ColorR", 0);
    grafico_->FijarColores(colorTeorica(), colorReal());
    ciclico_ = PreferenciaSimulacion();
    const auto shown = [&](const char* key) { return ini.readString("FormSimulador", key, "True") == "True"; };
    panelEstado_->setVisible(shown("PanelStatus_Visible"));
    panelControl_->setVisible(shown("PanelControl_Visible"));
    panelPrograma_->setVisible(shown("PanelNC_Visible"));

    // Setting the bar sends the speed to the controller through valueChanged.
    velocidad_->setValue(ini.readInt("FormSimulador", "ScrollBarSpeed_Position", kVelocidadTrabajoNuevo));
    for (int i = 0; i < 3; ++i)
        botonesVelocidad_[i]->setChecked(
            ini.readBool("FormSimulador", std::string(kNombresVelocidad[i]) + "_Down", false));
    // A stored count outside 1..999 is pulled in: 0 becomes 1, 5000 becomes 999.
    pasos_->setValue(std::clamp(ini.readInt("FormSimulador", "EditPasos_Value", 1), 1, 999));
    // The stored boxes are passed through the rules, so the engine hears the modes they set.
    for (int i = 1; i < 6; ++i)
        if (ini.readBool("FormSimulador", std::string(kNombresModo[i]) + "_Checked", false)) pulsarModo(i, true);
    mostrarModos();
}

// The file is loaded first so the sections this window does not write keep their values.
void TFormSimulador::guardarAjustes() const
{
    const fs::path file = userSettingsFile("TLV.ini");
    IniFile ini = IniFile::load(file);
    ini.write("Interface", "ColorT", std::to_string(colorT_));
    ini.write("Interface", "ColorR", std::to_string(colorR_));
    // Visibility relative to the parent reflects the panel's own setting, even while the window
    // itself is hidden during destruction.
    const auto shown = [](const QWidget* panel) {
        return panel->isVisibleTo(panel->parentWidget()) ? "True" : "False";
    };
    ini.write("FormSimulador", "PanelStatus_Visible", shown(panelEstado_));
    ini.write("FormSimulador", "PanelControl_Visible", shown(panelControl_));
    ini.write("FormSimulador", "PanelNC_Visible", shown(panelPrograma_));
    ini.write("FormSimulador", "ScrollBarSpeed_Position", std::to_string(velocidad_->value()));
    for (int i = 0; i < 3; ++i)
        ini.write("FormSimulador", std::string(kNombresVelocidad[i]) + "_Down",
                  botonesVelocidad_[i]->isChecked() ? "1" : "0");
    ini.write("FormSimulador", "EditPasos_Value", std::to_string(pasos_->value()));
    // All six boxes are written, although leerAjustes reads back only indices 1 to 5.
    for (int i = 0; i < 6; ++i)
        ini.write("FormSimulador", std::string(kNombresModo[i]) + "_Checked", modos_.marcada(i) ? "1" : "0");
    try {
        ini.save(file);
    } catch (const std::exception&) {
        // The window state is a convenience; a read-only settings folder loses it.
    }
}

// ---- commands ----

void TFormSimulador::enTrabajador(std::function<Respuesta()> orden, std::function<void(const Respuesta&)> fin)
{
    // Play-back stops and the views are freed before the order runs. The answer lives in a shared
    // object the thread fills and the finished handler reads after the thread function returns.
    reproduccion_->stop();
    liberarVistas();
    auto answer = std::make_shared<Respuesta>();
    trabajador_ = QThread::create([orden = std::move(orden), answer] { *answer = orden(); });
    connect(trabajador_, &QThread::finished, this, [this, answer, fin = std::move(fin)] {
        // The thread is waited for before deleteLater, and trabajador_ is cleared before fin, so
        // ocupado() is already false inside fin and seguirInforme works there.
        trabajador_->wait();
        trabajador_->deleteLater();
        trabajador_ = nullptr;
        calculo_->hide();
        fin(*answer);
        // estadoCambiado fires once at start and once after fin, so listeners see ocupado() go
        // true then false.
        emit estadoCambiado();
    });
    trabajador_->start();
    emit estadoCambiado();
}

// Ignored while a worker runs; the panels and program panel are cleared before the opening starts.
void TFormSimulador::AbrirSimulacion(const QString& proyecto)
{
    if (ocupado()) return;
    timerCiclico_->stop();
    rutaProyecto_ = proyecto;
    vaciarPaneles();
    programa_->clear();
    const fs::path path = proyecto.toStdString();
    enTrabajador([this, path] { return controlador_->Abrir(path); },
                 [this](const Respuesta& answer) { terminarConstruccion(answer, true); });
}

// A project counts as loaded when the controller's state is not SinProyecto. An opening resets the
// speed to kVelocidadTrabajoNuevo; a rebuild reapplies the bar's current value to the new job.
// proyectoAbierto fires for every opening and for a failed rebuild, always false in the latter
// case; a successful rebuild only emits trabajoCargado.
void TFormSimulador::terminarConstruccion(const Respuesta& respuesta, bool apertura)
{
    lineaMostrada_ = -1;
    const bool loaded = controlador_->estado() != EstadoSesion::SinProyecto;
    if (loaded) {
        crearVista();
        if (apertura) velocidad_->setValue(kVelocidadTrabajoNuevo);
        fijarVelocidad(velocidad_->value());
    }
    mostrarPrograma();
    seguirInforme();
    if (loaded) emit trabajoCargado();
    if (apertura || !respuesta.hecho()) emit proyectoAbierto(respuesta.hecho() && loaded);
    mostrarRespuesta(respuesta);
}

// Refused while a worker runs; clears the path, panels, program text and marker bars.
void TFormSimulador::CerrarSimulacion()
{
    if (ocupado()) return;
    reproduccion_->stop();
    timerCiclico_->stop();
    liberarVistas();
    mostrarRespuesta(controlador_->Cerrar());
    rutaProyecto_.clear();
    vaciarPaneles();
    programa_->clear();
    for (QFrame* bar : marcas_) bar->hide();
    emit estadoCambiado();
}

// paradaPedida_ is cleared even when the start is refused. Whether to restart is decided from the
// state before the controller's Arrancar changes it.
void TFormSimulador::Arrancar()
{
    paradaPedida_ = false;
    if (ocupado() || controlador_->estado() == EstadoSesion::Reproduciendo) return;
    const EstadoSesion before = controlador_->estado();
    const bool restart = before == EstadoSesion::Abortado || before == EstadoSesion::Terminado ||
                         before == EstadoSesion::Cargado || controlador_->progreso() == 0;
    const fs::path changed = withExtension(controlador_->proyecto(), ".syn");
    // This path skips herramientasFuera and ReiniciarTrabajo; play starts only if the rebuilt job
    // reaches Reproduciendo.
    if (controlador_->primeraLinea() > 1 && fs::exists(resolveCaseInsensitive(changed))) {
        // The program changed since the job was built from a later line: the start rebuilds it first.
        enTrabajador([this] { return controlador_->Arrancar(); },
                     [this](const Respuesta& answer) {
                         terminarConstruccion(answer, false);
                         if (controlador_->estado() == EstadoSesion::Reproduciendo) empezarReproduccion();
                     });
        return;
    }
    // Without a pending rebuild, the start runs on this thread.
    const Respuesta answer = controlador_->Arrancar();
    if (!answer.hecho()) {
        mostrarRespuesta(answer);
        return;
    }
    // The preference may have changed since the window was made.
    ciclico_ = PreferenciaSimulacion();
    // Axes and light go off; the section plane and the inspection stay.
    herramientasFuera(false);
    if (restart) ReiniciarTrabajo();
    // Visible panels with either path overlay switched on ask the engine to keep drawing their
    // path.
    for (const TWindowPanel* panel : grafico_->visibles())
        if (panel->TrayecR() || panel->TrayecT()) motor_->TrayectoriaMostrada(panel->vista(), true);
    empezarReproduccion();
}

// Progress 0 is shown as 1. Each view is reset and repainted, then its path flag is sent again
// from the panel's overlays. Panels are numbered from 1 to creadas().
void TFormSimulador::ReiniciarTrabajo()
{
    lineaMostrada_ = -1;
    fijar(paneles_["PanelLineNo"], "0");
    progreso_->setValue(std::max(1, controlador_->progreso()));
    for (int i = 1; i <= grafico_->creadas(); ++i) motor_->ReiniciarVista(grafico_->panel(i)->vista());
    grafico_->Repintar();
    for (int i = 1; i <= grafico_->creadas(); ++i) {
        const TWindowPanel* panel = grafico_->panel(i);
        motor_->TrayectoriaMostrada(panel->vista(), panel->TrayecR() || panel->TrayecT());
    }
    motor_->VerPortaherramientas(portaherramientas_);
    emit trabajoCargado();
}

// The panels start from the status copy for the record ultimoB points at, when the controller has
// a follower.
void TFormSimulador::empezarReproduccion()
{
    fijarTextoEstado(textoDe(msg::EnMarcha), Qt::white);
    if (const SeguimientoEstado* follower = controlador_->seguimiento()) mostrarCopiaGuardada(follower->ultimoB());
    grafico_->FijarBloqueo(true);
    reproduccion_->start();
    emit estadoCambiado();
}

// Each call plays up to one 10 ms slice; while the state stays Reproduciendo the timer calls
// again, otherwise play-back ends here.
void TFormSimulador::porcion()
{
    const Respuesta answer = controlador_->Reproducir(kPorcion);
    if (controlador_->estado() == EstadoSesion::Reproduciendo) return;
    reproduccion_->stop();
    terminarReproduccion();
    if (!answer.hecho()) mostrarRespuesta(answer);
}

// Terminado fills the bar and, with the cyclic preference, starts the one-second restart. Abortado
// clears the text. Any other state is a stop: red user-stop text when paradaPedida_ is set, white
// mode-stop text otherwise, with the ultimoA copy shown.
void TFormSimulador::terminarReproduccion()
{
    grafico_->FijarBloqueo(false);
    seguirInforme();
    switch (controlador_->estado()) {
    case EstadoSesion::Terminado:
        progreso_->setValue(100);
        fijarTextoEstado({}, Qt::white);
        if (ciclico_) timerCiclico_->start();
        break;
    case EstadoSesion::Abortado: fijarTextoEstado({}, Qt::white); break;
    default:
        fijarTextoEstado(textoDe(paradaPedida_ ? msg::ParadaUsuario : msg::ParadaModo),
                         paradaPedida_ ? QColor(Qt::red) : QColor(Qt::white));
        if (const SeguimientoEstado* follower = controlador_->seguimiento()) mostrarCopiaGuardada(follower->ultimoA());
        break;
    }
    emit estadoCambiado();
}

// paradaPedida_ is set first so terminarReproduccion picks the red user-stop text.
void TFormSimulador::Parar()
{
    paradaPedida_ = true;
    timerCiclico_->stop();
    if (controlador_->estado() != EstadoSesion::Reproduciendo) {
        // A stopped job shows its stop in red; an ended or aborted one has nothing to show.
        if (!estado_->text().isEmpty()) fijarTextoEstado(estado_->text(), Qt::red);
        return;
    }
    controlador_->Parar();
    reproduccion_->stop();
    terminarReproduccion();
}

// A refused abort changes nothing; paradaPedida_ is set only after the controller accepts. The
// slice timer is stopped only when a job was playing.
void TFormSimulador::AbortarSimulacion()
{
    timerCiclico_->stop();
    const bool playing = controlador_->estado() == EstadoSesion::Reproduciendo;
    const Respuesta answer = controlador_->Abortar();
    if (!answer.hecho()) return;
    paradaPedida_ = true;
    if (playing) reproduccion_->stop();
    terminarReproduccion();
}

// Stepping forces the step-by-step mode on through the rules, so the controller also gets the step
// count. A restart is needed unless the job is stopped partway.
void TFormSimulador::Paso()
{
    if (ocupado() || controlador_->estado() == EstadoSesion::Reproduciendo) return;
    if (!modos_.marcada(ModosParada::PasoAPaso)) pulsarModo(ModosParada::PasoAPaso, true);
    mostrarModos();
    paradaPedida_ = false;
    const bool restart = controlador_->estado() != EstadoSesion::Parado || controlador_->progreso() == 0;
    const Respuesta answer = controlador_->Paso(pasos_->value());
    if (!answer.hecho()) {
        mostrarRespuesta(answer);
        return;
    }
    if (restart) ReiniciarTrabajo();
    empezarReproduccion();
}

// Counts the program's lines with the controller's porciento; if the program cannot be read the
// limit stays 1.
void TFormSimulador::ElegirLineaInicio()
{
    if (ocupado() || controlador_->estado() == EstadoSesion::Reproduciendo) return;
    int lines = 1;
    try {
        lines = ContarLineasPrograma(readFile(resolveCaseInsensitive(withExtension(controlador_->proyecto(), ".nc"))),
                                     controlador_->porciento());
    } catch (const std::exception&) {
        // Without its program the rebuild reports what is missing.
    }
    const int line = PedirNumero(std::max(lines, 1), controlador_->primeraLinea());
    if (line < 0) return;    // cancelled
    EmpezarDesdeLinea(line); // a line beyond the program is line 1
}

// Refused while busy or playing; trabajoCargado or proyectoAbierto(false) follow from
// terminarConstruccion.
void TFormSimulador::EmpezarDesdeLinea(int linea)
{
    if (ocupado() || controlador_->estado() == EstadoSesion::Reproduciendo) return;
    enTrabajador([this, linea] { return controlador_->DesdeLinea(linea); },
                 [this](const Respuesta& answer) { terminarConstruccion(answer, false); });
}

// A refusal calls alTerminar(false) at once. Success means the rebuild succeeded and a project is
// still loaded. A primeraLinea of 0 or less rebuilds from the current first line.
void TFormSimulador::RecalcularDesdeLinea(int primeraLinea, std::function<void(bool)> alTerminar)
{
    if (ocupado() || controlador_->estado() == EstadoSesion::Reproduciendo) {
        if (alTerminar) alTerminar(false);
        return;
    }
    enTrabajador(
        [this, primeraLinea] {
            return primeraLinea > 0 ? controlador_->Reconstruir(primeraLinea) : controlador_->Reconstruir();
        },
        [this, alTerminar = std::move(alTerminar)](const Respuesta& answer) {
            terminarConstruccion(answer, false);
            if (alTerminar) alTerminar(answer.hecho() && controlador_->estado() != EstadoSesion::SinProyecto);
        });
}

// A missing language file leaves the current texts; the folders are set again only when a project
// is open.
void TFormSimulador::CambiarIdiomaMotor(const std::string& nombre)
{
    try {
        motor_->CargarTextos(programFolder() / "System" / (nombre + ".str"));
    } catch (const FileError&) {
    }
    const fs::path proyecto = controlador_->proyecto();
    if (!proyecto.empty()) motor_->FijarCarpetas(proyecto.parent_path(), PreferenciaLibrerias(), carpetaSistemaMotor());
}

// Only a failure carrying text shows a notice.
void TFormSimulador::mostrarRespuesta(const Respuesta& respuesta)
{
    // Programming errors are in the error window; a refusal of a window command needs no notice.
    if (respuesta.tipo != Respuesta::Tipo::Fallo || respuesta.texto.empty()) return;
    MostrarAviso(QString::fromStdString(respuesta.texto));
}

void TFormSimulador::MostrarAviso(const QString& texto) { MostrarMensaje(texto, IconoAviso, BotonesAceptar); }

// ---- views ----

void TFormSimulador::crearVista()
{
    // Views are created once; the lathe flag decides which views and which numeric layout are
    // made. liberarVistas allows a new set.
    if (grafico_->creadas() > 0) return;
    const bool torno = motor_->TrabajoTorno();
    grafico_->CrearVistas(torno, controlador_->seguimiento(), portaherramientas_);
    numerico_->FijarTorno(torno);
    emit vistasCambiadas();
}

// Order: all engine tools off, listeners told, then the views freed.
void TFormSimulador::liberarVistas()
{
    if (grafico_->creadas() == 0) return;
    herramientasFuera(true);
    emit vistasLiberadas();
    grafico_->LiberarVistas();
}

// ---- stop modes and speed ----

void TFormSimulador::pulsarModo(int casilla, bool marcada)
{
    for (const ModosParada::Orden& order : modos_.Pulsar(casilla, marcada)) {
        if (order.modo == ModosParada::Ninguno)
            controlador_->InvertirModoNinguno();
        else
            controlador_->FijarModoParada(order.modo, order.activo);
        if (order.modo == ModosParada::PasoAPaso && order.activo) controlador_->FijarPasos(pasos_->value());
    }
    mostrarModos();
}

void TFormSimulador::mostrarModos()
{
    // Signals are blocked while the boxes take the state of modos_, so this sync sends nothing to
    // the controller.
    for (int i = 0; i < 6; ++i) {
        const QSignalBlocker quiet(casillas_[i]);
        casillas_[i]->setChecked(modos_.marcada(i));
        casillas_[i]->setEnabled(modos_.habilitada(i));
    }
    pasos_->setEnabled(modos_.pasosHabilitados());
}

void TFormSimulador::fijarVelocidad(int velocidad) { controlador_->FijarVelocidad(velocidad); }

// ---- following the play-back ----

void TFormSimulador::seguirInforme()
{
    // Ignored while a worker runs, since the order may be using the controller.
    if (ocupado()) return;
    const SeguimientoEstado* follower = controlador_->seguimiento();
    if (!follower) return;
    mostrarEstado(follower->estado());
    fijar(paneles_["PanelCycle"], QString::fromStdString(follower->tiempoCiclo()));
    fijar(paneles_["PanelError"], QString::number(follower->errores()));
    const int progress = follower->progresoTrabajo();
    if (progreso_->value() != progress) progreso_->setValue(progress);
    // A line is moved to only when the follower names one.
    if (follower->lineaMostrada() > 0) mostrarLinea(follower->lineaMostrada());
    grafico_->PuntosNuevos();
}

// The saved status copy the alternation points at, and the program line of `ultimo` (a stream record
// or program line counted from the first line played) when it names one.
void TFormSimulador::mostrarCopiaGuardada(int ultimo)
{
    mostrarEstado(controlador_->seguimiento()->copiaAlternada());
    if (ultimo >= 1 && ultimo <= 999999) mostrarLinea(controlador_->primeraLinea() + ultimo - 1);
}

// An empty regEstado blanks every value and unit label.
void TFormSimulador::mostrarEstado(const regEstado& estado)
{
    const auto set = [this](const char* name, const std::string& text) {
        fijar(paneles_[name], QString::fromStdString(text));
    };
    set("PanelBloque", estado.Bloque);
    set("PanelX", estado.X);
    set("PanelY", estado.Y);
    set("PanelZ", estado.Z);
    set("LabelXAutoV", estado.X);
    set("LabelYAutoV", estado.Y);
    set("LabelZAutoV", estado.Z);
    set("LabelHomeXAutoV", estado.XOrigen);
    set("LabelHomeYAutoV", estado.YOrigen);
    set("LabelHomeZAutoV", estado.ZOrigen);
    set("PanelF", estado.Avance);
    set("LabelFUnidad", estado.UnidadAvance);
    set("PanelS", estado.Velocidad);
    set("LabelSUnidad", estado.UnidadVelocidad);
    set("PanelT", estado.Herramienta);
    set("PanelM1", estado.MOtra);
    set("PanelM2", estado.MCabezal);
    set("PanelM3", estado.MRefrigerante);
    set("PanelCmd", estado.Movimiento);
}

// An unchanged line returns at once; callers reset lineaMostrada_ to -1 to force a redraw. A row
// outside the panel updates the number but moves no bar.
void TFormSimulador::mostrarLinea(int lineaPrograma)
{
    if (lineaPrograma == lineaMostrada_) return;
    lineaMostrada_ = lineaPrograma;
    fijar(paneles_["PanelLineNo"], QString::number(lineaPrograma));
    const int row = textoPrograma_.Fila(lineaPrograma);
    if (row < 0 || row >= programa_->blockCount()) return;
    // The current line is the third one shown, framed by the two bars.
    const QTextBlock block = programa_->document()->findBlockByNumber(row);
    programa_->setTextCursor(QTextCursor(block));
    // Scrolling to row - 2 makes the line the third one shown: row 10 puts rows 8, 9 and 10 on
    // top.
    programa_->verticalScrollBar()->setValue(std::max(0, row - 2));
    const QRectF rect = static_cast<PanelPrograma*>(programa_)->Geometria(block);
    const int width = programa_->viewport()->width();
    // The top bar sits one pixel above the line and the bottom bar on its lower edge, each 2
    // pixels high across the viewport.
    marcas_[0]->setGeometry(0, static_cast<int>(rect.top()) - 1, width, 2);
    marcas_[1]->setGeometry(0, static_cast<int>(rect.bottom()), width, 2);
    for (QFrame* bar : marcas_) bar->show();
}

// With no program file, or one that cannot be read, the panel stays empty and textoPrograma_ stays
// default. The rows are built from porciento and the first line played.
void TFormSimulador::mostrarPrograma()
{
    programa_->clear();
    textoPrograma_ = {};
    const fs::path program = ficheroPrograma();
    if (program.empty()) return;
    std::string text;
    try {
        text = readFile(program);
    } catch (const std::exception&) {
        return; // no program to show
    }
    textoPrograma_ = TextoPanelPrograma(text, controlador_->porciento(), controlador_->primeraLinea());
    QStringList lines;
    for (const std::string& line : textoPrograma_.filas()) lines << QString::fromStdString(line);
    programa_->setPlainText(lines.join('\n'));
    programa_->verticalScrollBar()->setValue(0);
    for (QFrame* bar : marcas_) bar->hide();
}

// Back to the empty state: zero time, errors, line, progress bars and status text.
void TFormSimulador::vaciarPaneles()
{
    mostrarEstado({});
    fijar(paneles_["PanelCycle"], "000:00:00");
    fijar(paneles_["PanelError"], "0");
    fijar(paneles_["PanelLineNo"], "0");
    lineaMostrada_ = -1;
    progreso_->setValue(0);
    segundoProgreso_->setValue(0);
    fijarTextoEstado({}, Qt::white);
}

// A red background gets white text; any other colour gets black.
void TFormSimulador::fijarTextoEstado(const QString& texto, const QColor& color)
{
    estado_->setText(texto);
    QPalette palette = estado_->palette();
    palette.setColor(QPalette::Window, color);
    palette.setColor(QPalette::WindowText, color == QColor(Qt::red) ? QColor(Qt::white) : QColor(Qt::black));
    estado_->setPalette(palette);
}

// A new error list replaces the open window. Picking a line loads the program when the panel is
// empty and forces the line to redraw.
void TFormSimulador::mostrarErrores(const QString& titulo, const QStringList& lineas)
{
    delete errores_;
    errores_ = new TFormError(titulo, lineas, this);
    connect(errores_, &TFormError::lineaElegida, this, [this](int line) {
        if (programa_->document()->isEmpty()) mostrarPrograma();
        lineaMostrada_ = -1;
        mostrarLinea(line);
    });
    connect(errores_, &TFormError::editarLinea, this, &TFormSimulador::editarLinea);
    errores_->show();
}

} // namespace talvora
