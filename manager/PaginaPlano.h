#pragma once

#include "PaginaGestor.h"

#include <QImage>

class QLabel;

namespace talvora::gestor {

// The drawing of the part, read only, fitted to the page. A Windows metafile cannot be drawn here: the page
// says so and names the file.
class PaginaPlano : public PaginaGestor {
    Q_OBJECT
public:
    explicit PaginaPlano(QWidget* parent = nullptr);
    void Limpiar() override;
    void Cargar(const TPRJ& prj, TipoMaquina tipo) override;
    QWidget* principal() const override;

protected:
    void resizeEvent(QResizeEvent* evento) override;

private:
    void Ajustar();

    QLabel* plano_;
    QImage imagen_;
};

} // namespace talvora::gestor
