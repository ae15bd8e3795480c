/*
 * Supplies the function-key panel's two key sets and the small rules around them: which set
 * follows a command, which shortcuts a command keeps in each entry mode, the caption before the
 * title and the launcher name shown in the status bar. TeclasPanel and JuegoTrasOrden use the same
 * action strings, so a name changed in one table must be changed in the other.
 */
#include "PanelTeclas.h"

#include "TextosEditor.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace talvora::editor {

const std::array<TeclaPanel, kTeclasPanel>& TeclasPanel(JuegoTeclas juego)
{
    // Both tables are built once, on the first call, and returned by reference, so the reference
    // stays valid after the call.
    static const std::array<TeclaPanel, kTeclasPanel> principal = {{
        {"actSalir", 101200, 101300},
        {"actInsertarGM", 102200, 102210},
        {"actEditar", 102201, 102211},
        {"actIrALinea", 102202, 102212},
        {"actBuscar", 102203, 102213},
        {"actAnalizar", 102204, 102214},
        {"actGuardar", 102205, 102215},
        {"actImprimir", 102206, 102216},
        {"actAyudaGM", 102207, 102217},
    }};
    // In the editing set the seventh key, F6, is blank: empty action and message numbers 0.
    static const std::array<TeclaPanel, kTeclasPanel> edicion = {{
        {"actMenuEditor", 101200, 101300},
        {"actCortar", 101245, 101345},
        {"actCopiar", 101246, 101346},
        {"actPegar", 101247, 101347},
        {"actDeshacer", 101248, 101348},
        {"actInsertarArchivo", 101290, 101390},
        {"", 0, 0},
        {"actRenumerar", 101250, 101350},
        {"actReemplazar", 101251, 101351},
    }};
    return juego == JuegoTeclas::Principal ? principal : edicion;
}

JuegoTeclas JuegoTrasOrden(JuegoTeclas juego, std::string_view accion)
{
    static constexpr std::string_view vuelven[] = {"actCortar",   "actCopiar",     "actPegar",
                                                   "actDeshacer", "actReemplazar", "actInsertarArchivo",
                                                   "actNombre",   "actRenumerar",  "actMenuEditor"};
    // actEditar is checked first and opens the editing set; a command in neither place leaves the
    // set as it was.
    if (accion == "actEditar") return JuegoTeclas::Edicion;
    if (std::find(std::begin(vuelven), std::end(vuelven), accion) != std::end(vuelven)) return JuegoTeclas::Principal;
    return juego;
}

std::string AtajoEnModo(const std::string& atajo, int modoEntrada)
{
    if (modoEntrada == 0) return atajo;
    // Only Esc and F1 to F8 are dropped: "F9" fails the digit check and "F10" the length check, so
    // both are kept.
    const bool tecla = atajo == "Esc" || (atajo.size() == 2 && atajo[0] == 'F' && atajo[1] >= '1' && atajo[1] <= '8');
    return tecla ? std::string() : atajo;
}

std::string PrefijoTitulo(int modoEntrada, const std::function<std::string(int)>& numerado)
{
    const std::string editor = numerado(texto::TituloEditor) + " ";
    switch (modoEntrada) {
    case 1: return numerado(texto::TituloTeclado) + " - " + editor;
    case 2: return editor;
    default: return numerado(texto::TituloPrograma) + " - " + editor;
    }
}

std::string TextoNombreMostrado(const std::string& nombre)
{
    // replace_extension with no argument removes the extension, so "Torno.EXE" becomes "torno".
    std::string texto = std::filesystem::path(nombre).replace_extension().string();
    std::transform(texto.begin(), texto.end(), texto.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return texto;
}

} // namespace talvora::editor
