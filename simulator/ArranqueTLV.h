#pragma once

#include <string>
#include <vector>

namespace talvora {

// The project named on the command line (program name excluded): an argument starting with "/F:" in
// any case gives the path after those three characters; otherwise all arguments joined with single
// blanks (a path with blanks given unquoted). Empty when there are no arguments.
std::string ProyectoDeLineaOrdenes(const std::vector<std::string>& argumentos);

// The local socket through which a second start of TLV hands its project to the first. One per user:
// in the user's runtime folder when there is one, else a name that carries the user id, so that users
// sharing a machine never reach each other's program.
std::string NombreServidorInstancia(const std::string& carpetaRuntime, unsigned idUsuario);

} // namespace talvora
