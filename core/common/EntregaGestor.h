#pragma once

#include <filesystem>
#include <string>

namespace talvora {

// What a caller hands the manager in "GestorPRJ.ini", section General. The simulator writes it and the
// manager library reads it with these two functions, so both sides keep one format.
struct EntregaGestor {
    std::string control;       // `Control`: the control's folder under CONTROLS
    std::string programa;      // `Program`: the CNC program's full path; the project is its .prj
    std::string titulo;        // `Title`: the caption after the entry mode's texts
    std::string maquina;       // `Machine`: machine model file under the program folder's LIB (entry modes 1, 2)
    int modoEntrada = 0;       // `ModoEntrada`: 0 tool bar, 1 and 2 soft-key panel
    int tipoMaquina = 0;       // `TipoMaquina`: 1 mill, 2 lathe, 0 from the project
    bool demostracion = false; // `DemoMode`: a demonstration project, never saved
    int pagina = -1;           // `Pagina`: -1 or 0 all pages, 1 to 9 one page, other values none
    char separador = '.';      // `Separator`: its first character
    int modo = 2;              // `Modo`: 0 configuration mode, any other value normal
    bool registro = true;      // `LogEnabled`: the activity log is on
};

// The hand-over file, in this user's private runtime folder.
std::filesystem::path FicheroGestorPRJ();

// Missing keys (or a missing file) read as their defaults; throws FileError when the file cannot be read.
EntregaGestor LeerEntregaGestor(const std::filesystem::path& fichero);
// Writes the file whole, atomically, in the order the reader takes the keys; `Machine` only when set.
void EscribirEntregaGestor(const std::filesystem::path& fichero, const EntregaGestor& entrega);

} // namespace talvora
