#pragma once

#include "PaginaGestor.h"
#include "ValoresBruto.h"
#include "ValoresMaquina.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;

namespace talvora {
class TEditMascara;
}

namespace talvora::gestor {

class TBruTorno;
class TBrutoFresa;

// The stock: its shape and fixture, its six dimensions, and its picture in the machine's volume.
class PaginaBruto : public PaginaGestor {
    Q_OBJECT
public:
    PaginaBruto(char separador, QWidget* parent = nullptr);
    void Limpiar() override;
    void Cargar(const TPRJ& prj, TipoMaquina tipo) override;
    int Validar() const override;
    void Almacenar(TPRJ& prj) const override;
    QWidget* principal() const override;

    ValoresBruto valores() const;
    // The machine type changed to `tipo`: the shape and fixture lists of that kind, keeping the chosen
    // positions where the new lists have them, and its pictures.
    void CambiarTipo(TipoMaquina tipo);
    // The machine page's values as the pictures' volume and tool marker; its PREF values that are not
    // empty as the stock box offset.
    void TomarMaquina(const ValoresMaquina& maquina);
    // Whether the picture shows the machine's volume around the stock; kept in the user's settings.
    bool verVolumen() const;

private:
    void LlenarListas();
    void AplicarForma();
    void Dibujar();
    void Cambio();

    char separador_;
    TipoMaquina tipo_ = TipoMaquina::Ninguna;
    ValoresMaquina maquina_;
    QComboBox* forma_;
    QComboBox* fijacion_;
    std::array<QLabel*, 6> etiquetas_{};
    std::array<TEditMascara*, 6> cotas_{};
    QCheckBox* volumen_;
    TBrutoFresa* fresa_;
    TBruTorno* torno_;
    bool cargando_ = false;
};

} // namespace talvora::gestor
