// Writes pictures of the manager's machine page on the bundled lathe and mill examples, one for each inner
// page, into the folder given: machine_page_screenshots FOLDER
#include "FotoVentana.h"
#include "ejemplo_gestor.h"
#include "manager/TFormGestor.h"

#include "common/Paths.h"

#include <QApplication>
#include <QTabWidget>

namespace fs = std::filesystem;
using namespace talvora;
using namespace talvora::gestor;

int main(int argc, char** argv)
{
    QApplication aplicacion(argc, argv);
    const QString fotos = QString::fromStdString(prueba::CarpetaFotos(argc, argv).string());
    // No folder given ends with 2, kept apart from 1, which means a picture failed.
    if (fotos.isEmpty()) return 2;
    const prueba::TallerFotos taller("talvora-maquina-foto");
    struct Foto {
        const char* ejemplo;
        int modoEntrada; // the carousel page shows in entry mode 1
        // The index of the inner page brought to the front on the machine page. Index 4, the
        // carousel page, is used only with entry mode 1.
        int interior;
        const char* foto;
    };
    bool bien = true;
    for (const Foto& f : {Foto{"Torno/EjeTorno", 0, 0, "gestor_maquina_torno_recorrido"},
                          Foto{"Torno/EjeTorno", 0, 1, "gestor_maquina_torno_herramienta"},
                          Foto{"Torno/EjeTorno", 0, 3, "gestor_maquina_torno_programacion"},
                          Foto{"Fresa/PlacaFresa", 0, 0, "gestor_maquina_fresa_recorrido"},
                          Foto{"Fresa/PlacaFresa", 0, 2, "gestor_maquina_fresa_velocidades"},
                          Foto{"Fresa/PlacaFresa", 1, 4, "gestor_maquina_fresa_armoni"}}) {
        EntregaGestor entrega =
            prueba::EntregaDe(prueba::CopiarEjemplo(programFolder() / "Plantillas" / f.ejemplo, taller.carpeta()));
        entrega.titulo = f.ejemplo;
        entrega.modoEntrada = f.modoEntrada;
        // Entry mode 1 goes with machine kind 1, and mode 0 with kind 0.
        entrega.tipoMaquina = f.modoEntrada ? 1 : 0;
        TFormGestor gestor{SesionGestor(entrega)};
        gestor.Preparar();
        gestor.paginas()->setCurrentWidget(gestor.findChild<QWidget*>("TabMaquina"));
        gestor.findChild<QTabWidget*>("PageControlMaquina")->setCurrentIndex(f.interior);
        gestor.resize(1180, 720);
        // The call comes before "&& bien", so a failed picture does not stop the later ones from
        // being written.
        bien = prueba::GuardarFoto(&gestor, fotos, f.foto) && bien;
    }
    return bien ? 0 : 1;
}
