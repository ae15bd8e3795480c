#pragma once

#include <optional>
#include <string>

namespace talvora {

// What a view keeps from one run of the program to the next.
struct AjustesVista {
    double psi3D = -60, fita3D = 60; // the last free orientation
    double psi = -60, fita = 60;     // the orientation shown
    float zoomA = 0, zoomB = 0;      // the engine's zoom pair; 0 leaves the engine's own
    bool trayecR = false, trayecT = false;
    bool operator==(const AjustesVista&) const = default;
};

// The settings key of view n (1-based): "Vista" n for a mill job, "VistaT" n for a lathe job.
std::string ClaveVista(int n, bool torno);
// "psi3D,fita3D,psi,fita,zoomA,zoomB,trayecR,trayecT"; nullopt when the value is not of that form.
std::optional<AjustesVista> LeerAjustesVista(const std::string& valor);
std::string EscribirAjustesVista(const AjustesVista& ajustes);

} // namespace talvora
