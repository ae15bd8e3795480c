// Writes pictures of the machine and stock drawings of the bundled mill and lathe examples, and of the
// manager window on the lathe example, into the folder given: machine_stock_screenshots FOLDER
#include "FotoVentana.h"
#include "ejemplo_gestor.h"
#include "manager/DibujosProyecto.h"
#include "manager/TFormGestor.h"

#include "common/Paths.h"
#include "project/TPRJ.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QTabWidget>

using namespace talvora;
using namespace talvora::gestor;

namespace {

// Lays out one example over two grid rows: the title on row 2*fila, spanning three columns, and
// the three drawings, each fixed at 300x240, on the row below.
void Hoja(QGridLayout* rejilla, int fila, const char* titulo, QWidget* a, QWidget* b, QWidget* c)
{
    rejilla->addWidget(new QLabel(titulo), 2 * fila, 0, 1, 3);
    int columna = 0;
    for (QWidget* w : {a, b, c}) {
        w->setFixedSize(300, 240);
        rejilla->addWidget(w, 2 * fila + 1, columna++);
    }
}

} // namespace

int main(int argc, char** argv)
{
    QApplication aplicacion(argc, argv);
    const QString fotos = QString::fromStdString(prueba::CarpetaFotos(argc, argv).string());
    // When no folder is given, the program returns 2 before drawing anything.
    if (fotos.isEmpty()) return 2;
    const std::filesystem::path ejemplos = programFolder() / "Plantillas";
    TPRJ fresa, torno;
    fresa.Cargar(ejemplos / "Fresa" / "PlacaFresa.prj");
    torno.Cargar(ejemplos / "Torno" / "EjeTorno.prj");
    // Each example's machine values are converted once. The same values feed its machine drawing
    // and both of its stock drawings.
    const ValoresMaquina mf = ValoresDe(fresa.Maquina, fresa.General), mt = ValoresDe(torno.Maquina, torno.General);

    QWidget hoja;
    hoja.setWindowTitle("TMaquinaFresa, TBrutoFresa, TMaqTorno, TBruTorno");
    auto* rejilla = new QGridLayout(&hoja);

    auto* maquinaFresa = new TMaquinaFresa;
    MostrarMaquina(*maquinaFresa, mf);
    TBrutoFresa* brutosFresa[2];
    for (int i = 0; i < 2; ++i) {
        brutosFresa[i] = new TBrutoFresa;
        PrepararBruto(*brutosFresa[i]);
        // The two stock drawings differ only in setVerEspacio, which is true for the first.
        brutosFresa[i]->setVerEspacio(i == 0);
        // The mill stock drawing also receives the mill's PREF values, which the lathe call below
        // leaves out.
        MostrarBruto(*brutosFresa[i], ValoresDe(fresa.Bruto), mf, mf.pref);
    }
    Hoja(rejilla, 0, "PlacaFresa", maquinaFresa, brutosFresa[0], brutosFresa[1]);

    auto* maquinaTorno = new TMaqTorno;
    // The lathe machine drawing uses the Cavaglieri perspective.
    maquinaTorno->setPersPective(TPerspectiva::Cavaglieri);
    MostrarMaquina(*maquinaTorno, mt);
    TBruTorno* brutosTorno[2];
    for (int i = 0; i < 2; ++i) {
        brutosTorno[i] = new TBruTorno;
        PrepararBruto(*brutosTorno[i]);
        brutosTorno[i]->setVerEspacio(i == 0);
        MostrarBruto(*brutosTorno[i], ValoresDe(torno.Bruto), mt);
    }
    Hoja(rejilla, 1, "EjeTorno", maquinaTorno, brutosTorno[0], brutosTorno[1]);
    // If the first picture cannot be saved, the program returns 1 without opening the manager
    // window.
    if (!prueba::GuardarFoto(&hoja, fotos, "Gestor-maquina-bruto")) return 1;

    // The manager window on a copy of the lathe example, in English, on its stock and origins pages.
    const prueba::TallerFotos taller("talvora-gestor-foto");
    const EntregaGestor entrega =
        prueba::EntregaDe(prueba::CopiarEjemplo(ejemplos / "Torno" / "EjeTorno", taller.carpeta(), {".prj", ".nc"}));
    TFormGestor gestor{SesionGestor(entrega)};
    gestor.Preparar();
    gestor.resize(900, 560);
    gestor.paginas()->setCurrentWidget(gestor.findChild<QWidget*>("TabBruto"));
    bool hecho = prueba::GuardarFoto(&gestor, fotos, "Gestor-bruto");
    gestor.paginas()->setCurrentWidget(gestor.findChild<QWidget*>("TabOrigenes"));
    // GuardarFoto comes before && hecho, so this second picture is still attempted after the first
    // one failed.
    hecho = prueba::GuardarFoto(&gestor, fotos, "Gestor-ventana") && hecho;
    return hecho ? 0 : 1;
}
