#pragma once

#include "DibujoPseudo3D.h"

namespace talvora::gestor {

// A machine's working volume with its reference zero ("×R") and its preferred origin ("P×"), in the
// mill's axes; TMaquinaFresa and TMaqTorno name them as their machines do.
class DibujoMaquina : public DibujoPseudo3D {
    Q_OBJECT
public:
    bool VerPuntoREF() const { return verREF_; }
    void setVerPuntoREF(bool ver) { Cambiar(verREF_, ver); }
    bool VerPuntoPREF() const { return verPREF_; }
    void setVerPuntoPREF(bool ver) { Cambiar(verPREF_, ver); }
    QColor ColorREF() const { return colorREF_; }
    void setColorREF(const QColor& color) { Cambiar(colorREF_, color); }
    QColor ColorPREF() const { return colorPREF_; }
    void setColorPREF(const QColor& color) { Cambiar(colorPREF_, color); }

protected:
    DibujoMaquina(std::array<const char*, 3> ejes, QWidget* parent) : DibujoPseudo3D(ejes, 20, parent) {}

    std::vector<Punto3D> Puntos() const override;
    void PintarContenido(QPainter& p, const ProyeccionPseudo3D& proyeccion) const override;

    Punto3D ref_, pref_;

private:
    bool verREF_ = true, verPREF_ = true;
    QColor colorREF_ = Qt::red;
    QColor colorPREF_ = QColor(0, 0, 0x80);
};

} // namespace talvora::gestor
