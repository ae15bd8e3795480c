// Writes pictures of the manager's drawing, process sheet, program, stock, origins, communication and notes
// pages on the bundled mill and lathe examples, in English, into the folder given: manager_pages_screenshots FOLDER
#include "FotoVentana.h"
#include "ejemplo_gestor.h"
#include "manager/TFormGestor.h"

#include "common/Paths.h"
#include "common/TMaqCfg.h"
#include "common/TextHelpers.h"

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
    // A workshop of its own, so that the user's machine list is neither read nor written.
    const prueba::TallerFotos taller("talvora-paginas-foto");
    const fs::path& copia = taller.carpeta();
    writeFileAtomically(FicheroNetConfig(),
                        "Host:;Maquina:Fresadora aula;Control:8050M;Pred:0;IndexPuerto:0;Puerto:/dev/ttyS0;"
                        "Baudios:9600;Stop:1;Datos:8;Paridad:2;DNC:1;\r\n"
                        "Host:PC-TALLER;Maquina:Torno CNC;Control:FANUC16IT;Pred:1;IndexPuerto:*****;Puerto:*****;"
                        "Baudios:*****;Stop:*****;Datos:*****;Paridad:*****;DNC:1;\r\n"
                        "Host:PC-TALLER;Maquina:Centro 3 ejes;Control:8050M;Pred:0;IndexPuerto:*****;Puerto:*****;"
                        "Baudios:*****;Stop:*****;Datos:*****;Paridad:*****;DNC:0;\r\n");

    struct Ejemplo {
        const char* carpeta;
        const char* nombre;
    };
    bool hecho = true;
    for (const Ejemplo& e : {Ejemplo{"Fresa", "PlacaFresa"}, Ejemplo{"Torno", "EjeTorno"}}) {
        const EntregaGestor entrega = prueba::EntregaDe(
            prueba::CopiarEjemplo(ejemplos / e.carpeta / e.nombre, copia, {".prj", ".nc", ".txt", ".svg"}));
        TFormGestor gestor{SesionGestor(entrega)};
        gestor.Preparar();
        gestor.resize(1000, 640);
        for (const char* pagina :
             {"TabPlano", "TabProceso", "TabPrograma", "TabBruto", "TabOrigenes", "TabComunicacion", "TabNotas"}) {
            gestor.paginas()->setCurrentWidget(gestor.paginas()->findChild<QWidget*>(pagina));
            hecho &= prueba::GuardarFoto(&gestor, fotos, QString("Gestor-%1-%2").arg(pagina + 3).arg(e.nombre));
        }
    }
    return hecho ? 0 : 1;
}
