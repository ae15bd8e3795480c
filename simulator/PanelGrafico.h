#pragma once

#include <QColor>
#include <QWidget>

#include <array>
#include <vector>

namespace talvora {

class SeguimientoEstado;
class TNSEE_PDR;
class TVista;
class TWindowPanel;

// The graphic area: the job's views (four for a mill, two for a lathe), one to four of them shown side
// by side, one of them active. Their settings are read from TLV.ini when they are made and written
// back when they are freed.
class PanelGrafico : public QWidget {
    Q_OBJECT
public:
    PanelGrafico(TNSEE_PDR& motor, QWidget* parent);

    void CrearVistas(bool torno, const SeguimientoEstado* seguimiento, bool portaherramientas);
    void LiberarVistas();

    int creadas() const { return creadas_; }
    int mostradas() const { return mostradas_; }
    bool torno() const { return torno_; }
    // Shows views 1..n of those made.
    void MostrarVistas(int n);
    int indiceActivo() const { return activa_; }
    // The active view's surface; nullptr without views.
    TWindowPanel* activa() const;
    // View `indice` (1-based) of those made; nullptr beyond them.
    TWindowPanel* panel(int indice) const;
    TVista* marco(int indice) const;
    std::vector<TWindowPanel*> visibles() const;
    void FijarActiva(int indice);

    void PuntosNuevos();
    void FijarColores(const QColor& teorica, const QColor& real);
    // While the job runs the views ignore the mouse.
    void FijarBloqueo(bool bloqueo);
    void Repintar();

signals:
    void vistaActivaCambiada();
    void lineaElegida(int linea);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void disponer();

    TNSEE_PDR& motor_;
    std::array<TVista*, 4> vistas_{};
    int creadas_ = 0;
    int mostradas_ = 1;
    int activa_ = 1;
    bool torno_ = false;
};

} // namespace talvora
