#include "EstadoAcciones.h"

#include <array>
#include <string_view>

namespace talvora {

namespace {

constexpr std::array kHerramientasVista = {"actSeccionPlano", "actInspeccion", "actAxis", "actLight", "actZoomMas",
                                           "actZoomMenos",    "Plano",         "actTryT", "actTryR"};

constexpr std::array kVistasGraficas = {"actVista1",       "actVista2",       "actVista3",      "actVista4",
                                        "actZoomMas",      "actZoomMenos",    "actZoomVentana", "actZoomInicial",
                                        "actAxis3D",       "actAxisXY",       "actAxisXZ",      "actAxisYZ",
                                        "Plano",           "actTryR",         "actTryT",        "actSeccion34",
                                        "actSeccionPlano", "actTransparente", "actInspeccion"};

struct AccionMenu {
    std::string_view accion;
    std::string_view menu;
};

// The menus of the commands that also have tool bar buttons or shortcuts.
constexpr std::array<AccionMenu, 45> kMenus = {{
    {"actVista1", "miVer"},
    {"actVista2", "miVer"},
    {"actVista3", "miVer"},
    {"actVista4", "miVer"},
    {"actVistaNumerica", "miVer"},
    {"actAxis", "miVer"},
    {"actLight", "miVer"},
    {"actZoomMas", "miVer"},
    {"actZoomMenos", "miVer"},
    {"actZoomVentana", "miVer"},
    {"actZoomInicial", "miVer"},
    {"actAxis3D", "miVer"},
    {"actAxisXY", "miVer"},
    {"actAxisXZ", "miVer"},
    {"actAxisYZ", "miVer"},
    {"actTryR", "miVer"},
    {"actTryT", "miVer"},
    {"actSeccion34", "miVer"},
    {"actSeccionPlano", "miVer"},
    {"actTransparente", "miVer"},
    {"actPorta", "miVer"},
    {"actInspeccion", "miVer"},
    {"actVerErrores", "miVer"},
    {"Plano", "miVer"},
    {"actMarcha", "miSimulacion"},
    {"actParo", "miSimulacion"},
    {"actAbortar", "miSimulacion"},
    {"actMarchaDeLinea", "miSimulacion"},
    {"actPararNada", "miSimulacion"},
    {"actPararColision", "miSimulacion"},
    {"actPararHerramienta", "miSimulacion"},
    {"actPararM00", "miSimulacion"},
    {"actPararM01", "miSimulacion"},
    {"actPararPaso", "miSimulacion"},
    {"actVelocidadAlta", "miSimulacion"},
    {"actVelocidadMedia", "miSimulacion"},
    {"actVelocidadBaja", "miSimulacion"},
    {"actPreferencias", "miOpciones"},
    {"actColorTRY", "miOpciones"},
    {"actColorHerramientas", "miOpciones"},
    {"actColorFondo", "miOpciones"},
    {"actVerControl", "miVentana"},
    {"actVerEstado", "miVentana"},
    {"actVerISO", "miVentana"},
    {"actVerHerramientas", "miVentana"},
}};

} // namespace

std::string MenuDeAccion(const std::string& accion)
{
    for (const AccionMenu& entrada : kMenus)
        if (entrada.accion == accion) return std::string(entrada.menu);
    return {};
}

std::map<std::string, bool> EstadosAcciones(const SituacionSesion& s)
{
    const bool abriendo = s.estado == EstadoSesion::Abriendo;
    const bool enMarcha = s.estado == EstadoSesion::Reproduciendo;
    const bool abortado = s.estado == EstadoSesion::Abortado;
    const bool cargado = s.estado == EstadoSesion::Cargado || enMarcha || s.estado == EstadoSesion::Parado ||
                         abortado || s.estado == EstadoSesion::Terminado;
    const bool quieto = cargado && !enMarcha;

    std::map<std::string, bool> e;
    // While a job plays only the simulation menu stays; the others come back by these same rules.
    e["miProyecto"] = !enMarcha;
    e["miVer"] = quieto && !s.lineaPendiente;
    e["miSimulacion"] = cargado;
    e["miOpciones"] = quieto && !s.lineaPendiente;
    e["miVentana"] = !enMarcha;

    // An opening runs while the window stays live: a second one is not started meanwhile.
    e["actNuevo"] = !enMarcha && !abriendo;
    e["actAbrir"] = !enMarcha && !abriendo;
    e["actGuardar"] = abriendo || cargado;
    e["actBorrar"] = !cargado && !abriendo;
    e["actCerrar"] = abriendo || quieto;
    const bool editable = abriendo || (quieto && (s.progreso == 0 || s.progreso == 100 || abortado));
    e["actGestor"] = editable;
    e["actEditor"] = editable;
    e["actMarcha"] = quieto && !s.lineaPendiente;
    e["actParo"] = enMarcha && !s.lineaPendiente;
    e["actAbortar"] = quieto && s.progreso >= 1 && s.progreso <= 99 && !abortado && !s.lineaPendiente;
    e["actMarchaDeLinea"] = quieto;
    for (const char* herramienta : kHerramientasVista) e[herramienta] = quieto && !s.lineaPendiente;
    // A lathe job has two views, and only a turned part has a three-quarter section.
    e["actVista3"] = !s.torno;
    e["actVista4"] = !s.torno;
    e["actSeccion34"] = s.torno;
    // Behind the numeric view the graphic views cannot be seen, so they are not changed.
    if (s.vistaNumerica)
        for (const char* grafica : kVistasGraficas) e[grafica] = false;
    e["actPrevisualizar"] = cargado;
    e["actImprimir"] = cargado;
    e["actMail"] = cargado;
    e["actVerErrores"] = cargado && s.errores != 0;
    // The job no longer follows the program: no start until the user mends it in the editor or the manager.
    if (s.reconstruccionFallida) {
        e["actMarcha"] = false;
        e["actEditor"] = !enMarcha && !abriendo;
        e["actGestor"] = !enMarcha && !abriendo;
    }
    // The program that made a project fail to open is mended in the editor.
    if (s.aperturaFallida && s.estado == EstadoSesion::SinProyecto) e["actEditor"] = true;
    return e;
}

} // namespace talvora
