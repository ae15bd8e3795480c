// The main window's commands, menus and tool bar sections.
#include "IconosMain.h"
#include "TFormMain.h"
#include "TextosMain.h"
#include "common/Texts.h"

#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

namespace talvora {

namespace {

// One row of the command table: the permission Tag, the object name, the text numbers for the
// title and the hint, the initial Disponible property, whether the command toggles, and its
// shortcut. ActualizarAcciones enables a command only when Disponible is set, and CargarTitulos
// marks the tool tip when it is not.
struct DefAccion {
    int tag; // 0: the command has no tag and no permission of its own
    const char* nombre;
    int titulo;
    int pista;
    bool disponible;
    bool marcable;
    QKeySequence atajo;
};

QString texto(int numero) { return QString::fromStdString(TextoNumerado(numero)); }

const std::vector<DefAccion>& Definiciones()
{
    // Built once, on the first call, as a function-local static. Tags run from 1 to 55 in order;
    // the three rows with tag 0 get no Tag property at all.
    static const std::vector<DefAccion> acciones = {
        {1, "actNuevo", txt::TituloNuevo, txt::PistaNuevo, true, false, QKeySequence(QKeySequence::New)},
        {2, "actAbrir", txt::TituloAbrir, txt::PistaAbrir, true, false, QKeySequence(QKeySequence::Open)},
        {3, "actGuardar", txt::TituloGuardar, txt::PistaGuardar, true, false, QKeySequence(QKeySequence::SaveAs)},
        {4, "actBorrar", txt::TituloBorrar, txt::PistaBorrar, true, false, QKeySequence()},
        {5, "actCerrar", txt::TituloCerrar, txt::PistaCerrar, true, false, QKeySequence(QKeySequence::Close)},
        {6, "actGestor", txt::TituloGestor, txt::PistaGestor, true, false, QKeySequence(Qt::Key_F4)},
        {7, "actEditor", txt::TituloEditor, txt::PistaEditor, false, false, QKeySequence(Qt::Key_F3)},
        {8, "actPreferencias", txt::TituloPreferencias, txt::PistaPreferencias, true, false, QKeySequence()},
        {9, "actPrevisualizar", txt::TituloPrevisualizar, txt::PistaPrevisualizar, true, false, QKeySequence()},
        {10, "actImprimir", txt::TituloImprimir, txt::PistaImprimir, true, false, QKeySequence()},
        {11, "actVista1", txt::TituloVista1, txt::PistaVista1, true, false, QKeySequence()},
        {12, "actVista2", txt::TituloVista2, txt::PistaVista2, true, false, QKeySequence()},
        {13, "actVista3", txt::TituloVista3, txt::PistaVista3, true, false, QKeySequence()},
        {14, "actVista4", txt::TituloVista4, txt::PistaVista4, true, false, QKeySequence()},
        {15, "actVistaNumerica", txt::TituloVistaNumerica, txt::PistaVistaNumerica, true, true, QKeySequence()},
        {16, "actAxis", txt::TituloAxis, txt::PistaAxis, true, true, QKeySequence()},
        {17, "actLight", txt::TituloLight, txt::PistaLight, true, true, QKeySequence()},
        {18, "actZoomMas", txt::TituloZoomMas, txt::PistaZoomMas, true, false, QKeySequence(QKeySequence::ZoomIn)},
        {19, "actZoomMenos", txt::TituloZoomMenos, txt::PistaZoomMenos, true, false,
         QKeySequence(QKeySequence::ZoomOut)},
        {20, "actZoomVentana", txt::TituloZoomVentana, txt::PistaZoomVentana, true, false, QKeySequence()},
        {21, "actZoomInicial", txt::TituloZoomInicial, txt::PistaZoomInicial, true, false,
         QKeySequence(Qt::CTRL | Qt::Key_0)},
        {22, "actAxis3D", txt::TituloAxis3D, txt::PistaAxis3D, true, true, QKeySequence(Qt::CTRL | Qt::Key_1)},
        {23, "actAxisXY", txt::TituloAxisXY, txt::PistaAxisXY, true, true, QKeySequence(Qt::CTRL | Qt::Key_2)},
        {24, "actAxisXZ", txt::TituloAxisXZ, txt::PistaAxisXZ, true, true, QKeySequence(Qt::CTRL | Qt::Key_3)},
        {25, "actAxisYZ", txt::TituloAxisYZ, txt::PistaAxisYZ, true, true, QKeySequence(Qt::CTRL | Qt::Key_4)},
        {26, "actTryR", txt::TituloTryR, txt::PistaTryR, true, true, QKeySequence()},
        {27, "actTryT", txt::TituloTryT, txt::PistaTryT, true, true, QKeySequence()},
        {28, "actSeccion34", txt::TituloSeccion34, txt::PistaSeccion34, true, true, QKeySequence()},
        {29, "actSeccionPlano", txt::TituloSeccionPlano, txt::PistaSeccionPlano, true, true, QKeySequence()},
        {30, "actTransparente", txt::TituloTransparente, txt::PistaTransparente, true, true, QKeySequence()},
        {31, "actPorta", txt::TituloPorta, txt::PistaPorta, true, true, QKeySequence()},
        {32, "actMarcha", txt::TituloMarcha, txt::PistaMarcha, true, false, QKeySequence(Qt::Key_F9)},
        {33, "actParo", txt::TituloParo, txt::PistaParo, true, false, QKeySequence(Qt::Key_F10)},
        {34, "actAbortar", txt::TituloAbortar, txt::PistaAbortar, true, false, QKeySequence(Qt::CTRL | Qt::Key_F10)},
        {35, "actMarchaDeLinea", txt::TituloMarchaDeLinea, txt::PistaMarchaDeLinea, true, false,
         QKeySequence(Qt::CTRL | Qt::Key_F9)},
        {36, "actPararNada", txt::TituloPararNada, txt::PistaPararNada, true, true, QKeySequence()},
        {37, "actPararColision", txt::TituloPararColision, txt::PistaPararColision, true, true, QKeySequence()},
        {38, "actPararHerramienta", txt::TituloPararHerramienta, txt::PistaPararHerramienta, true, true,
         QKeySequence()},
        {39, "actPararM00", txt::TituloPararM00, txt::PistaPararM00, true, true, QKeySequence()},
        {40, "actPararM01", txt::TituloPararM01, txt::PistaPararM01, true, true, QKeySequence()},
        {41, "actPararPaso", txt::TituloPararPaso, txt::PistaPararPaso, true, true, QKeySequence(Qt::Key_F8)},
        {42, "actVelocidadAlta", txt::TituloVelocidadAlta, txt::PistaVelocidadAlta, true, true, QKeySequence()},
        {43, "actVelocidadMedia", txt::TituloVelocidadMedia, txt::PistaVelocidadMedia, true, true, QKeySequence()},
        {44, "actVelocidadBaja", txt::TituloVelocidadBaja, txt::PistaVelocidadBaja, true, true, QKeySequence()},
        {45, "actInspeccion", txt::TituloInspeccion, txt::PistaInspeccion, true, true, QKeySequence()},
        {46, "actColorTRY", txt::TituloColorTRY, txt::PistaColorTRY, true, false, QKeySequence()},
        {47, "actColorHerramientas", txt::TituloColorHerramientas, txt::PistaColorHerramientas, true, false,
         QKeySequence()},
        {0, "actColorFondo", txt::TituloColorFondo, txt::PistaColorFondo, true, false, QKeySequence()},
        {48, "actVerControl", txt::TituloVerControl, txt::PistaVerControl, true, true, QKeySequence()},
        {49, "actVerEstado", txt::TituloVerEstado, txt::PistaVerEstado, true, true, QKeySequence()},
        {50, "actVerISO", txt::TituloVerISO, txt::PistaVerISO, true, true, QKeySequence()},
        {51, "actVerHerramientas", txt::TituloVerHerramientas, txt::PistaVerHerramientas, true, true, QKeySequence()},
        {52, "actVerErrores", txt::TituloVerErrores, txt::PistaVerErrores, true, false, QKeySequence()},
        {53, "actAyuda", txt::TituloAyuda, txt::PistaAyuda, true, false, QKeySequence(QKeySequence::HelpContents)},
        {54, "actAcerca", txt::TituloAcerca, txt::PistaAcerca, true, false, QKeySequence()},
        {55, "actSalir", txt::TituloSalir, txt::PistaSalir, true, false, QKeySequence(QKeySequence::Quit)},
        {0, "actMail", txt::TituloMail, txt::PistaMail, true, false, QKeySequence()},
        {0, "actAbrirProyecto", txt::TituloAbrirProyecto, txt::PistaAbrirProyecto, true, false, QKeySequence()},
    };
    return acciones;
}

} // namespace

// Keeps the text numbers as properties rather than texts, so CargarTitulos can set the texts from
// them later. The action is stored in acciones_ under its name; a repeated name would replace the
// map entry, while the earlier action stays a child of the window.
QAction* TFormMain::CrearAccion(int tag, const char* nombre, int titulo, int pista, bool disponible)
{
    auto* accion = new QAction(this);
    accion->setObjectName(nombre);
    // A tag of 0 leaves the property unset.
    if (tag != 0) accion->setProperty("Tag", tag);
    accion->setProperty("Disponible", disponible);
    accion->setProperty("Titulo", titulo);
    accion->setProperty("Pista", pista);
    accion->setIcon(IconoAccion(nombre, style()));
    acciones_[nombre] = accion;
    return accion;
}

void TFormMain::CrearAcciones()
{
    // Every command comes from the table, in table order.
    for (const DefAccion& d : Definiciones()) {
        QAction* accion = CrearAccion(d.tag, d.nombre, d.titulo, d.pista, d.disponible);
        accion->setCheckable(d.marcable);
        accion->setShortcut(d.atajo);
    }
    // The speeds are one choice.
    auto* velocidades = new QActionGroup(this);
    // A QActionGroup is exclusive by default, so checking one speed unchecks the other two.
    for (const char* nombre : {"actVelocidadAlta", "actVelocidadMedia", "actVelocidadBaja"})
        velocidades->addAction(acciones_[nombre]);
}

// Menus are created without titles. CargarTitulos later sets each title by looking up its object
// name in a table with at(), so every name used here needs an entry there.
void TFormMain::CrearMenus()
{
    // A null parent makes a top-level menu on the menu bar. Each menu is registered in menus_,
    // which ActualizarAcciones also uses to enable menus by name.
    auto menu = [this](QMenu* padre, const char* nombre) {
        QMenu* m = padre ? padre->addMenu(QString()) : menuBar()->addMenu(QString());
        m->setObjectName(nombre);
        menus_[nombre] = m;
        return m;
    };
    // A name starting with '-' becomes a separator; any other name is looked up in acciones_.
    auto anadir = [this](QMenu* m, std::initializer_list<const char*> nombres) {
        for (const char* nombre : nombres) {
            if (nombre[0] == '-')
                m->addSeparator();
            else
                m->addAction(acciones_[nombre]);
        }
    };
    QMenu* proyecto = menu(nullptr, "miProyecto");
    anadir(proyecto, {"actNuevo", "actAbrir", "actGuardar", "actBorrar", "actCerrar", "-", "actGestor", "actEditor",
                      "-", "actPrevisualizar", "actImprimir", "actMail", "-"});
    // The recent-projects submenu sits between the separator after the mail command and the exit
    // command; ActualizarRecientes fills it.
    recientes_ = menu(proyecto, "miRecientes");
    anadir(proyecto, {"-", "actSalir"});
    anadir(menu(nullptr, "miVer"), {"actVista1",
                                    "actVista2",
                                    "actVista3",
                                    "actVista4",
                                    "actVistaNumerica",
                                    "-",
                                    "actZoomMas",
                                    "actZoomMenos",
                                    "actZoomVentana",
                                    "actZoomInicial",
                                    "-",
                                    "actAxis3D",
                                    "actAxisXY",
                                    "actAxisXZ",
                                    "actAxisYZ",
                                    "-",
                                    "actTryR",
                                    "actTryT",
                                    "actSeccion34",
                                    "actSeccionPlano",
                                    "actTransparente",
                                    "actPorta",
                                    "actAxis",
                                    "actLight",
                                    "actInspeccion",
                                    "-",
                                    "actVerErrores"});
    QMenu* simulacion = menu(nullptr, "miSimulacion");
    anadir(simulacion, {"actMarcha", "actParo", "actAbortar", "actMarchaDeLinea", "-"});
    anadir(menu(simulacion, "miControlParada"),
           {"actPararNada", "actPararColision", "actPararHerramienta", "actPararM00", "actPararM01", "actPararPaso"});
    anadir(menu(simulacion, "miVelocidad"), {"actVelocidadAlta", "actVelocidadMedia", "actVelocidadBaja"});
    anadir(menu(nullptr, "miOpciones"),
           {"actPreferencias", "-", "actColorTRY", "actColorHerramientas", "actColorFondo"});
    anadir(menu(nullptr, "miVentana"), {"actVerControl", "actVerEstado", "actVerISO", "actVerHerramientas"});
    anadir(menu(nullptr, "miAyuda"), {"actAyuda", "-", "actAcerca"});
}

// Each bar keeps its title number as a property for CargarTitulos and is stored in barras_ so
// VerBarras can show or hide them all. Its object name lets restoreState find it.
void TFormMain::CrearBarras()
{
    auto barra = [this](const char* nombre, int titulo, std::initializer_list<const char*> nombres) {
        QToolBar* b = addToolBar(texto(titulo));
        b->setObjectName(nombre);
        b->setProperty("Titulo", titulo);
        b->setIconSize(QSize(22, 22));
        for (const char* n : nombres) b->addAction(acciones_[n]);
        barras_.push_back(b);
        return b;
    };
    barra("SpeedBarArchivo", txt::BarraArchivo,
          {"actNuevo", "actAbrir", "actGuardar", "actCerrar", "actGestor", "actEditor", "actImprimir"});
    barra("SpeedBarSimulacion", txt::BarraSimulacion,
          {"actMarcha", "actParo", "actAbortar", "actMarchaDeLinea", "actPararPaso"});
    barra("SpeedBarOpciones", txt::BarraOpciones,
          {"actVelocidadBaja", "actVelocidadMedia", "actVelocidadAlta", "actPreferencias"});
    QToolBar* ver = barra("SpeedBarVer", txt::BarraVer,
                          {"actVista1", "actVista2", "actVista4", "actZoomMas", "actZoomMenos", "actZoomInicial"});
    // The orientations hang from one button.
    auto* plano = new QToolButton(ver);
    plano->setObjectName("Plano");
    // Marked available so that ActualizarAcciones treats it like the commands.
    plano->setProperty("Disponible", true);
    plano->setIcon(IconoAccion("Plano", style()));
    plano->setPopupMode(QToolButton::InstantPopup);
    auto* orientaciones = new QMenu(plano);
    orientaciones->setObjectName("PopupPlano");
    // The four orientation commands are the same QAction objects as in the view menu, so their
    // check and enabled states are shared.
    for (const char* n : {"actAxis3D", "actAxisXY", "actAxisXZ", "actAxisYZ"}) orientaciones->addAction(acciones_[n]);
    plano->setMenu(orientaciones);
    ver->addWidget(plano);
    for (const char* n : {"actAxis", "actLight", "actSeccionPlano", "actInspeccion"}) ver->addAction(acciones_[n]);
    QToolBar* trayectoria = barra("SpeedBarTrayectoria", txt::BarraTrayectoria, {"actTryR", "actTryT"});
    // The path bar shows the two commands' titles instead of icons.
    trayectoria->setToolButtonStyle(Qt::ToolButtonTextOnly);
}

// Sets every text from the stored numbers. The status tip is the hint alone. The tool tip adds the
// shortcut in the platform's form and, when Disponible is false, the not-available text; a hint of
// "Open" with the shortcut Ctrl+O becomes "Open (Ctrl+O)".
void TFormMain::CargarTitulos()
{
    // The prefix ends in " - ", which FijarTitulo removes when no project is open.
    prefijoTitulo_ = texto(txt::TituloPrograma) + " - " + texto(txt::TituloSimulador) + " - ";
    const QString noDisponible = texto(txt::NoDisponible);
    for (auto& [nombre, accion] : acciones_) {
        accion->setText(texto(accion->property("Titulo").toInt()));
        QString pista = texto(accion->property("Pista").toInt());
        accion->setStatusTip(pista);
        if (!accion->shortcut().isEmpty()) pista += " (" + accion->shortcut().toString(QKeySequence::NativeText) + ")";
        if (!accion->property("Disponible").toBool()) pista += " " + noDisponible;
        accion->setToolTip(pista);
    }
    const std::map<QString, int> titulos = {{"miProyecto", txt::MenuProyecto},
                                            {"miVer", txt::MenuVer},
                                            {"miSimulacion", txt::MenuSimulacion},
                                            {"miOpciones", txt::MenuOpciones},
                                            {"miVentana", txt::MenuVentana},
                                            {"miAyuda", txt::MenuAyuda},
                                            {"miControlParada", txt::MenuControlParada},
                                            {"miVelocidad", txt::MenuVelocidad},
                                            {"miRecientes", txt::MenuRecientes}};
    // at() throws for a menu whose name has no title in the table above.
    for (auto& [nombre, menu] : menus_) menu->setTitle(texto(titulos.at(nombre)));
    for (QToolBar* b : barras_) b->setWindowTitle(texto(b->property("Titulo").toInt()));
    // The orientation button is not in acciones_, so its text and tool tip are set here.
    if (auto* plano = findChild<QToolButton*>("Plano")) {
        plano->setText(texto(txt::BotonPlano));
        plano->setToolTip(texto(txt::BotonPlano));
    }
}

} // namespace talvora
