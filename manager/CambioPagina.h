#pragma once

namespace talvora::gestor {

// What the manager window knows when the user picks another page (normal mode).
struct CambioPagina {
    bool configurando = false;       // configuration mode: pages switch freely
    bool dejaHerramientas = false;   // the page being left is the tool page
    bool entraHerramientas = false;  // the page picked is the tool page
    bool herramientaElegida = false; // a tool of the list is being edited
    bool numeroVacio = false;        // its tool number edit is empty
    bool conControl = true;          // a control is chosen for the machine
};

enum class DestinoCambio {
    Nueva,    // the page picked
    Anterior, // back to the page being left
    Maquina,  // the machine page, to choose a control first
};

struct DecisionCambio {
    DestinoCambio destino = DestinoCambio::Nueva;
    int mensaje = 0;        // the message that says why the page picked is not shown; 0 when it is
    bool confirmar = false; // the tool being edited is committed first; a refused commit keeps the page
};

// Where a page switch goes. An empty tool number is refused before the commit, which would refuse it
// too with a message about duplicates that does not fit a page switch.
DecisionCambio DecidirCambioPagina(const CambioPagina& cambio);

} // namespace talvora::gestor
