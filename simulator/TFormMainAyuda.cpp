// The main window's help: the contents command and the help keys of every window.
#include "PaginasAyuda.h"
#include "PeticionesAyuda.h"
#include "TFormMain.h"

#include <QAction>
#include <QApplication>

namespace talvora {

void TFormMain::ConectarAyuda()
{
    QAction* contenido = acciones_["actAyuda"];
    connect(contenido, &QAction::triggered, this, [this, contenido] {
        Registrar(contenido);
        MostrarAyuda(ayuda::Contenido);
    });
    qApp->installEventFilter(new PeticionesAyuda(this));
}

} // namespace talvora
