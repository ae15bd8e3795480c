/*
 * Maps help contexts to page names and window object names to contexts, then joins folder,
 * language and page into a path. Command Tags are filled in ranges and window contexts one by one.
 * A context or window that no table lists falls back to the contents page.
 */
#include "PaginasAyuda.h"

#include <map>

namespace talvora {

namespace {

// Contexts 1 to 55 are the Tags of the main window's commands.
const std::map<int, const char*>& Paginas()
{
    // The immediately invoked lambda builds the table once, on first use; every later call returns
    // the same map.
    static const std::map<int, const char*> paginas = [] {
        std::map<int, const char*> p;
        // Both ends are included, so poner(9, 10, ...) sets contexts 9 and 10.
        auto poner = [&p](int desde, int hasta, const char* pagina) {
            for (int c = desde; c <= hasta; ++c) p[c] = pagina;
        };
        poner(1, 5, "proyecto.html");
        poner(6, 6, "gestor.html");
        poner(7, 7, "editor.html");
        poner(8, 8, "preferencias.html");
        poner(9, 10, "informe.html");
        poner(11, 14, "vistas.html");
        poner(15, 15, "numerica.html");
        poner(16, 17, "herramientas.html");
        poner(18, 25, "vistas.html");
        poner(26, 27, "trayectorias.html");
        poner(28, 28, "vistas.html");
        poner(29, 29, "herramientas.html");
        poner(30, 31, "vistas.html");
        poner(32, 34, "simulacion.html");
        poner(35, 35, "linea.html");
        poner(36, 41, "paradas.html");
        poner(42, 44, "simulacion.html");
        poner(45, 45, "herramientas.html");
        poner(46, 46, "trayectorias.html");
        poner(47, 47, "herramientas.html");
        poner(48, 51, "ventana.html");
        poner(52, 52, "errores.html");
        // Tag 53 is given no page, so it falls back to index.html, as context 0 does.
        poner(54, 55, "ventana.html");
        // Window contexts (101 to 110, 300, 400) lie outside 1 to 55, so none of them overwrites a
        // command Tag.
        p[ayuda::Asistente] = "proyecto.html";
        p[ayuda::VentanaErrores] = "errores.html";
        p[ayuda::ColoresTrayectoria] = "trayectorias.html";
        p[ayuda::LineaInicio] = "linea.html";
        p[ayuda::Calculo] = "errores.html";
        p[ayuda::Preferencias] = "preferencias.html";
        p[ayuda::Informe] = "informe.html";
        p[ayuda::Editor] = "editor.html";
        p[ayuda::Gestor] = "gestor.html";
        p[ayuda::HerramientasMotor] = "herramientas.html";
        p[ayuda::TemaEditor] = "editor.html";
        p[ayuda::TemaGestor] = "gestor.html";
        return p;
    }();
    return paginas;
}

} // namespace

std::string PaginaDeContexto(int contexto)
{
    const auto it = Paginas().find(contexto);
    // Both calls return the same static map, so comparing with its end() is valid.
    return it == Paginas().end() ? "index.html" : it->second;
}

int ContextoDeVentana(std::string_view nombre)
{
    // The string_view keys view string literals, which last for the whole program. Several names
    // may share a context, as FormError and ErrorListDialog do.
    static const std::map<std::string_view, int> ventanas = {
        {"FormAsistente", ayuda::Asistente},
        {"FormError", ayuda::VentanaErrores},
        {"ErrorListDialog", ayuda::VentanaErrores},
        {"FormColor", ayuda::ColoresTrayectoria},
        {"FormPedirNumero", ayuda::LineaInicio},
        {"FormAbortarTrayectorias", ayuda::Calculo},
        {"FormPreferencias", ayuda::Preferencias},
        {"FormPreview", ayuda::Informe},
        {"FormEditor", ayuda::Editor},
        {"FormGestor", ayuda::Gestor},
        {"AxesTool", ayuda::HerramientasMotor},
        {"LightTool", ayuda::HerramientasMotor},
        {"SectionPlaneTool", ayuda::HerramientasMotor},
        {"InspectionTool", ayuda::HerramientasMotor},
        {"ToolColourDialog", ayuda::HerramientasMotor},
    };
    const auto it = ventanas.find(nombre);
    return it == ventanas.end() ? ayuda::Contenido : it->second;
}

// Only 1 gives "es"; 0, negative values and every other index give "en".
std::string CarpetaIdiomaAyuda(int idioma) { return idioma == 1 ? "es" : "en"; }

std::filesystem::path RutaAyuda(const std::filesystem::path& carpetaPrograma, int idioma, int contexto)
{
    // For example, idioma 1 and context 7 give <carpetaPrograma>/help/es/editor.html.
    return carpetaPrograma / "help" / CarpetaIdiomaAyuda(idioma) / PaginaDeContexto(contexto);
}

} // namespace talvora
