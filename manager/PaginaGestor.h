#pragma once

#include "AlcancePaginas.h"

#include "project/TMaquina.h"

#include <QWidget>

#include <filesystem>

namespace talvora {
class TPRJ;
}

namespace talvora::gestor {

// One page of the manager window, known by its page number. A page in scope is cleared, then loaded
// from the project; on saving it is validated and stored into the project, in tab order.
class PaginaGestor : public QWidget {
    Q_OBJECT
public:
    int numero() const { return numero_; }

    virtual void Limpiar() = 0;
    virtual void Cargar(const TPRJ& prj, TipoMaquina tipo) = 0;
    // The message number of the first value that cannot be saved; 0 when all can.
    virtual int Validar() const { return 0; }
    virtual void Almacenar(TPRJ&) const {}
    // Writes the page's own file next to the saved project `proyecto`.
    virtual void EscribirFichero(const std::filesystem::path&) const {}
    // The page's enabling rules, applied when the window is shown, after the permissions.
    virtual void Habilitar() {}
    // The control that takes the focus when the page is shown alone; null when none does.
    virtual QWidget* principal() const = 0;

signals:
    // The user changed the project's data on the page.
    void cambiado();

protected:
    PaginaGestor(int numero, QWidget* parent) : QWidget(parent), numero_(numero) {}

private:
    int numero_;
};

} // namespace talvora::gestor
