// The manager window's rules without a window: where a page switch goes, the soft-key panel's layout,
// the status bar's lathe tool type.
#include "manager/BarraEstadoGestor.h"
#include "manager/CambioPagina.h"
#include "manager/TeclasGestor.h"
#include "manager/TextosGestor.h"

#include <gtest/gtest.h>

using namespace talvora::gestor;

namespace {

// DecidirCambioPagina decides a page switch from flags alone: where to go, which message to show
// (0 for none), and whether to commit the tool.
TEST(CambioDePagina, RefusalsInTheirOrder)
{
    struct Caso {
        const char* que;
        CambioPagina cambio;
        DestinoCambio destino;
        int mensaje;
        bool confirmar;
    };
    // The arguments go in this order: leaving tools, entering tools, tool chosen, number empty,
    // has control, and configuring last, which defaults to false.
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
    // An empty number blocks leaving only when a tool is chosen; with an empty list the switch
    // goes through and is confirmed. A missing control sends entry to the machine page, and
    // configuring lets every switch through.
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

TEST(PanelTeclas, LargeFontsHaveTheirOwnLayoutAndNoKeyCoversAnother)
{
    struct Caso {
        int ppp;
        int alto, ancho, altoBoton, primera, ultima;
    };
    // Only 120 dpi gets the larger layout; 72, 96 and 144 all get the 96 dpi values, from 33 to
    // 695 across.
    for (const Caso& c : {Caso{96, 76, 68, 45, 33, 695}, Caso{120, 94, 83, 56, 41, 856}, Caso{144, 76, 68, 45, 33, 695},
                          Caso{72, 76, 68, 45, 33, 695}}) {
        SCOPED_TRACE(c.ppp);
        const GeometriaTeclas g = GeometriaPanelTeclas(c.ppp);
        EXPECT_EQ(g.alto, c.alto);
        EXPECT_EQ(g.anchoBoton, c.ancho);
        EXPECT_EQ(g.altoBoton, c.altoBoton);
        EXPECT_EQ(g.izquierda.front(), c.primera);
        EXPECT_EQ(g.izquierda.back(), c.ultima);
        // Leaves at least 15 pixels below each button for its key label.
        EXPECT_GE(g.alto - g.altoBoton, 15) << "room for the key labels under the buttons";
        for (size_t i = 1; i < g.izquierda.size(); ++i) {
            EXPECT_GE(g.izquierda[i] - g.izquierda[i - 1], g.anchoBoton) << i;
            // ESC stands apart, and so do F1 to F4 from F5 to F8.
            const bool aparte = i == 1 || i == 5;
            EXPECT_EQ(g.izquierda[i] - g.izquierda[i - 1] > g.izquierda[2] - g.izquierda[1], aparte) << i;
        }
    }
    // Only the first three keys carry actions (leave, save, print); every later key has none.
    EXPECT_STREQ(TeclasGestor()[0].accion, "actSalir");
    EXPECT_STREQ(TeclasGestor()[1].accion, "actGuardar");
    EXPECT_STREQ(TeclasGestor()[2].accion, "actImprimir");
    for (size_t i = 3; i < TeclasGestor().size(); ++i) EXPECT_EQ(TeclasGestor()[i].accion, nullptr) << i;
}

TEST(BarraEstado, TheLatheToolTypeByItsCodeOrItsCharactersCode)
{
    const std::pair<const char*, int> casos[] = {
        {"0", 101110}, {"1", 101111}, {"3", 101113}, {" 2 ", 101112}, {"49", 101111}, {"51", 101113},
        {"4", 0},      {"48", 0},     {"", 0},       {"x", 0},        {"-1", 0},
    };
    for (const auto& [valor, numero] : casos) EXPECT_EQ(TextoTipoTorno(valor), numero) << valor;
    // The shown name is lower case and has no extension.
    EXPECT_EQ(NombreMostrado("Torreta Trasera.tlv"), "torreta trasera");
    EXPECT_EQ(NombreMostrado("TORNO"), "torno");
}

} // namespace
