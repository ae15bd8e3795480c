/*
 * Reads the Gestor program's command line into an OrdenGestor, then derives from it the hand-over
 * contents and the export to call. Options taking values consume the following argument; the one
 * bare argument is the project.
 */
#include "OrdenGestor.h"

#include "common/NumberFormat.h"
#include "common/Paths.h"
#include "common/Preferencias.h"
#include "common/TextHelpers.h"
#include "project/TPRJ.h"

namespace talvora::gestor {

std::optional<OrdenGestor> LeerOrdenGestor(const std::vector<std::string>& argumentos, std::string& error)
{
    OrdenGestor orden;
    auto entero = [&](size_t& i, int& destino) {
        // The value must exist and parse as an integer, otherwise the error names the option.
        if (i + 1 >= argumentos.size() || !parseInteger(argumentos[i + 1])) {
            error = argumentos[i] + " needs a whole number";
            return false;
        }
        // `++i` consumes the value so the loop does not read it as an argument.
        destino = *parseInteger(argumentos[++i]);
        return true;
    };
    for (size_t i = 0; i < argumentos.size(); ++i) {
        const std::string& a = argumentos[i];
        if (a == "--pagina") {
            if (!entero(i, orden.pagina)) return std::nullopt;
        } else if (a == "--modo-entrada") {
            if (!entero(i, orden.modoEntrada)) return std::nullopt;
        } else if (a == "--tipo-maquina") {
            if (!entero(i, orden.tipoMaquina)) return std::nullopt;
        } else if (a == "--maquina") {
            if (i + 1 >= argumentos.size()) {
                error = a + " needs a file name";
                return std::nullopt;
            }
            orden.maquina = argumentos[++i];
        } else if (a == "--configurar") {
            orden.configurar = true;
        } else if (a.starts_with("--") || !orden.proyecto.empty()) {
            error = "unexpected argument " + a;
            return std::nullopt;
        } else {
            orden.proyecto = a;
        }
    }
    if (orden.proyecto.empty()) {
        error = "no project named";
        return std::nullopt;
    }
    return orden;
}

EntregaGestor EntregaDeOrden(const OrdenGestor& orden)
{
    // The project path is made absolute, so the program and title handed over do not depend on the
    // working folder.
    const std::filesystem::path proyecto = std::filesystem::absolute(orden.proyecto);
    TPRJ prj;
    // A project that fails to load makes this throw.
    prj.Cargar(proyecto);
    EntregaGestor e;
    e.control = prj.Maquina.ControlText;
    e.programa = withExtension(proyecto, ".nc").string();
    e.titulo = proyecto.string();
    e.maquina = orden.maquina;
    e.modoEntrada = orden.modoEntrada;
    e.tipoMaquina = orden.tipoMaquina;
    // The ".dem" extension, in any case, marks a demonstration.
    e.demostracion = iequals(proyecto.extension().string(), ".dem");
    e.pagina = orden.pagina;
    // Mode 0 when configuring, 2 otherwise.
    e.modo = orden.configurar ? 0 : 2;
    e.registro = PreferenciaLogEnabled();
    return e;
}

const char* ExportacionDeOrden(const OrdenGestor& orden)
{
    // These must match the names the manager library exports.
    return orden.configurar ? "ShowGestorParaGuardarCfg" : "ShowGestor";
}

} // namespace talvora::gestor
