// Opens the manager on a project without the simulator: writes the hand-over file and calls the manager
// library of the program folder.
#include "OrdenGestor.h"

#include "common/Paths.h"
#include "pipeline/Biblioteca.h"

#include <iostream>

int main(int argc, char** argv)
{
    using namespace talvora;
    std::string error;
    const auto orden = gestor::LeerOrdenGestor(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!orden) {
        std::cerr << "Gestor: " << error << "\nusage: Gestor [--pagina N] [--configurar] "
                  << "[--modo-entrada N --tipo-maquina N --maquina FILE] PROJECT\n";
        return 2;
    }
    try {
        EscribirEntregaGestor(FicheroGestorPRJ(), gestor::EntregaDeOrden(*orden));
        LlamarFuncionDll(programFolder() / "Gesmod.so", gestor::ExportacionDeOrden(*orden));
    } catch (const std::exception& fallo) {
        std::cerr << "Gestor: " << fallo.what() << '\n';
        return 1;
    }
    return 0;
}
