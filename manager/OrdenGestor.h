#pragma once

#include "common/EntregaGestor.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace talvora::gestor {

// What the Gestor program was asked on its command line:
//   Gestor [--pagina N] [--configurar] [--modo-entrada N --tipo-maquina N --maquina FILE] PROJECT
struct OrdenGestor {
    std::filesystem::path proyecto;
    int pagina = -1;
    bool configurar = false; // configuration mode: the manager's permissions are saved on closing
    int modoEntrada = 0;
    int tipoMaquina = 0;
    std::string maquina;
};

// The order, or nullopt with `error` saying what is wrong.
std::optional<OrdenGestor> LeerOrdenGestor(const std::vector<std::string>& argumentos, std::string& error);

// The hand-over file's contents for the order: the project's control and program, the user's log switch.
EntregaGestor EntregaDeOrden(const OrdenGestor& orden);

// The export the order calls.
const char* ExportacionDeOrden(const OrdenGestor& orden);

} // namespace talvora::gestor
