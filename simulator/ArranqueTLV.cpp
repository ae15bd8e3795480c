/*
 * Works out start-up details of TLV: the project path from the command-line arguments, and the
 * name of the local socket through which a later start reaches the first.
 */
#include "ArranqueTLV.h"

#include "common/TextHelpers.h"

namespace talvora {

std::string ProyectoDeLineaOrdenes(const std::vector<std::string>& argumentos)
{
    // The first "/F:" argument wins wherever it stands; "/f:job.prj" gives "job.prj".
    for (const std::string& argumento : argumentos)
        if (argumento.size() >= 3 && iequals(std::string_view(argumento).substr(0, 3), "/F:"))
            return argumento.substr(3);
    std::string unidos;
    for (const std::string& argumento : argumentos) {
        if (!unidos.empty()) unidos += ' ';
        unidos += argumento;
    }
    return unidos;
}

std::string NombreServidorInstancia(const std::string& carpetaRuntime, unsigned idUsuario)
{
    if (!carpetaRuntime.empty() && carpetaRuntime.front() == '/')
        return (carpetaRuntime.back() == '/' ? carpetaRuntime : carpetaRuntime + "/") + "talvora-TLV";
    // An empty or relative runtime folder falls back to a name that carries the user id.
    return "talvora-TLV-" + std::to_string(idUsuario);
}

} // namespace talvora
