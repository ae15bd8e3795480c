#pragma once

#include "ProyeccionPseudo3D.h"

#include <QColor>
#include <QImage>
#include <QWidget>

#include <array>
#include <vector>

class QPainter;

namespace talvora::gestor {

// The machine's working volume. The lathe pictures keep the lathe's Z in the X slots and the lathe's X in
// the Z slots (EspacioTorno), so that the lathe's axis runs where the mill's X runs.
struct TEspacio {
    double MinX = 0, MinY = 0, MinZ = 0, MaxX = 100, MaxY = 100, MaxZ = 100;
    QColor ColorEspacio = QColor(0x80, 0x80, 0x80);
    QColor ColorLineas = Qt::red;
    bool EspacioSolido = false; // fill the faces the viewer sees
    bool operator==(const TEspacio&) const = default;
    Punto3D minimo() const { return {MinX, MinY, MinZ}; }
    Punto3D maximo() const { return {MaxX, MaxY, MaxZ}; }
};
// A lathe's volume from its limits in the lathe's axes.
TEspacio EspacioTorno(double minZ, double minY, double minX, double maxZ, double maxY, double maxX);

// The pictures of the machine and of the stock: a pseudo-3D drawing fitted to the control, painted on
// the widget and, the same way, into images. A property that changes to another value repaints.
class DibujoPseudo3D : public QWidget {
    Q_OBJECT
public:
    TPerspectiva PersPective() const { return perspectiva_; }
    void setPersPective(TPerspectiva perspectiva) { Cambiar(perspectiva_, perspectiva); }
    const TEspacio& Espacio() const { return espacio_; }
    void setEspacio(const TEspacio& espacio) { Cambiar(espacio_, espacio); }
    bool VerVectorUnitario() const { return verVector_; }
    void setVerVectorUnitario(bool ver) { Cambiar(verVector_, ver); }
    QColor ColorVector() const { return colorVector_; }
    void setColorVector(const QColor& color) { Cambiar(colorVector_, color); }
    QColor ColorFlechas() const { return colorFlechas_; }
    void setColorFlechas(const QColor& color) { Cambiar(colorFlechas_, color); }

    // The picture at `tamano`, as the control paints it at that size.
    QImage Imagen(const QSize& tamano) const;
    // Where a machine point lands in the picture at `tamano`.
    PuntoPantalla Pantalla(const Punto3D& punto, const QSize& tamano) const;

protected:
    // `ejes` names the mill's X, Y and Z in the picture; the unit arrows are `largoVector` units long.
    DibujoPseudo3D(std::array<const char*, 3> ejes, double largoVector, QWidget* parent);

    void paintEvent(QPaintEvent* evento) override;

    // The points the picture must hold, besides the unit arrows.
    virtual std::vector<Punto3D> Puntos() const = 0;
    virtual void PintarContenido(QPainter& p, const ProyeccionPseudo3D& proyeccion) const = 0;

    void PintarVolumen(QPainter& p, const ProyeccionPseudo3D& proyeccion) const;
    // A box's edges (those hidden behind it dotted when `ocultas`), its visible faces filled when `relleno`
    // is valid.
    static void PintarCaja(QPainter& p, const ProyeccionPseudo3D& proyeccion, const Punto3D& minimo,
                           const Punto3D& maximo, const QColor& lineas, const QColor& relleno, int grosor);
    // Any solid given by its points: its outline filled, and the segments between `aristas` pairs drawn.
    static void PintarSolido(QPainter& p, const ProyeccionPseudo3D& proyeccion, const std::vector<Punto3D>& puntos,
                             const QColor& lineas, const QColor& relleno);
    // Bold text centred on a point; `mayor` points larger than the picture's font.
    static void Escribir(QPainter& p, PuntoPantalla punto, const QString& texto, const QColor& color, int mayor = 0);

    template <typename T>
    void Cambiar(T& campo, const T& valor)
    {
        if (campo == valor) return;
        campo = valor;
        update();
    }

private:
    ProyeccionPseudo3D Proyeccion(const QSize& tamano) const;
    void Pintar(QPainter& p, const QSize& tamano) const;
    void PintarVectores(QPainter& p, const ProyeccionPseudo3D& proyeccion) const;

    std::array<const char*, 3> ejes_;
    double largoVector_;
    TPerspectiva perspectiva_ = TPerspectiva::Isometrica;
    TEspacio espacio_;
    bool verVector_ = true;
    QColor colorVector_ = QColor(0, 0x80, 0);
    QColor colorFlechas_ = QColor(0, 0x80, 0);
};

// The outline around points of the picture (their convex hull), in order.
std::vector<PuntoPantalla> Contorno(std::vector<PuntoPantalla> puntos);

} // namespace talvora::gestor
