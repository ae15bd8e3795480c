/*
 * Checks the editor's two sets of function keys and how the panel works with them. It covers the
 * command, title and hint for each key and which set follows each command. It also checks which
 * shortcuts the panel takes over from the commands, the caption prefix and displayed name, and
 * which commands still work in configuration mode. The ToolWindowPlacement fixture gives each test
 * its own settings file in a temporary folder. It checks that the function and error windows'
 * positions are read, defaulted and saved without disturbing the rest of that file.
 */
#include "editor/PanelTeclas.h"
#include "editor/PermisosEditor.h"
#include "editor/PosicionVentana.h"

#include "common/TablaTextos.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace talvora;
using namespace talvora::editor;

namespace {

using enum JuegoTeclas;

TEST(FunctionKeys, TheTwoSetsNameTheirCommandsAndEveryTextExists)
{
    const auto& principal = TeclasPanel(Principal);
    const auto& edicion = TeclasPanel(Edicion);
    // Both expected lists hold nine commands. Slot 6 of the editing set is empty, and its title
    // number is 0, which is checked below.
    const std::string esperadoPrincipal[] = {"actSalir",    "actInsertarGM", "actEditar",   "actIrALinea", "actBuscar",
                                             "actAnalizar", "actGuardar",    "actImprimir", "actAyudaGM"};
    const std::string esperadoEdicion[] = {"actMenuEditor", "actCortar",          "actCopiar", "actPegar",
                                           "actDeshacer",   "actInsertarArchivo", "",          "actRenumerar",
                                           "actReemplazar"};
    for (int i = 0; i < kTeclasPanel; ++i) {
        EXPECT_EQ(principal[i].accion, esperadoPrincipal[i]) << i;
        EXPECT_EQ(edicion[i].accion, esperadoEdicion[i]) << i;
    }
    // A few text numbers are pinned here. The loop further down then proves that every non-zero
    // number resolves to a text.
    EXPECT_EQ(principal[0].titulo, 101200);
    EXPECT_EQ(principal[8].pista, 102217);
    EXPECT_EQ(edicion[5].titulo, 101290);
    EXPECT_EQ(edicion[6].titulo, 0);

    // The language table ships two levels above the test data folder, under resources.
    const TablaTextos textos =
        TablaTextos::Cargar(fs::path(TALVORA_TEST_DATA) / ".." / ".." / "resources" / "Language.sib");
    // Every title and hint number of both sets must have a non-empty text in languages 1 and 2.
    // Zero means the key has no text, so it is skipped.
    for (const auto* juego : {&principal, &edicion})
        for (const TeclaPanel& t : *juego)
            for (int numero : {t.titulo, t.pista})
                for (int idioma : {1, 2})
                    if (numero != 0) {
                        EXPECT_FALSE(textos.texto(ClaveNumerada(numero), idioma).empty()) << numero;
                    }
}

TEST(FunctionKeys, WhichSetFollowsACommand)
{
    struct Caso {
        JuegoTeclas antes;
        const char* accion;
        JuegoTeclas despues;
    };
    // The edit command switches from the main set to the editing set. In the editing set, most
    // commands lead back to the main set, but select-all and search keep the editing set. Main-set
    // commands other than edit keep the main set.
    const Caso casos[] = {
        {Principal, "actEditar", Edicion},        {Edicion, "actMenuEditor", Principal},
        {Edicion, "actCortar", Principal},        {Edicion, "actCopiar", Principal},
        {Edicion, "actPegar", Principal},         {Edicion, "actDeshacer", Principal},
        {Edicion, "actReemplazar", Principal},    {Edicion, "actInsertarArchivo", Principal},
        {Edicion, "actNombre", Principal},        {Edicion, "actRenumerar", Principal},
        {Edicion, "actSeleccionarTodo", Edicion}, {Edicion, "actBuscar", Edicion},
        {Principal, "actIrALinea", Principal},    {Principal, "actGuardar", Principal},
    };
    for (const Caso& c : casos) EXPECT_EQ(JuegoTrasOrden(c.antes, c.accion), c.despues) << c.accion;
}

TEST(FunctionKeys, ThePanelTakesEscAndTheFunctionKeysFromTheCommands)
{
    struct Caso {
        const char* atajo;
        int modo;
        const char* queda;
    };
    // In mode 0 every shortcut is kept. In modes 1 and 2 the listed cases expect F1, F2, F8 and
    // Esc to come back empty because the panel takes them, while F9, F10, Ctrl shortcuts and an
    // empty shortcut pass through unchanged.
    const Caso casos[] = {{"F1", 0, "F1"},         {"F2", 0, "F2"},   {"F1", 1, ""},   {"F2", 2, ""},
                          {"F8", 1, ""},           {"Esc", 1, ""},    {"F9", 1, "F9"}, {"Ctrl+X", 1, "Ctrl+X"},
                          {"Ctrl+E", 2, "Ctrl+E"}, {"F10", 1, "F10"}, {"", 1, ""}};
    for (const Caso& c : casos) EXPECT_EQ(AtajoEnModo(c.atajo, c.modo), c.queda) << c.atajo << " " << c.modo;
}

TEST(FunctionKeys, CaptionPrefixAndDisplayName)
{
    // The lookup wraps each number in angle brackets, so the expected strings show which text
    // numbers the prefix joins. Modes 0 and 1 put 10000 or 10001 before 101103 with " - ", and
    // mode 2 gives 101103 alone.
    const auto texto = [](int n) { return "<" + std::to_string(n) + ">"; };
    EXPECT_EQ(PrefijoTitulo(0, texto), "<10000> - <101103> ");
    EXPECT_EQ(PrefijoTitulo(1, texto), "<10001> - <101103> ");
    EXPECT_EQ(PrefijoTitulo(2, texto), "<101103> ");

    // The displayed name is lowercased and loses only its last extension, so "Placa.Fresa.prj"
    // keeps its inner dot as "placa.fresa".
    EXPECT_EQ(TextoNombreMostrado("EjeTorno.NC"), "ejetorno");
    EXPECT_EQ(TextoNombreMostrado("Placa.Fresa.prj"), "placa.fresa");
    EXPECT_EQ(TextoNombreMostrado("PIEZA"), "pieza");
    EXPECT_EQ(TextoNombreMostrado(""), "");
}

TEST(FunctionKeys, OnlyTheWaysAroundTheWindowActInConfigurationMode)
{
    // Only leaving the window and switching between the two sets act in configuration mode.
    // Editing, saving and help commands must not.
    for (const char* accion : {"actSalir", "actEditar", "actMenuEditor"}) EXPECT_TRUE(ActuaEnConfiguracion(accion));
    for (const char* accion : {"actGuardar", "actCortar", "actRenumerar", "actInsertarGM", "actAyuda"})
        EXPECT_FALSE(ActuaEnConfiguracion(accion)) << accion;
}

class ToolWindowPlacement : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id in the folder name keeps concurrent runs of the test binary from sharing
        // a settings file.
        carpeta_ = fs::temp_directory_path() / ("placement-" + std::to_string(::getpid()));
        fs::create_directories(carpeta_);
        ajustes_ = carpeta_ / "TLV.ini";
    }
    void TearDown() override { fs::remove_all(carpeta_); }
    std::string Texto() const
    {
        std::ifstream in(ajustes_);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path carpeta_, ajustes_;
};

TEST_F(ToolWindowPlacement, DefaultsWhenMissingAndRoundTripKeepingTheRestOfTheFile)
{
    // With no settings file, the function window gets the design position it is given. The error
    // window has a fixed default of its own.
    const PosicionVentana diseno{900, 90, 300, 400, true};
    EXPECT_EQ(LeerPosicionFunciones(ajustes_, diseno), diseno);
    EXPECT_EQ(LeerPosicionErrores(ajustes_), (PosicionVentana{250, 500, 453, 125, true}));

    // The file starts with CRLF line ends, an unrelated Font section and a FunCNC section marked
    // visible. Saving must keep the Font bytes and rewrite Visible to 0.
    std::ofstream(ajustes_) << "[Font]\r\nSize=14\r\n[FunCNC]\r\nVisible=1\r\n";
    GuardarPosicionFunciones(ajustes_, {10, 20, 330, 440, false});
    GuardarPosicionErrores(ajustes_, {40, 600, 500, 150, true});
    EXPECT_EQ(LeerPosicionFunciones(ajustes_, diseno), (PosicionVentana{10, 20, 330, 440, false}));
    EXPECT_EQ(LeerPosicionErrores(ajustes_), (PosicionVentana{40, 600, 500, 150, true}));
    const std::string texto = Texto();
    EXPECT_NE(texto.find("[Font]\r\nSize=14\r\n"), std::string::npos) << texto;
    EXPECT_NE(texto.find("Visible=0"), std::string::npos) << texto;
    EXPECT_NE(texto.find("[Error]"), std::string::npos) << texto;
    // The error window is saved as visible, yet no Visible key may follow its section header.
    EXPECT_EQ(texto.find("Visible", texto.find("[Error]")), std::string::npos) << texto;
}

TEST_F(ToolWindowPlacement, AWindowTooSmallToSeeGetsItsDesignSize)
{
    // Left and Top are kept, but a width of 0 and a height of -3 fall back to the design size. For
    // the error window, a width of 2 and an unreadable height "abc" both fall back to its default
    // size.
    std::ofstream(ajustes_) << "[FunCNC]\nLeft=5\nTop=6\nWidth=0\nHeight=-3\n[Error]\nWidth=2\nHeight=abc\n";
    EXPECT_EQ(LeerPosicionFunciones(ajustes_, {900, 90, 300, 400, true}), (PosicionVentana{5, 6, 300, 400, true}));
    EXPECT_EQ(LeerPosicionErrores(ajustes_), (PosicionVentana{250, 500, 453, 125, true}));
}

} // namespace
