#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace talvora {

// The help of TLV: HTML pages in the program folder's help/<language>/, one page per topic. A help
// request names a context: 0 the contents, a main-window command its Tag, a window the number below.
namespace ayuda {
constexpr int Contenido = 0;
constexpr int Asistente = 101;
constexpr int VentanaErrores = 102;
constexpr int ColoresTrayectoria = 103;
constexpr int LineaInicio = 104;
constexpr int Calculo = 105;
constexpr int Preferencias = 106;
constexpr int Informe = 107;
constexpr int Editor = 108;
constexpr int Gestor = 109;
constexpr int HerramientasMotor = 110;
constexpr int TemaEditor = 300; // the editor's help command
constexpr int TemaGestor = 400; // the manager's help command and its tool pages' help buttons
} // namespace ayuda

// The page of a context ("index.html" for the contents and for a context without a page of its own).
std::string PaginaDeContexto(int contexto);

// The context of a window by its object name ("FormError"...); the contents for any other window.
int ContextoDeVentana(std::string_view nombre);

// The folder of the help pages for language `idioma` (the 1-based index of Language.sib): "es" for
// the first language, Spanish; "en" for every other, the pages being written in those two only.
std::string CarpetaIdiomaAyuda(int idioma);

// The page file of `contexto` in language `idioma` below `carpetaPrograma`.
std::filesystem::path RutaAyuda(const std::filesystem::path& carpetaPrograma, int idioma, int contexto);

} // namespace talvora
