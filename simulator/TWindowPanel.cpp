/*
 * The widget hosts one engine view. Crear asks the engine for a view bound to this widget's
 * pointer, and every later operation does nothing while vista_ is -1. A CapaTrayectorias layer
 * covers the whole widget, and its mouse events are filtered here into rotation, rubber-band zoom,
 * panning, wheel zoom and clicks on path points, each forwarded to the engine. After each change
 * the orientation and zoom are read back from the engine and cached in psi_/fita_ and zoom_, while
 * HistorialZoom keeps earlier zooms for Alejar and ZoomInicial. Repintar rebuilds the path overlay
 * when angle, zoom or size changed since it was drawn, and otherwise only adds the follower's new
 * points.
 */
#include "TWindowPanel.h"

#include "CapaTrayectorias.h"
#include "TextosSimulador.h"

#include "common/Errors.h"
#include "common/Texts.h"
#include "pipeline/GestosVista.h"
#include "pipeline/SeguimientoEstado.h"
#include "pipeline/TNSEE_PDR.h"
#include "widgets/TFormMsg.h"

#include <QCursor>
#include <QMouseEvent>
#include <QRubberBand>
#include <QToolTip>
#include <QWheelEvent>

#include <cmath>

namespace talvora {

namespace {
constexpr double kCambioMinimo = 0.001; // degrees: smaller changes of an angle are none
constexpr double kPasoRueda = 1.25;     // zoom of one notch of the wheel

// The test is inclusive: cambia(10, 10.002) is true, while a difference of 0.0005 counts as no
// change.
bool cambia(double antes, double despues) { return std::abs(antes - despues) >= kCambioMinimo; }

// Normalised angles, kept only when one of them changed enough; true when they were kept.
bool asignarAngulos(double& psi, double& fita, double nuevoPsi, double nuevaFita)
{
    nuevoPsi = NormalizarAngulo(nuevoPsi);
    nuevaFita = NormalizarAngulo(nuevaFita);
    // Both angles are replaced together when either one moved enough, so a tiny drift in the other
    // angle is taken along with it.
    if (!cambia(psi, nuevoPsi) && !cambia(fita, nuevaFita)) return false;
    psi = nuevoPsi;
    fita = nuevaFita;
    return true;
}

QRect rectanguloEntre(const QPoint& a, const QPoint& b)
{
    // The corners may come in any order: a=(50,40) and b=(10,70) give QRect(10,40,40,30).
    return QRect(std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::abs(b.x() - a.x()), std::abs(b.y() - a.y()));
}
} // namespace

TWindowPanel::TWindowPanel(TNSEE_PDR& motor, int indice, QWidget* parent)
    : QWidget(parent), motor_(motor), indice_(indice)
{
    setObjectName(QString("WindowPanel%1").arg(indice));
    setFocusPolicy(Qt::ClickFocus);
    setMinimumSize(20, 20);
    // The overlay layer's events go to eventFilter below. The rubber band is a child of the layer,
    // so it is drawn over the overlay.
    capa_ = new CapaTrayectorias(this);
    capa_->installEventFilter(this);
    banda_ = new QRubberBand(QRubberBand::Rectangle, capa_);
}

TWindowPanel::~TWindowPanel() { Destruir(); }

void TWindowPanel::Crear(const std::optional<AjustesVista>& ajustes, bool primera, bool torno,
                         std::vector<CajaEscena> cajas)
{
    // Any earlier engine view is released first, so calling Crear again replaces the view.
    Destruir();
    torno_ = torno;
    cajas_ = std::move(cajas);
    // Without stored settings, the defaults of AjustesVista are used.
    const AjustesVista a = ajustes.value_or(AjustesVista{});
    psi3D_ = a.psi3D;
    fita3D_ = a.fita3D;
    psi_ = a.psi;
    fita_ = a.fita;
    trayecR_ = a.trayecR;
    trayecT_ = a.trayecT;
    transparente_ = seccion_ = false;
    // The stored orientation is given to the engine before CrearVista, with -1 as the view
    // argument.
    motor_.FijarOrientacion(-1, static_cast<float>(psi_), static_cast<float>(fita_));
    motor_.ReiniciarVista(-1);
    vista_ = motor_.CrearVista(reinterpret_cast<std::intptr_t>(static_cast<QWidget*>(this)), primera);
    // If the engine refuses the view, vista_ stays negative and the panel ignores every later
    // request.
    if (vista_ < 0) return;
    motor_.FijarZoom(vista_, a.zoomA, a.zoomB);
    motor_.Transparente(vista_, false);
    motor_.TrayectoriaMostrada(vista_, trayecR_ || trayecT_);
    capa_->raise();
    // Order matters: the engine view is sized first, then the angles and zoom it actually uses are
    // read back, and the overlay is drawn for them.
    ajustarVista();
    leerAngulos();
    leerZoom();
    redibujarTrayectorias();
}

void TWindowPanel::Destruir()
{
    // This also releases a mouse grab left by an unfinished zoom window.
    terminarZoomVentana();
    arrastre_ = Arrastre::Ninguno;
    (void)historial_.Inicial();
    // historial_.Inicial() is called only for its effect on the history; its result is discarded.
    if (vista_ < 0) return;
    motor_.DestruirVista(vista_);
    vista_ = -1;
}

AjustesVista TWindowPanel::Ajustes()
{
    leerAngulos();
    AjustesVista a;
    a.psi3D = psi3D_;
    a.fita3D = fita3D_;
    a.psi = psi_;
    a.fita = fita_;
    if (vista_ >= 0)
        if (auto zoom = motor_.Zoom(vista_)) std::tie(a.zoomA, a.zoomB) = *zoom;
    a.trayecR = trayecR_;
    a.trayecT = trayecT_;
    return a;
}

// ---- orientation ----

void TWindowPanel::fijarAngulos(double psi, double fita)
{
    if (asignarAngulos(psi_, fita_, psi, fita)) emit OnPsiChange();
}

void TWindowPanel::fijarAngulos3D(double psi, double fita)
{
    if (asignarAngulos(psi3D_, fita3D_, psi, fita)) emit OnPsi3DChange();
}

void TWindowPanel::leerAngulos()
{
    if (vista_ < 0) return;
    // If the engine gives no orientation, the cached angles stay as they are.
    if (auto angulos = motor_.Orientacion(vista_)) fijarAngulos(angulos->first, angulos->second);
}

void TWindowPanel::aplicarAngulos(double psi, double fita)
{
    motor_.FijarOrientacion(vista_, static_cast<float>(psi), static_cast<float>(fita));
    fijarAngulos(psi, fita);
    motor_.HacerActual(vista_);
    // Repintar sees the angles differ from the drawn ones and rebuilds the overlay.
    Repintar();
}

bool TWindowPanel::MuestraPlano(Plano plano) const { return EnPlano(plano, psi_, fita_, psi3D_, fita3D_, torno_); }

void TWindowPanel::FijarPlano(Plano plano)
{
    if (vista_ < 0) return;
    leerAngulos();
    if (plano == Plano::Libre) {
        // Libre restores the orientation saved in psi3D_/fita3D_.
        aplicarAngulos(psi3D_, fita3D_);
        return;
    }
    // The free orientation is kept to come back to.
    if (MuestraPlano(Plano::Libre)) fijarAngulos3D(psi_, fita_);
    const auto [psi, fita] = AngulosPlano(plano, torno_);
    aplicarAngulos(psi, fita);
}

// ---- zoom ----

void TWindowPanel::Acercar()
{
    const RectanguloZoom r = RectanguloCentral(width(), height());
    ZoomARectangulo(QRect(r.izquierda, r.arriba, r.ancho, r.alto));
}

void TWindowPanel::ZoomARectangulo(const QRect& rectangulo) { zoomARectangulo(rectangulo, true); }

void TWindowPanel::zoomARectangulo(const QRect& rectangulo, bool guardar)
{
    if (vista_ < 0) return;
    try {
        // Passing guardar records the current zoom so Alejar can return to it. Panning passes
        // false so each drag step adds nothing, since the middle-button press already saved one
        // entry. If saving throws, the error is shown and no zoom is applied.
        if (guardar) historial_.AntesDeAcercar(motor_.GuardarZoom(vista_));
    } catch (const NumberedError& error) {
        MostrarExcepcion(error);
        return;
    }
    motor_.ZoomARectangulo(vista_, rectangulo.left(), rectangulo.top(), rectangulo.width(), rectangulo.height());
    leerZoom();
    Repintar();
}

void TWindowPanel::Alejar()
{
    if (vista_ < 0) return;
    try {
        // When the history holds the zoom from before the last zoom-in, that zoom is restored;
        // otherwise the engine zooms out by its own step.
        if (auto anterior = historial_.Alejar(motor_.GuardarZoom(vista_)))
            motor_.RestaurarZoom(vista_, *anterior);
        else
            motor_.AlejarZoom(vista_);
    } catch (const NumberedError& error) {
        MostrarExcepcion(error);
        return;
    }
    leerZoom();
    Repintar();
}

void TWindowPanel::ZoomInicial()
{
    if (vista_ < 0) return;
    // When the history has no initial zoom, the engine is left as is, but the zoom is still reread
    // and the view repainted.
    if (auto inicial = historial_.Inicial()) motor_.RestaurarZoom(vista_, *inicial);
    leerZoom();
    Repintar();
}

void TWindowPanel::ZoomVentana()
{
    if (vista_ < 0) return;
    zoomVentana_ = true;
    capa_->setCursor(Qt::CrossCursor);
    // Grabbing the mouse sends the next press to the layer, and the flag lets a plain left press
    // start the band.
    capa_->grabMouse();
}

void TWindowPanel::terminarZoomVentana()
{
    if (!zoomVentana_) return;
    zoomVentana_ = false;
    capa_->unsetCursor();
    capa_->releaseMouse();
}

void TWindowPanel::ReleerZoom()
{
    leerZoom();
    Repintar();
}

void TWindowPanel::leerZoom()
{
    if (vista_ < 0) return;
    // If the engine's zoom cannot be read, the cache falls back to a default ZoomVista.
    zoom_ = LeerZoomVista(motor_.GuardarZoom(vista_)).value_or(ZoomVista{});
}

// ---- overlays ----

void TWindowPanel::MostrarTrayectoria(bool real, bool mostrar)
{
    (real ? trayecR_ : trayecT_) = mostrar;
    // The engine is told to show a trajectory while either overlay is on.
    if (vista_ >= 0) motor_.TrayectoriaMostrada(vista_, trayecR_ || trayecT_);
    redibujarTrayectorias();
}

void TWindowPanel::FijarSeguimiento(const SeguimientoEstado* seguimiento)
{
    // The follower is not owned here; while it is null, dibujarPuntos draws nothing.
    seguimiento_ = seguimiento;
    redibujarTrayectorias();
}

void TWindowPanel::FijarColores(const QColor& teorica, const QColor& real)
{
    // New colours apply to what is drawn from now on.
    colorT_ = teorica;
    colorR_ = real;
}

void TWindowPanel::PuntosNuevos() { dibujarPuntos(); }

void TWindowPanel::redibujarTrayectorias()
{
    psiDibujado_ = psi_;
    fitaDibujado_ = fita_;
    zoomDibujado_ = zoom_;
    tamanoDibujado_ = size();
    // The drawn-for values are recorded before the projection is rebuilt, so the next Repintar
    // compares against them.
    capa_->Reiniciar(ProyeccionTrayectoria(cajas_, psi_, fita_, width(), height(), torno_, zoom_));
    dibujarPuntos();
}

void TWindowPanel::dibujarPuntos()
{
    if (!seguimiento_) return;
    const auto& teoricos = seguimiento_->puntosTeoricos();
    const auto& reales = seguimiento_->puntosReales();
    // Index 0 is the theoretical path and 1 the real one. When Retrocedio reports true for either,
    // given the follower's current count, the whole overlay is rebuilt instead of extended.
    if (capa_->Retrocedio(0, teoricos.size()) || capa_->Retrocedio(1, reales.size())) {
        redibujarTrayectorias();
        return;
    }
    // Points of a hidden overlay are not drawn; showing it later goes through MostrarTrayectoria,
    // which rebuilds the overlay.
    if (trayecT_) capa_->Dibujar(0, teoricos, colorT_);
    if (trayecR_) capa_->Dibujar(1, reales, colorR_);
}

// ---- engine flags and painting ----

void TWindowPanel::FijarTransparente(bool activo)
{
    transparente_ = activo;
    if (vista_ < 0) return;
    motor_.Transparente(vista_, activo);
    Repintar();
}

void TWindowPanel::FijarSeccion(bool activa)
{
    seccion_ = activa;
    if (vista_ < 0) return;
    motor_.Seccion(vista_, activa);
    Repintar();
}

void TWindowPanel::Repintar()
{
    if (vista_ < 0) return;
    motor_.PintarVista(vista_);
    // Angles count as changed only from kCambioMinimo up, while zoom, pan and size must match
    // exactly. The initial 1e9 drawn angles force a rebuild on the first paint.
    if (cambia(psiDibujado_, psi_) || cambia(fitaDibujado_, fita_) || zoomDibujado_.zoom != zoom_.zoom ||
        zoomDibujado_.panX != zoom_.panX || zoomDibujado_.panY != zoom_.panY || tamanoDibujado_ != size())
        redibujarTrayectorias();
    else
        dibujarPuntos();
}

void TWindowPanel::ajustarVista()
{
    // The layer always covers the whole widget, and the engine view is sized the same.
    capa_->setGeometry(rect());
    if (vista_ >= 0) motor_.RedimensionarVista(vista_, 0, 0, width(), height());
}

void TWindowPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    ajustarVista();
    if (vista_ >= 0) Repintar();
}

// ---- mouse ----

bool TWindowPanel::eventFilter(QObject* objeto, QEvent* evento)
{
    // Mouse and wheel events of the layer are handled here and consumed; everything else passes
    // on.
    if (objeto != capa_) return false;
    switch (evento->type()) {
    case QEvent::MouseButtonPress: pulsar(static_cast<QMouseEvent*>(evento)); return true;
    case QEvent::MouseMove: mover(static_cast<QMouseEvent*>(evento)); return true;
    case QEvent::MouseButtonRelease: soltar(static_cast<QMouseEvent*>(evento)); return true;
    case QEvent::Wheel: rueda(static_cast<QWheelEvent*>(evento)); return true;
    default: return false;
    }
}

void TWindowPanel::pulsar(QMouseEvent* evento)
{
    // A press while locked or without a view starts no drag, so later moves and the release find
    // Ninguno.
    if (bloqueada_ || vista_ < 0) return;
    const QPoint punto = evento->position().toPoint();
    emit OnEnter(indice_);
    motor_.HacerActual(vista_);
    motor_.RatonPulsado(reinterpret_cast<std::intptr_t>(static_cast<QWidget*>(this)), punto.x(), punto.y());
    setFocus(Qt::MouseFocusReason);
    desde_ = pulsado_ = punto;
    if (evento->button() == Qt::LeftButton) {
        // Ctrl with left, or any left press in zoom-window mode, starts a band. Shift with left
        // starts no drag, and only the engine sees the press. A plain left press starts a rotation
        // that counts as a turn only after its first step.
        if ((evento->modifiers() & Qt::ControlModifier) || zoomVentana_) {
            arrastre_ = Arrastre::Banda;
            banda_->setGeometry(QRect(punto, QSize()));
            banda_->show();
        } else if (!(evento->modifiers() & Qt::ShiftModifier)) {
            arrastre_ = Arrastre::Rotacion;
            giro_ = false;
        }
    } else if (evento->button() == Qt::MiddleButton) {
        try {
            // One zoom is saved at the start of the pan, so Alejar undoes the whole drag at once.
            historial_.AntesDeAcercar(motor_.GuardarZoom(vista_));
        } catch (const NumberedError& error) {
            MostrarExcepcion(error);
            return;
        }
        arrastre_ = Arrastre::Desplazamiento;
    }
}

void TWindowPanel::mover(QMouseEvent* evento)
{
    QPoint punto = evento->position().toPoint();
    // The pointer is clamped before the lock check, so it is held inside the view even while
    // locked.
    if (zoomVentana_ && !rect().contains(punto)) {
        // The zoom window keeps the pointer inside the view.
        punto.setX(std::clamp(punto.x(), 0, width() - 1));
        punto.setY(std::clamp(punto.y(), 0, height() - 1));
        QCursor::setPos(mapToGlobal(punto));
    }
    if (bloqueada_ || vista_ < 0) return;
    switch (arrastre_) {
    case Arrastre::Ninguno:
        // With no drag, hovering over a path point shows its program line number in a tooltip.
        if (auto linea = capa_->LineaEn(punto))
            QToolTip::showText(
                evento->globalPosition().toPoint(),
                QString::fromStdString(Mensaje(simulador::texto::LineaTrayectoria, {std::to_string(*linea)})), this);
        else
            QToolTip::hideText();
        break;
    case Arrastre::Rotacion:
        // Qt already folds the moves queued meanwhile into this one.
        if (auto paso = PasoRotacion(desde_.x(), desde_.y(), punto.x(), punto.y())) {
            motor_.Rotar(vista_, paso->first, paso->second);
            desde_ = punto;
            giro_ = true;
            leerAngulos();
            Repintar();
        }
        break;
    case Arrastre::Banda: banda_->setGeometry(rectanguloEntre(desde_, punto)); break;
    case Arrastre::Desplazamiento: {
        const QPoint delta = punto - desde_;
        if (delta.isNull()) break;
        desde_ = punto;
        // A drag of 10 pixels right and 5 down gives QRect(-10,-5,width,height): a rectangle of
        // the same size, shifted against the drag.
        zoomARectangulo(QRect(-delta.x(), -delta.y(), width(), height()), false);
        break;
    }
    }
}

void TWindowPanel::soltar(QMouseEvent* evento)
{
    const QPoint punto = evento->position().toPoint();
    const Arrastre arrastre = arrastre_;
    // The drag is cleared before the view check, so a release always ends it.
    arrastre_ = Arrastre::Ninguno;
    if (vista_ < 0) return;
    if (arrastre == Arrastre::Rotacion) {
        // After a real turn, the final orientation is read back, set again, and kept as the free
        // orientation. A press and release without a turn is a click that picks the path point
        // under the pointer.
        if (giro_) {
            leerAngulos();
            motor_.FijarOrientacion(vista_, static_cast<float>(psi_), static_cast<float>(fita_));
            fijarAngulos3D(psi_, fita_);
            Repintar();
        } else if (auto linea = capa_->LineaEn(punto)) {
            emit lineaElegida(*linea);
        }
    } else if (arrastre == Arrastre::Banda) {
        banda_->hide();
        const QRect rectangulo = rectanguloEntre(desde_, punto);
        terminarZoomVentana();
        // Zoom-window mode ends whatever the band's size; the zoom happens only if BandaZoomValida
        // accepts the drag, and goes through ZoomARectangulo so it is recorded in the history.
        if (BandaZoomValida(punto.x() - desde_.x(), punto.y() - desde_.y())) ZoomARectangulo(rectangulo);
    }
}

void TWindowPanel::rueda(QWheelEvent* evento)
{
    if (bloqueada_ || vista_ < 0) return;
    // One wheel notch is 120 units, and high-resolution wheels give fractions. A purely horizontal
    // scroll gives 0 and is ignored. The factor is 1.25 to the power of the steps: one notch gives
    // 1.25, two give 1.5625, and one notch back gives 0.8.
    const double pasos = evento->angleDelta().y() / 120.0;
    if (pasos == 0) return;
    const QPoint punto = evento->position().toPoint();
    const RectanguloZoom r = RectanguloRueda(width(), height(), punto.x(), punto.y(), std::pow(kPasoRueda, pasos));
    ZoomARectangulo(QRect(r.izquierda, r.arriba, r.ancho, r.alto));
}

} // namespace talvora
