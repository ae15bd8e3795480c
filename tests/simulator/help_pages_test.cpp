// The help pages as shipped: every context finds its page in both languages, and the pages hold
// together without anything from outside the help folder.
#include "simulator/PaginasAyuda.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace fs = std::filesystem;
using namespace talvora;

namespace {

// The resources folder is reached from the test data folder, two levels up.
const fs::path kRecursos = fs::path(TALVORA_TEST_DATA) / ".." / ".." / "resources";

std::string leer(const fs::path& fichero)
{
    std::ifstream in(fichero, std::ios::binary);
    std::stringstream texto;
    texto << in.rdbuf();
    return texto.str();
}

// This returns the file names in one language's help folder. The two languages are compared by
// these sets.
std::set<std::string> paginas(const std::string& idioma)
{
    std::set<std::string> nombres;
    for (const auto& e : fs::directory_iterator(kRecursos / "help" / idioma)) nombres.insert(e.path().filename());
    return nombres;
}

TEST(HelpPages, EveryContextAndWindowFindsItsPageInBothLanguages)
{
    // Every context number from 0 to 200 must resolve to an existing file, for language 1 and for
    // language 2.
    for (int idioma : {1, 2})
        for (int contexto = 0; contexto <= 200; ++contexto)
            EXPECT_TRUE(fs::is_regular_file(RutaAyuda(kRecursos, idioma, contexto)))
                << RutaAyuda(kRecursos, idioma, contexto);
    // Both language folders must contain exactly the same page names.
    EXPECT_EQ(paginas("es"), paginas("en"));
}

TEST(HelpPages, ContextsLeadToThePagesAboutThem)
{
    // Context numbers with no page of their own (999 and -1) fall back to index.html, as Contenido
    // does.
    const struct {
        int contexto;
        const char* pagina;
    } casos[] = {{ayuda::Contenido, "index.html"},
                 {53, "index.html"},
                 {2, "proyecto.html"},
                 {32, "simulacion.html"},
                 {35, "linea.html"},
                 {39, "paradas.html"},
                 {15, "numerica.html"},
                 {26, "trayectorias.html"},
                 {45, "herramientas.html"},
                 {52, "errores.html"},
                 {7, "editor.html"},
                 {6, "gestor.html"},
                 {999, "index.html"},
                 {-1, "index.html"}};
    for (const auto& c : casos) EXPECT_EQ(PaginaDeContexto(c.contexto), c.pagina) << c.contexto;
    EXPECT_EQ(PaginaDeContexto(ContextoDeVentana("FormError")), "errores.html");
    EXPECT_EQ(PaginaDeContexto(ContextoDeVentana("FormPedirNumero")), "linea.html");
    EXPECT_EQ(PaginaDeContexto(ContextoDeVentana("SectionPlaneTool")), "herramientas.html");
    // A window with no context of its own gets Contenido.
    EXPECT_EQ(ContextoDeVentana("FormMsg"), ayuda::Contenido);
    EXPECT_EQ(CarpetaIdiomaAyuda(1), "es");
    EXPECT_EQ(CarpetaIdiomaAyuda(2), "en");
    EXPECT_EQ(CarpetaIdiomaAyuda(7), "en");
}

TEST(HelpPages, EveryLinkLeadsToAFileOfTheHelpAndNothingComesFromOutside)
{
    // The pattern captures the quoted target of each href or src attribute.
    static const std::regex enlace(R"((?:href|src)\s*=\s*"([^"]*)\")");
    // The help folder is made canonical so that the prefix check below compares resolved paths.
    const fs::path ayuda = fs::canonical(kRecursos / "help");
    for (const char* idioma : {"es", "en"}) {
        for (const std::string& nombre : paginas(idioma)) {
            const fs::path pagina = ayuda / idioma / nombre;
            const std::string html = leer(pagina);
            EXPECT_NE(html.find("<html lang=\"" + std::string(idioma) + "\">"), std::string::npos) << pagina;
            EXPECT_NE(html.find("<title>"), std::string::npos) << pagina;
            EXPECT_NE(html.find("href=\"../estilo.css\""), std::string::npos) << pagina;
            for (std::sregex_iterator it(html.begin(), html.end(), enlace), end; it != end; ++it) {
                const std::string destino = (*it)[1].str();
                // A colon in a target means a scheme such as http: or a drive, so any such link
                // points outside the help folder.
                ASSERT_EQ(destino.find(':'), std::string::npos) << pagina << ": " << destino;
                const fs::path fichero =
                    fs::weakly_canonical(pagina.parent_path() / destino.substr(0, destino.find('#')));
                EXPECT_TRUE(fs::is_regular_file(fichero)) << pagina << ": " << destino;
                EXPECT_EQ(fichero.string().rfind(ayuda.string(), 0), 0u) << pagina << ": " << destino;
            }
        }
    }
}

} // namespace
