#pragma once

#include "pipeline/AjustesVista.h"
#include "pipeline/HistorialZoom.h"
#include "pipeline/OrientacionVista.h"
#include "pipeline/ProyeccionTrayectoria.h"

#include <QColor>
#include <QPoint>
#include <QWidget>

#include <cstdint>
#include <optional>
#include <vector>

class QRubberBand;

namespace talvora {

class CapaTrayectorias;
class SeguimientoEstado;
class TNSEE_PDR;

// The drawing surface of one engine view: the engine draws the scene into it, the mouse turns and
// zooms it, and the path overlays lie over the picture.
class TWindowPanel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(double Psi READ Psi)
    Q_PROPERTY(double Fita READ Fita)
    Q_PROPERTY(double Psi3D READ Psi3D)
    Q_PROPERTY(double Fita3D READ Fita3D)
    Q_PROPERTY(bool TrayecR READ TrayecR)
    Q_PROPERTY(bool TrayecT READ TrayecT)
    Q_PROPERTY(bool Locked READ Locked WRITE setLocked)
public:
    // View `indice` (1-based) of the graphic area.
    TWindowPanel(TNSEE_PDR& motor, int indice, QWidget* parent);
    ~TWindowPanel() override;

    int indice() const { return indice_; }
    std::intptr_t vista() const { return vista_; }

    // Makes the engine's view with the stored settings (or the defaults); `cajas` frame the overlays.
    void Crear(const std::optional<AjustesVista>& ajustes, bool primera, bool torno, std::vector<CajaEscena> cajas);
    void Destruir();
    // What the view keeps for the next run, read back from the engine.
    AjustesVista Ajustes();

    double Psi() const { return psi_; }
    double Fita() const { return fita_; }
    double Psi3D() const { return psi3D_; }
    double Fita3D() const { return fita3D_; }
    bool TrayecR() const { return trayecR_; }
    bool TrayecT() const { return trayecT_; }
    // While the job runs the mouse is ignored.
    bool Locked() const { return bloqueada_; }
    void setLocked(bool bloqueada) { bloqueada_ = bloqueada; }

    // Orientation planes; Libre goes back to the last free orientation.
    void FijarPlano(Plano plano);
    bool MuestraPlano(Plano plano) const;

    void Acercar();
    void Alejar();
    void ZoomInicial();
    // The next rubber band zooms without Ctrl; the pointer stays in the view until then.
    void ZoomVentana();
    bool zoomVentana() const { return zoomVentana_; }
    void ZoomARectangulo(const QRect& rectangulo);
    // The engine changed the zoom by itself.
    void ReleerZoom();

    // Path overlays: real (TrayecR) or theoretical (TrayecT), drawn from the follower's points.
    void MostrarTrayectoria(bool real, bool mostrar);
    void FijarSeguimiento(const SeguimientoEstado* seguimiento);
    void FijarColores(const QColor& teorica, const QColor& real);
    // Draws the points that arrived since the last call.
    void PuntosNuevos();
    const CapaTrayectorias* capa() const { return capa_; }

    void FijarTransparente(bool activo);
    bool transparente() const { return transparente_; }
    void FijarSeccion(bool activa);
    bool seccion() const { return seccion_; }

    void Repintar();

signals:
    void OnPsiChange();
    void OnPsi3DChange();
    // A press made this view the active one.
    void OnEnter(int indice);
    // A click on a point of a path overlay.
    void lineaElegida(int linea);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    enum class Arrastre { Ninguno, Rotacion, Banda, Desplazamiento };

    void pulsar(QMouseEvent* evento);
    void mover(QMouseEvent* evento);
    void soltar(QMouseEvent* evento);
    void rueda(QWheelEvent* evento);
    void terminarZoomVentana();

    void fijarAngulos(double psi, double fita);
    void fijarAngulos3D(double psi, double fita);
    void leerAngulos();
    void aplicarAngulos(double psi, double fita);
    void zoomARectangulo(const QRect& rectangulo, bool guardar);
    void leerZoom();
    void ajustarVista();
    void redibujarTrayectorias();
    void dibujarPuntos();

    TNSEE_PDR& motor_;
    const int indice_;
    std::intptr_t vista_ = -1;
    bool torno_ = false;
    double psi_ = -60, fita_ = 60, psi3D_ = -60, fita3D_ = 60;
    bool trayecR_ = false, trayecT_ = false;
    bool transparente_ = false, seccion_ = false;
    bool bloqueada_ = false;
    bool zoomVentana_ = false;

    HistorialZoom historial_;
    ZoomVista zoom_;
    std::vector<CajaEscena> cajas_;

    Arrastre arrastre_ = Arrastre::Ninguno;
    QPoint desde_;
    QPoint pulsado_;
    bool giro_ = false;
    QRubberBand* banda_;

    CapaTrayectorias* capa_;
    const SeguimientoEstado* seguimiento_ = nullptr;
    QColor colorT_, colorR_;
    // What the overlay was drawn for; a change redraws it.
    double psiDibujado_ = 1e9, fitaDibujado_ = 1e9;
    ZoomVista zoomDibujado_;
    QSize tamanoDibujado_;
};

} // namespace talvora
