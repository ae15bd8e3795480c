#pragma once

#include "PaginaGestor.h"

#include "common/TMaqCfg.h"

#include <vector>

class QPushButton;
class QTableWidget;

namespace talvora::gestor {

// The machines of the workshop, read from the user's machine list, with the transfer buttons; the
// default machine is marked and current. Transfers are not wired yet: their buttons stay disabled.
class PaginaComunicacion : public PaginaGestor {
    Q_OBJECT
public:
    PaginaComunicacion(int modoEntrada, QWidget* parent = nullptr);
    // The grid is filled when the window is made, whatever pages are in scope.
    void Limpiar() override {}
    void Cargar(const TPRJ&, TipoMaquina) override {}
    void Habilitar() override;
    QWidget* principal() const override;

    const std::vector<TMaqCfg>& maquinas() const { return maquinas_; }

private:
    void Llenar();

    QTableWidget* rejilla_;
    std::vector<QPushButton*> botones_;
    std::vector<TMaqCfg> maquinas_;
};

} // namespace talvora::gestor
