// Writes pictures of the manager's drawings into the folder given: manager_screenshots FOLDER
#include "FotoVentana.h"
#include "manager/TTorno.h"

#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QLabel>

#include <cstdio>

using namespace talvora;

namespace {

// Pairs a tool kind with one line of key=value text, which LeerLinea reads into the drawing.
struct Muestra {
    TTipo tipo;
    const char* linea;
};

// Every insert shape and every cutter kind, with bars, shanks and holders where they have them.
const Muestra kMuestras[] = {
    {TTipo::TipoTorno, "Type=DIAMOND Quadrant=3 _Orient.=95 _IC=12.7 Alpha=80 r=0.8 H_Type=SIMPLEBAR H_Width=12 "
                       "H_Hght=25 H_Clr_Z=4 H_Ang=30 "},
    {TTipo::TipoTorno, "Type=TRIANGLE Quadrant=3 _Orient.=100 _IC=16 r=0.8 "},
    {TTipo::TipoTorno, "Type=SQUARE Quadrant=3 _Orient.=45 _IC=12.7 r=1.2 "},
    {TTipo::TipoTorno, "Type=PENTAGONAL Quadrant=3 _Orient.=80 _IC=8 r=0.4 "},
    {TTipo::TipoTorno, "Type=HEXAGONAL Quadrant=3 _Orient.=30 _IC=6 r=0.4 "},
    {TTipo::TipoTorno, "Type=BALL_GROOVE Quadrant=3 _Orient.=90 _IC=4 Height=15 "},
    {TTipo::TipoTorno, "Type=GROOVING Quadrant=3 _Orient.=90 _IC=3 Alpha=0 Height=12 r=0.2 H_Type=SIMPLEBAR "
                       "H_Width=3 H_Hght=20 H_Clr_X=10 H_Ang=0 "},
    {TTipo::TipoTorno, "Type=BUTTON Quadrant=3 _IC=10 "},
    {TTipo::TipoTorno, "Type=THREAD Quadrant=3 _Orient.=30 Alpha=60 Height=3 r=0.3 "},
    {TTipo::TipoTorno, "Type=LTH-DRILL Quadrant=5 IC=12 Alpha=118 Height=40 "},
    {TTipo::TipoFresa, "Type=FLAT D=16 H=30 Shank_D=16 Shank_H=30 H_Type=FLAT H_D=40 H_Height=40 "},
    {TTipo::TipoFresa, "Type=BALL D=8 H=25 Shank_D=8 Shank_H=30 H_Type=BALL H_D=30 H_Height=40 "},
    {TTipo::TipoFresa, "Type=BULL D=12 H=25 Corner_r=2 Shank_D=12 Shank_H=25 H_Type=BULL H_D=32 H_Corner_r=4 "
                       "H_Height=35 "},
    {TTipo::TipoFresa, "Type=DRILL D=6.8 H=40 Alpha=118 Shank_D=6.8 Shank_H=20 "},
    {TTipo::TipoFresa, "Type=RADIUS D=10 H=20 Corner_r=3 "},
    {TTipo::TipoFresa, "Type=SPHERE D=8 Shank_D=4 Shank_H=30 "},
    {TTipo::TipoFresa, "Type=CHAMFER D=10 H=15 Tip_R=1 Alpha=90 H_Type=CHAMFER H_D=25 H_Tip_R=12 H_Alpha=60 "
                       "H_Height=30 "},
    {TTipo::TipoFresa, "Type=DOVE D=12 H=8 Tip_R=20 Alpha=60 Shank_D=12 Shank_H=30 "},
    {TTipo::TipoFresa, "Type=TAPPER_BALL D=4 H=20 Alpha=10 Shank_D=6 Shank_H=30 "},
};

} // namespace

int main(int argc, char** argv)
{
    QApplication aplicacion(argc, argv);
    // Exactly one argument, the output folder, is accepted. Anything else prints the usage and
    // returns 2.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    // The folder is created with any missing parents before the picture is saved into it.
    QDir().mkpath(argv[1]);
    QWidget hoja;
    hoja.setWindowTitle("TTorno");
    auto* rejilla = new QGridLayout(&hoja);
    int celda = 0;
    for (const Muestra& muestra : kMuestras) {
        auto* torno = new TTorno(&hoja);
        torno->setFixedSize(181, 181);
        torno->setTipo(muestra.tipo);
        torno->LeerLinea(muestra.linea);
        // The view is fitted only after LeerLinea, so it frames the tool just read.
        torno->AjustarVista();
        // The label shows the type text of the tool that was read, not the sample line.
        auto* nombre = new QLabel(torno->juego().herramienta->Tipo(), &hoja);
        // Five samples go on each row pair, with the label above its drawing. For example, celda 7
        // puts the label at row 2 and the drawing at row 3, both in column 2.
        rejilla->addWidget(nombre, 2 * (celda / 5), celda % 5);
        rejilla->addWidget(torno, 2 * (celda / 5) + 1, celda % 5);
        ++celda;
    }
    return prueba::GuardarFoto(&hoja, argv[1], "TTorno-herramientas") ? 0 : 1;
}
