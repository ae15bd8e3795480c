#pragma once

#include "DibujoHerramienta.h"

#include <QImage>
#include <QWidget>

namespace talvora {

// The tool drawing control: shows a lathe or milling tool set to scale and holds the tool line it
// reads and writes. 301 by 301 pixels when created.
class TTorno : public QWidget {
    Q_OBJECT
public:
    explicit TTorno(QWidget* parent = nullptr);

    JuegoHerramienta& juego() { return juego_; }
    const JuegoHerramienta& juego() const { return juego_; }
    const VistaHerramienta& vista() const { return vista_; }

    // Reads a tool line; returns the keys whose value was not a number.
    std::vector<std::string> LeerLinea(const std::string& linea);
    std::string EscribirLinea(const std::string& nombre) { return juego_.EscribirLinea(nombre); }
    // Chooses the window of tool units so that the whole tool set fits, then repaints.
    void AjustarVista();
    // The same for a zoom mode: 0 the cutting part alone, 1 with the shank, 2 the whole tool.
    void AjustarVista(int zoom);

    const QPen& Pen() const { return estilo_.marco; }
    const QBrush& Brush() const { return estilo_.fondo; }
    void setPen(const QPen& pen);
    void setBrush(const QBrush& brush);
    double MinX() const { return vista_.MinX(); }
    double MaxX() const { return vista_.MaxX(); }
    double MinY() const { return vista_.MinY(); }
    double MaxY() const { return vista_.MaxY(); }
    // A value leaving a range of 0.05 or less is refused and the drawing stays as it was.
    void setMinX(double valor);
    void setMaxX(double valor);
    void setMinY(double valor);
    void setMaxY(double valor);
    int Cuadrante() const { return juego_.Cuadrante; }
    void setCuadrante(int cuadrante);
    TTipo Tipo() const { return juego_.Tipo; }
    void setTipo(TTipo tipo);
    bool ViewEje() const { return estilo_.ejes; }
    void setViewEje(bool ver);
    bool Active() const { return active_; }
    void setActive(bool activo);

    // The drawing as the control shows it, at any size (reports).
    QImage Imagen(QSize tamano) const;

signals:
    // A value of the tool set changed.
    void Cambio();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void repintar();

    JuegoHerramienta juego_;
    VistaHerramienta vista_;
    EstiloDibujo estilo_;
    bool active_ = true;
};

} // namespace talvora
