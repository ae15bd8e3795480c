// The tool pages' rules without a window: tool names, the ordered list and the commit of an edited tool,
// tool library files, and what a control's file says about tools.
#include "manager/BibliotecaHerramientas.h"
#include "manager/ControlHerramientas.h"
#include "manager/ListaHerramientas.h"
#include "manager/NombreHerramienta.h"
#include "manager/TextosHerramientas.h"

#include "common/TextHelpers.h"
#include "project/TPRJ.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace fs = std::filesystem;
using namespace talvora;
using namespace talvora::gestor;

namespace {

// The bundled example projects, reached from the test data folder.
const fs::path kEjemplos = fs::path(TALVORA_TEST_DATA) / ".." / ".." / "resources" / "Plantillas";

// Puts the identity both in the title and in the _NumHta and _Corrector tokens. Example: Linea(3,
// 2) gives "Tool=T3.2:^ _NumHta=3 _Corrector=2 Type=FLAT D=5.00000 ".
std::string Linea(int numero, int corrector, const std::string& resto = "Type=FLAT D=5.00000 ")
{
    return "Tool=T" + std::to_string(numero) + "." + std::to_string(corrector) +
           ":^ _NumHta=" + std::to_string(numero) + " _Corrector=" + std::to_string(corrector) + " " + resto;
}

// The list's (number, corrector) pairs in order, read from each line's tokens.
std::vector<std::pair<int, int>> Identidades(const ListaHerramientas& lista)
{
    std::vector<std::pair<int, int>> ids;
    for (const std::string& l : lista.lineas())
        ids.push_back({ListaHerramientas::Entero(l, "_NumHta"), ListaHerramientas::Entero(l, "_Corrector")});
    return ids;
}

class Biblioteca : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A folder named after the process id, emptied first so that files left by an earlier run
        // cannot affect the tests.
        dir_ = fs::temp_directory_path() / ("htas_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST(NombreHerramienta, IsBuiltWithTheControlsFormatAndReadBackWithItOrTheDefault)
{
    EXPECT_EQ(NombreHerramienta("T%d.%d", 3, 2, "Roughing pass"), "T3.2: Roughing pass");
    // Negative numbers are printed as they are, and an empty description still leaves ": " behind.
    EXPECT_EQ(NombreHerramienta("T%d.%d", -1, 0, ""), "T-1.0: ");
    // Only the two integers are expanded: a format asking for text or more values prints them as written.
    EXPECT_EQ(NombreHerramienta("%s%d/%d%%%d", 4, 1, "x"), "%s4/1%1: x");

    struct Caso {
        const char* formato;
        const char* nombre;
        int numero, corrector;
        const char* descripcion;
    };
    // A name in another format is read back with the default "T%d.%d"; a missing number or text
    // right after the numbers gives -1 for both, but the description is still returned. The
    // description keeps its own colon, and a name without ": " has an empty description.
    for (const Caso& c :
         {Caso{"T%d.%d", "T3.2: Roughing pass", 3, 2, "Roughing pass"},
          Caso{"H%d-D%d", "H12-D4: Drill: 6.8", 12, 4, "Drill: 6.8"},
          Caso{"H%d-D%d", "T5.1: Other format", 5, 1, "Other format"},
          Caso{"T%d.%d", "T.2: No number", -1, -1, "No number"},
          Caso{"T%d.%d", "T3.2x: Trailing text", -1, -1, "Trailing text"}, Caso{"T%d.%d", "T7.0", 7, 0, ""}}) {
        SCOPED_TRACE(c.nombre);
        const PartesNombre partes = LeerNombre(c.formato, c.nombre);
        EXPECT_EQ(partes.numero, c.numero);
        EXPECT_EQ(partes.corrector, c.corrector);
        EXPECT_EQ(partes.descripcion, c.descripcion);
    }
}

TEST(ListaHerramientas, ACommittedToolGoesToItsPlaceByNumberThenCorrector)
{
    struct Caso {
        int numero, corrector;
        int indice;
    };
    // The list is 1.1, 3.2 and 5.1 under the new top entry. Example: 3.1 sorts between 1.1 and 3.2
    // at index 1, 0.9 before 1.1 at 0, 5.0 before 5.1 at 2, and 9.0 last at 3.
    for (const Caso& c : {Caso{3, 1, 1}, Caso{0, 9, 0}, Caso{3, 3, 2}, Caso{9, 0, 3}, Caso{5, 0, 2}}) {
        SCOPED_TRACE(std::to_string(c.numero) + "/" + std::to_string(c.corrector));
        ListaHerramientas lista;
        lista.Asignar({Linea(1, 1), Linea(3, 2), Linea(5, 1)});
        // The add command puts the new tool at the top and commits it.
        lista.Insertar(0, Linea(0, 0));
        const auto hecho = lista.Confirmar(0, Linea(c.numero, c.corrector), false);
        ASSERT_TRUE(hecho.hecha);
        EXPECT_EQ(hecho.indice, c.indice);
        EXPECT_EQ(lista[static_cast<size_t>(c.indice)], Linea(c.numero, c.corrector));
        EXPECT_EQ(lista.size(), 4u);
    }
    // Lines loaded from a project keep their order; only the committed entry moves.
    ListaHerramientas lista;
    lista.Asignar({Linea(5, 1), Linea(1, 1), Linea(2, 2)});
    // Entry 1 committed as 4.1 moves above 5.1 to index 0, while 2.2 stays after 5.1 although it
    // is smaller.
    EXPECT_EQ(lista.Confirmar(1, Linea(4, 1), false).indice, 0);
    EXPECT_EQ(Identidades(lista), (std::vector<std::pair<int, int>>{{4, 1}, {5, 1}, {2, 2}}));
    EXPECT_EQ(ListaHerramientas::Titulo(Linea(4, 1, "")), "T4.1: ");
}

TEST(ListaHerramientas, ACommitIsRefusedForADuplicateOrAnEmptyIdentityKeepingTheListsOrder)
{
    ListaHerramientas lista;
    lista.Asignar({Linea(1, 1), Linea(3, 2), Linea(5, 1)});
    // Committing entry 2 as 3.2 clashes with entry 1; the commit is refused, yet the list now
    // holds two 3.2 lines.
    auto hecho = lista.Confirmar(2, Linea(3, 2, "Type=BALL "), false);
    EXPECT_FALSE(hecho.hecha);
    EXPECT_EQ(hecho.mensaje, texto::HerramientaRepetida);
    EXPECT_EQ(lista[2], Linea(3, 2, "Type=BALL ")) << "the edited line stays stored in its entry";
    EXPECT_EQ(Identidades(lista), (std::vector<std::pair<int, int>>{{1, 1}, {3, 2}, {3, 2}}));

    // With true as the third argument, recommitting entry 0 with its own identity is reported as a
    // repeat, at index 0.
    hecho = lista.Confirmar(0, Linea(1, 1), true);
    EXPECT_EQ(hecho.mensaje, texto::HerramientaRepetida);
    EXPECT_EQ(hecho.indice, 0);

    hecho = lista.Confirmar(ListaHerramientas::kSinEntrada, Linea(7, 1), false);
    EXPECT_FALSE(hecho.hecha);
    EXPECT_EQ(hecho.mensaje, 0) << "nothing selected: refused without a message";

    // An entry without numbers on the way stops the move; the edited entry stays where it was.
    lista.Asignar({Linea(1, 1), "Tool=Loose Type=FLAT ", Linea(5, 1)});
    // The throw leaves entry 2 holding the 6.1 line in its old place.
    EXPECT_THROW(lista.Confirmar(2, Linea(6, 1), false), ConversionError);
    EXPECT_EQ(lista.lineas(), (std::vector<std::string>{Linea(1, 1), "Tool=Loose Type=FLAT ", Linea(6, 1)}));
}

TEST_F(Biblioteca, AToolLibrarySavedReopenedAndAddedBackIsByteExact)
{
    for (const char* ejemplo : {"Torno/EjeTorno.prj", "Fresa/PlacaFresa.prj"}) {
        SCOPED_TRACE(ejemplo);
        TPRJ prj;
        prj.Cargar(kEjemplos / ejemplo);
        ASSERT_EQ(prj.Tools.Lineas.size(), 3u);
        std::vector<std::string> lineas = prj.Tools.Lineas;
        lineas.push_back(Linea(8, 1, "Type=FLAT Unknown=kept x=1,5 ")); // tokens of no reader travel along
        biblioteca::Guardar(dir_ / "a.her", lineas);
        ListaHerramientas lista;
        const auto anadidas =
            biblioteca::Anadir(lista, biblioteca::Leer(dir_ / "a.her"), [](int, int) { return true; });
        EXPECT_EQ(anadidas.leidas, 4);
        EXPECT_FALSE(anadidas.error);
        biblioteca::Guardar(dir_ / "b.her", lista.lineas());
        // Saving the added list gives the same bytes as the saved library, and each line is
        // written followed by a single "\n".
        EXPECT_EQ(readFile(dir_ / "b.her"), readFile(dir_ / "a.her"));
        std::string esperado;
        for (const std::string& l : lineas) esperado += l + "\n";
        EXPECT_EQ(readFile(dir_ / "a.her"), esperado);
    }
}

TEST(BibliotecasIncluidas, HoldTheToolsOfTheBundledExamplesOfTheirMachineKind)
{
    const fs::path carpeta = fs::path(TALVORA_TEST_DATA) / ".." / ".." / "resources" / "lib";
    for (auto [biblioteca, ejemplo] : {std::pair{"HerramientasTorno.her", "Torno/EjeTorno.prj"},
                                       std::pair{"HerramientasFresa.her", "Fresa/PlacaFresa.prj"}}) {
        SCOPED_TRACE(biblioteca);
        TPRJ prj;
        prj.Cargar(kEjemplos / ejemplo);
        ListaHerramientas lista;
        const auto anadidas =
            biblioteca::Anadir(lista, biblioteca::Leer(carpeta / biblioteca), [](int, int) { return true; });
        EXPECT_FALSE(anadidas.error);
        // Added to an empty list, each bundled library gives exactly the example project's tool
        // lines, in the same order.
        EXPECT_EQ(lista.lineas(), prj.Tools.Lineas);
    }
}

TEST_F(Biblioteca, ALibraryEndsAtItsFirstEmptyLineAndAsksBeforeReplacingAListedTool)
{
    // CRLF endings are stripped, and the blank line keeps 9.9 from being read at all.
    writeFileAtomically(dir_ / "l.her", Linea(3, 1, "Type=BALL ") + "\r\n" + Linea(2, 1) + "\r\n\r\n" + Linea(9, 9));
    const std::vector<std::string> lineas = biblioteca::Leer(dir_ / "l.her");
    EXPECT_EQ(lineas, (std::vector<std::string>{Linea(3, 1, "Type=BALL "), Linea(2, 1)}));

    for (bool si : {false, true}) {
        SCOPED_TRACE(si);
        ListaHerramientas lista;
        lista.Asignar({Linea(1, 1), Linea(3, 1), Linea(4, 1)});
        std::vector<std::pair<int, int>> preguntas;
        const auto anadidas = biblioteca::Anadir(lista, lineas, [&](int n, int c) {
            preguntas.push_back({n, c});
            return si;
        });
        EXPECT_EQ(anadidas.leidas, 2);
        // Only 3.1, already in the list, is asked about; 2.1 goes into its place by number. With
        // yes the library's BALL line replaces the listed 3.1, with no the listed line stays.
        EXPECT_EQ(preguntas, (std::vector<std::pair<int, int>>{{3, 1}}));
        EXPECT_EQ(Identidades(lista), (std::vector<std::pair<int, int>>{{1, 1}, {2, 1}, {3, 1}, {4, 1}}));
        EXPECT_EQ(lista[2], si ? Linea(3, 1, "Type=BALL ") : Linea(3, 1));
    }

    // A line without numbers stops the adding; those before it stay.
    ListaHerramientas lista;
    // "a" is not a number, so the error names that key and value; 2.1 before it is added, 1.1
    // after it never is.
    const auto anadidas = biblioteca::Anadir(lista, {Linea(2, 1), "Tool=X _NumHta=a _Corrector=1 ", Linea(1, 1)},
                                             [](int, int) { return true; });
    ASSERT_TRUE(anadidas.error);
    EXPECT_EQ(anadidas.error->key(), "_NumHta");
    EXPECT_EQ(anadidas.error->value(), "a");
    EXPECT_EQ(lista.lineas(), std::vector<std::string>{Linea(2, 1)});
    EXPECT_THROW(biblioteca::Leer(dir_ / "missing.her"), FileError);
}

TEST_F(Biblioteca, TheLibraryFilterGivesTheSavedFilesExtensionAndTheControlFileTheQuadrants)
{
    // The filter text alternates descriptions and patterns, separated by '|'.
    const auto filtros = biblioteca::Filtros("Tool libraries (*.her)|*.her|All files|*.*");
    ASSERT_EQ(filtros.size(), 2u);
    EXPECT_EQ(filtros[0].descripcion, "Tool libraries (*.her)");
    EXPECT_EQ(filtros[1].patron, "*.*");
    // The pattern's extension replaces the path's extension or is added when there is none; "*.*"
    // leaves the path as it is.
    EXPECT_EQ(biblioteca::ConExtension("/x/tools.txt", "*.her"), fs::path("/x/tools.her"));
    EXPECT_EQ(biblioteca::ConExtension("/x/tools", "*.her"), fs::path("/x/tools.her"));
    EXPECT_EQ(biblioteca::ConExtension("/x/tools.txt", "*.*"), fs::path("/x/tools.txt"));

    writeFileAtomically(dir_ / "Control.ini", "[HERRAMIENTAS]\nFormato=H%d-D%d\n[CODIGOS FORMA]\nCodForma3=7\n");
    const ControlHerramientas control = LeerControlHerramientas(dir_ / "Control.ini");
    EXPECT_EQ(control.formato, "H%d-D%d");
    EXPECT_EQ(control.Cuadrante(3, 1), 7);
    EXPECT_EQ(control.Cuadrante(4, 1), 4) << "a missing key gives its own digit";
    EXPECT_EQ(control.Cuadrante(12, 5), 5) << "a code above 9 keeps the quadrant";
    // A missing control file gives the default name format.
    EXPECT_EQ(LeerControlHerramientas(dir_ / "none.ini").formato, "T%d.%d");
}

} // namespace
