#pragma once

#include <filesystem>
#include <string>

namespace talvora {

// What a control's folder tells the simulator and the editor: the plug-in libraries (full paths, empty
// when Control.ini names none), the "%" rule, the language file, and the editor's internal-name format,
// formatting style and whether it offers renumbering.
struct DescripcionControl {
    std::string nombre;
    std::filesystem::path carpeta;
    std::filesystem::path analizador, calculadora, procesador;
    int porciento = 1;
    std::filesystem::path ficheroIdioma;
    std::string nombreInterno;
    int formatear = 0;
    bool renumerar = true;
};

enum class ReferenciaPlugins { Analizador, Calculadora };

// Reads CONTROLS/<control>/Control.ini of `programa`. The library named by `referencia` decides where
// all three live: when it exists beside the program, every name is taken from the program folder,
// otherwise from the control's folder. A missing folder or file reads as a control with no libraries.
DescripcionControl LeerDescripcionControl(const std::filesystem::path& programa, const std::string& control,
                                          ReferenciaPlugins referencia);

} // namespace talvora
