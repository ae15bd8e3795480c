// The manager window's rules without a window: where a page switch goes.
#include "manager/CambioPagina.h"
#include "manager/TextosGestor.h"

#include <gtest/gtest.h>

using namespace talvora::gestor;

namespace {

TEST(CambioDePagina, RefusalsInTheirOrder)
{
    struct Caso {
        const char* que;
        CambioPagina cambio;
        DestinoCambio destino;
        int mensaje;
        bool confirmar;
    };
    const auto cambio = [](bool deja, bool entra, bool elegida, bool vacio, bool control, bool configurando = false) {
        CambioPagina c;
        c.configurando = configurando;
        c.dejaHerramientas = deja;
        c.entraHerramientas = entra;
        c.herramientaElegida = elegida;
        c.numeroVacio = vacio;
        c.conControl = control;
        return c;
    };
    const Caso casos[] = {
        {"between other pages", cambio(false, false, true, true, false), DestinoCambio::Nueva, 0, false},
        {"leaving the tools commits", cambio(true, false, true, false, true), DestinoCambio::Nueva, 0, true},
        {"an empty number stays", cambio(true, false, true, true, true), DestinoCambio::Anterior,
         texto::SinNumeroHerramienta, false},
        {"an empty list has no number", cambio(true, false, false, true, true), DestinoCambio::Nueva, 0, true},
        {"no control: the machine first", cambio(false, true, true, false, false), DestinoCambio::Maquina,
         texto::SinControl, false},
        {"entering with a control", cambio(false, true, true, true, true), DestinoCambio::Nueva, 0, false},
        {"configuration switches freely", cambio(true, false, true, true, false, true), DestinoCambio::Nueva, 0, false},
        {"configuration enters freely", cambio(false, true, true, true, false, true), DestinoCambio::Nueva, 0, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        const DecisionCambio d = DecidirCambioPagina(c.cambio);
        EXPECT_EQ(d.destino, c.destino);
        EXPECT_EQ(d.mensaje, c.mensaje);
        EXPECT_EQ(d.confirmar, c.confirmar);
    }
}

} // namespace
