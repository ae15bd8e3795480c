// Writes pictures of the manager's tool pages on the bundled lathe and mill examples into the folder
// given: tool_pages_screenshots FOLDER
#include "FotoVentana.h"
#include "ejemplo_gestor.h"
#include "manager/TFormGestor.h"
#include "manager/TPaginaHerramientas.h"

#include "common/Paths.h"
#include "common/Texts.h"

#include <QApplication>
#include <QListWidget>
#include <QTabWidget>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace talvora;
using namespace talvora::gestor;

int main(int argc, char** argv)
{
    QApplication aplicacion(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const fs::path dir = fs::temp_directory_path() / ("tool_pages_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    ::setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
    CargarIdioma(programFolder() / "Language.sib", 2);
    struct Ejemplo {
        const char* nombre;
        const char* foto;
        int fila;
    };
    bool bien = true;
    for (const Ejemplo& e :
         {Ejemplo{"Torno/EjeTorno", "gestor_htas_torno", 2}, Ejemplo{"Fresa/PlacaFresa", "gestor_htas_fresa", 0}}) {
        EntregaGestor entrega =
            prueba::EntregaDe(prueba::CopiarEjemplo(programFolder() / "Plantillas" / e.nombre, dir));
        entrega.titulo = e.nombre;
        TFormGestor gestor{SesionGestor(entrega)};
        gestor.Preparar();
        gestor.paginas()->setCurrentWidget(gestor.herramientas());
        gestor.herramientas()->findChild<QListWidget*>("ListaHtas")->setCurrentRow(e.fila);
        gestor.resize(1180, 720);
        bien = prueba::GuardarFoto(&gestor, argv[1], e.foto) && bien;
    }
    fs::remove_all(dir);
    return bien ? 0 : 1;
}
