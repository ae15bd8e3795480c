/*
 * Reads and writes the settings a view keeps between runs as one text of eight comma-separated
 * numbers, stored under a key for each view number and job kind.
 */
#include "AjustesVista.h"

#include "common/NumberFormat.h"
#include "common/TextHelpers.h"

namespace talvora {

// For example, ClaveVista(2, true) gives "VistaT2".
std::string ClaveVista(int n, bool torno) { return (torno ? "VistaT" : "Vista") + std::to_string(n); }

std::optional<AjustesVista> LeerAjustesVista(const std::string& valor)
{
    std::string resto = valor;
    double numeros[8];
    // Exactly eight fields are needed: "1,2,3" runs out early, and a ninth field leaves text
    // behind for the check below.
    for (double& numero : numeros) {
        if (resto.empty()) return std::nullopt;
        const auto leido = parseNumber(PartirEn(resto, ','));
        if (!leido) return std::nullopt;
        numero = *leido;
    }
    if (!resto.empty()) return std::nullopt;
    AjustesVista a;
    a.psi3D = numeros[0];
    a.fita3D = numeros[1];
    a.psi = numeros[2];
    a.fita = numeros[3];
    a.zoomA = static_cast<float>(numeros[4]);
    a.zoomB = static_cast<float>(numeros[5]);
    // Any non-zero number reads as true.
    a.trayecR = numeros[6] != 0;
    a.trayecT = numeros[7] != 0;
    return a;
}

std::string EscribirAjustesVista(const AjustesVista& a)
{
    // The flags are written as 1 or 0, so LeerAjustesVista reads them back unchanged.
    return formatGeneral(a.psi3D) + "," + formatGeneral(a.fita3D) + "," + formatGeneral(a.psi) + "," +
           formatGeneral(a.fita) + "," + formatGeneral(a.zoomA) + "," + formatGeneral(a.zoomB) + "," +
           (a.trayecR ? "1" : "0") + "," + (a.trayecT ? "1" : "0");
}

} // namespace talvora
