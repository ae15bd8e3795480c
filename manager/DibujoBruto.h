#pragma once

#include "DibujoPseudo3D.h"

namespace talvora::gestor {

enum class TTipoBruto { CUBO3D, CILINDRO3D };

// A box stock from its minimum corner and its lengths.
struct TCubo {
    double MinX = 0, MinY = 0, MinZ = 0, LongX = 100, LongY = 100, LongZ = 100;
    QColor ColorRelleno = QColor(0x80, 0x80, 0x80);
    QColor ColorLineas = Qt::red;
    bool Rellenar = false;
    bool operator==(const TCubo&) const = default;
};

// A cylinder stock from the centre of its first face, along its axis. The lathe pictures keep the lathe's
// Z in the X slots (the origin's Ox, the axis EjeX) as their volume does.
struct TCilindro {
    double Ox = 0, Oy = 0, Oz = 0;
    double diametro = 25; // kept as an absolute value
    double Longitud = 25;
    TEje Eje = TEje::EjeZ;
    QColor ColorRelleno = QColor(0x80, 0x80, 0x80);
    QColor ColorLineas = Qt::red;
    bool Rellenar = false;
    bool operator==(const TCilindro&) const = default;
};

// The tool-position marker ("×T"), in the same slots.
struct THta {
    double X = 0, Y = 0, Z = 0;
    QColor Color = QColor(0, 0x80, 0);
    bool operator==(const THta&) const = default;
};

// The stock inside the machine's volume, held in a vise (mill) or a chuck (lathe) when it has a fixture,
// with the tool-position marker; dimensions instead of the volume when asked.
class DibujoBruto : public DibujoPseudo3D {
    Q_OBJECT
public:
    TTipoBruto TipoBruto() const { return tipo_; }
    const TCilindro& Cilindro() const { return cilindro_; }
    void setCilindro(TCilindro cilindro)
    {
        cilindro.diametro = std::abs(cilindro.diametro);
        Cambiar(cilindro_, cilindro);
    }
    const THta& Hta() const { return hta_; }
    void setHta(const THta& hta) { Cambiar(hta_, hta); }
    bool VerEspacio() const { return verEspacio_; }
    void setVerEspacio(bool ver) { Cambiar(verEspacio_, ver); }
    bool VerCotas() const { return verCotas_; }
    void setVerCotas(bool ver) { Cambiar(verCotas_, ver); }
    QColor ColorCotas() const { return colorCotas_; }
    void setColorCotas(const QColor& color) { Cambiar(colorCotas_, color); }
    // The project's fixture: 0 none, otherwise the vise (mill) or the chuck (lathe).
    int Fijacion() const { return fijacion_; }
    void setFijacion(int fijacion) { Cambiar(fijacion_, fijacion); }

protected:
    DibujoBruto(std::array<const char*, 3> ejes, bool torno, QWidget* parent)
        : DibujoPseudo3D(ejes, 40, parent), torno_(torno)
    {
    }

    std::vector<Punto3D> Puntos() const override;
    void PintarContenido(QPainter& p, const ProyeccionPseudo3D& proyeccion) const override;

    TTipoBruto tipo_ = TTipoBruto::CUBO3D;
    TCubo cubo_;

private:
    std::vector<Punto3D> PuntosBruto() const;
    std::vector<std::vector<Punto3D>> Fijaciones(bool delante) const;
    void PintarCotas(QPainter& p, const ProyeccionPseudo3D& proyeccion) const;

    bool torno_;
    TCilindro cilindro_;
    THta hta_;
    bool verEspacio_ = true;
    bool verCotas_ = false;
    QColor colorCotas_ = Qt::black;
    int fijacion_ = 0;
};

} // namespace talvora::gestor
