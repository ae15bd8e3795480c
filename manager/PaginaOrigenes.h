#pragma once

#include "PaginaGestor.h"

#include <array>

namespace talvora {
class TEditMascara;
}

namespace talvora::gestor {

// The work origins G53 to G59, X, Y and Z each. The lathe has no Y; the G53 row is open only when the
// control says so.
class PaginaOrigenes : public PaginaGestor {
    Q_OBJECT
public:
    PaginaOrigenes(bool g53, char separador, QWidget* parent = nullptr);
    void Limpiar() override;
    void Cargar(const TPRJ& prj, TipoMaquina tipo) override;
    // Messages 567 (G53 X) to 587 (G59 Z) for an empty edit, row by row.
    int Validar() const override;
    void Almacenar(TPRJ& prj) const override;
    QWidget* principal() const override;
    // A lathe has no Y origins; the teacher's permissions still hold.
    void CambiarTipo(TipoMaquina tipo);

private:
    std::array<std::array<TEditMascara*, 3>, 7> edits_;
    bool g53_;
    bool cargando_ = false;
};

} // namespace talvora::gestor
