/*
 * Maps a main-window action's object name to its icon. The style's standard pixmaps are looked up
 * first, then a table of short glyph texts with their colours that IconoGlifo draws; any other
 * name gets a null QIcon.
 */
#include "IconosMain.h"

#include "widgets/IconoGlifo.h"

#include <QStyle>

#include <map>

namespace talvora {

namespace {

// A glyph's text as UTF-8 and the colour it is drawn in.
struct Glifo {
    const char* texto;
    QColor color;
};

} // namespace

QIcon IconoAccion(const QString& accion, const QStyle* estilo)
{
    // Both tables are built once, on the first call, and shared by every later call; C++
    // initialises function-local statics thread-safely.
    static const std::map<QString, QStyle::StandardPixmap> estandar = {
        {"actNuevo", QStyle::SP_FileIcon},
        {"actAbrir", QStyle::SP_DialogOpenButton},
        {"actGuardar", QStyle::SP_DialogSaveButton},
        {"actBorrar", QStyle::SP_TrashIcon},
        {"actCerrar", QStyle::SP_DialogCloseButton},
        {"actMarcha", QStyle::SP_MediaPlay},
        {"actParo", QStyle::SP_MediaPause},
        {"actAbortar", QStyle::SP_MediaStop},
        {"actMarchaDeLinea", QStyle::SP_MediaSkipForward},
        {"actPararPaso", QStyle::SP_MediaSeekForward},
        {"actAyuda", QStyle::SP_DialogHelpButton},
        {"actAcerca", QStyle::SP_MessageBoxInformation},
        {"actSalir", QStyle::SP_DialogCancelButton},
        {"actPreferencias", QStyle::SP_FileDialogDetailedView},
        {"actEditor", QStyle::SP_FileDialogContentsView},
        {"actGestor", QStyle::SP_FileDialogInfoView},
        {"actImprimir", QStyle::SP_FileDialogListView},
        {"actVerErrores", QStyle::SP_MessageBoxWarning},
    };
    static const QColor azul(52, 101, 164), verde(78, 154, 6), gris(85, 87, 83), naranja(206, 92, 0);
    // Keys are action object names; "Plano", the one key without the act prefix, is matched
    // exactly as written.
    static const std::map<QString, Glifo> glifos = {
        {"actVista1", {"1", azul}},
        {"actVista2", {"2", azul}},
        {"actVista3", {"3", azul}},
        {"actVista4", {"4", azul}},
        {"actVistaNumerica", {"123", azul}},
        {"actZoomMas", {"+", gris}},
        {"actZoomMenos", {"\u2212", gris}},
        {"actZoomVentana", {"[ ]", gris}},
        {"actZoomInicial", {"1:1", gris}},
        {"actAxis3D", {"3D", gris}},
        {"actAxisXY", {"XY", gris}},
        {"actAxisXZ", {"XZ", gris}},
        {"actAxisYZ", {"YZ", gris}},
        {"actAxis", {"xyz", gris}},
        {"actLight", {"\u2600", naranja}},
        {"actTryR", {"R", verde}},
        {"actTryT", {"T", verde}},
        {"actSeccion34", {"\u00be", gris}},
        {"actSeccionPlano", {"\u2215", gris}},
        {"actTransparente", {"\u25cc", gris}},
        {"actPorta", {"\u2293", gris}},
        {"actInspeccion", {"?", gris}},
        {"actPararNada", {"\u2014", naranja}},
        {"actPararColision", {"\u2736", naranja}},
        {"actPararHerramienta", {"T", naranja}},
        {"actPararM00", {"M0", naranja}},
        {"actPararM01", {"M1", naranja}},
        {"actVelocidadAlta", {"A", azul}},
        {"actVelocidadMedia", {"M", azul}},
        {"actVelocidadBaja", {"B", azul}},
        {"actColorTRY", {"\u25a0", verde}},
        {"actColorHerramientas", {"\u25a0", naranja}},
        {"actColorFondo", {"\u25a0", gris}},
        {"actMail", {"@", azul}},
        {"Plano", {"\u25e7", gris}},
    };
    // The standard table is searched first, so a name in both tables would get the style's icon;
    // the two tables share no key. The style is dereferenced only for a standard name, so a null
    // style is harmless for the other names.
    if (auto it = estandar.find(accion); it != estandar.end()) return estilo->standardIcon(it->second);
    if (auto it = glifos.find(accion); it != glifos.end())
        return IconoGlifo(QString::fromUtf8(it->second.texto), it->second.color);
    // An unlisted name gives a null icon, which callers can test with isNull().
    return {};
}

} // namespace talvora
