// Writes pictures of the manager window around its pages, in English, into the folder given: the tool
// bar of entry mode 0 on the mill example, the soft keys and status bar of entry mode 1 on the lathe
// example: manager_window_screenshots FOLDER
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
    if (fotos.isEmpty()) return 2;
    const fs::path ejemplos = programFolder() / "Plantillas";
    const prueba::TallerFotos taller("talvora-ventana-gestor-foto");
    const fs::path& copia = taller.carpeta();

    struct Caso {
        const char* carpeta;
        const char* nombre;
        int modoEntrada, tipoMaquina;
        const char* pagina;
    };
    bool hecho = true;
    for (const Caso& c :
         {Caso{"Fresa", "PlacaFresa", 0, 0, "TabHtasFresa"}, Caso{"Torno", "EjeTorno", 1, 2, "TabNotas"}}) {
        EntregaGestor entrega = prueba::EntregaDe(
            prueba::CopiarEjemplo(ejemplos / c.carpeta / c.nombre, copia, {".prj", ".nc", ".txt", ".svg"}));
        entrega.modoEntrada = c.modoEntrada;
        entrega.tipoMaquina = c.tipoMaquina;
        entrega.registro = false;
        TFormGestor gestor{SesionGestor(entrega)};
        gestor.Preparar();
        gestor.resize(1000, 700);
        gestor.paginas()->setCurrentWidget(gestor.paginas()->findChild<QWidget*>(c.pagina));
        hecho &=
            prueba::GuardarFoto(&gestor, fotos, QString("Gestor-Ventana-Modo%1-%2").arg(c.modoEntrada).arg(c.nombre));
    }
    return hecho ? 0 : 1;
}
