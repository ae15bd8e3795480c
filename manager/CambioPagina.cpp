/*
 * Decides where a page switch in normal mode goes, checking in order: configuration mode (free
 * switch), leaving the tool page with an empty tool number while a tool is being edited (stay),
 * then entering the tool page with no control chosen (go to the machine page).
 */
#include "CambioPagina.h"

#include "TextosGestor.h"

namespace talvora::gestor {

DecisionCambio DecidirCambioPagina(const CambioPagina& cambio)
{
    if (cambio.configurando) return {};
    if (cambio.dejaHerramientas && cambio.herramientaElegida && cambio.numeroVacio)
        return {DestinoCambio::Anterior, texto::SinNumeroHerramienta, false};
    if (cambio.entraHerramientas && !cambio.conControl) return {DestinoCambio::Maquina, texto::SinControl, false};
    return {DestinoCambio::Nueva, 0, cambio.dejaHerramientas};
}

} // namespace talvora::gestor
