// Writes pictures of the manager's tool pages on the bundled lathe and mill examples into the folder
// given: tool_pages_screenshots FOLDER
#include "FotoVentana.h"
#include "ejemplo_gestor.h"
#include "manager/TFormGestor.h"
#include "manager/TPaginaHerramientas.h"

#include "common/Paths.h"

#include <QApplication>
#include <QListWidget>
#include <QTabWidget>

namespace fs = std::filesystem;
using namespace talvora;
using namespace talvora::gestor;

int main(int argc, char** argv)
{
    QApplication aplicacion(argc, argv);
    // An empty folder path ends the run with status 2, which keeps it apart from the status 1 that
    // a picture that could not be saved gives.
    const QString fotos = QString::fromStdString(prueba::CarpetaFotos(argc, argv).string());
    if (fotos.isEmpty()) return 2;
    const prueba::TallerFotos taller("talvora-htas-foto");
    struct Ejemplo {
        const char* nombre;
        const char* foto;
        // Row of the tool list that is selected before the picture is taken, so each picture shows
        // a tool's fields filled in.
        int fila;
    };
    bool bien = true;
    for (const Ejemplo& e :
         {Ejemplo{"Torno/EjeTorno", "gestor_htas_torno", 2}, Ejemplo{"Fresa/PlacaFresa", "gestor_htas_fresa", 0}}) {
        // The manager is handed a copy made inside the workshop's folder, not the bundled template
        // under programFolder().
        EntregaGestor entrega =
            prueba::EntregaDe(prueba::CopiarEjemplo(programFolder() / "Plantillas" / e.nombre, taller.carpeta()));
        entrega.titulo = e.nombre;
        TFormGestor gestor{SesionGestor(entrega)};
        gestor.Preparar();
        // Preparar runs before the tool page is made current and a row is chosen.
        gestor.paginas()->setCurrentWidget(gestor.herramientas());
        gestor.herramientas()->findChild<QListWidget*>("ListaHtas")->setCurrentRow(e.fila);
        gestor.resize(1180, 720);
        // The save comes before `&& bien` so that every example still gets its picture after an
        // earlier one fails; `bien && ...` would stop saving at the first failure.
        bien = prueba::GuardarFoto(&gestor, fotos, e.foto) && bien;
    }
    return bien ? 0 : 1;
}
