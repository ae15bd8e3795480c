// The manager's entry without a window: the hand-over file both sides share, the pages in scope, the
// derived paths and captions, saving with the change marker, and the Gestor program's command line.
#include "gestor_fixture.h"

#include "manager/AlcancePaginas.h"
#include "manager/OrdenGestor.h"
#include "manager/SesionGestor.h"
#include "manager/TextosGestor.h"

#include "common/EntregaGestor.h"
#include "common/IniFile.h"
#include "common/NumerosMensaje.h"
#include "common/Paths.h"
#include "common/TextHelpers.h"
#include "common/Texts.h"
#include "project/TPRJ.h"
#include "simulator/FicherosEntrega.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using namespace talvora;
using namespace talvora::gestor;

namespace {

class EntradaGestor : public GestorFixture {
protected:
    EntradaGestor() : GestorFixture("gestor_") {}

    // Builds a hand-over from a project path: the program is the same path with .nc and the
    // caption is the project path. An empty path leaves the program empty.
    static SesionGestor sesion(const fs::path& prj, int modoEntrada = 0)
    {
        EntregaGestor e;
        e.programa = prj.empty() ? "" : withExtension(prj, ".nc").string();
        e.titulo = prj.string();
        e.modoEntrada = modoEntrada;
        return SesionGestor(e);
    }
};

TEST_F(EntradaGestor, TheSimulatorsHandOverReadsBackAsWrittenAndMissingKeysTakeTheirDefaults)
{
    // A missing hand-over file gives the defaults checked here rather than an error.
    const EntregaGestor nada = LeerEntregaGestor(dir_ / "none.ini");
    EXPECT_EQ(nada.programa, "");
    EXPECT_EQ(nada.pagina, -1);
    EXPECT_EQ(nada.separador, '.');
    EXPECT_EQ(nada.modo, 2);
    EXPECT_TRUE(nada.registro);
    EXPECT_FALSE(nada.demostracion);

    // The record written for a .dem title reads back with a program of the same name ending in
    // .nc, demonstration on and registration off. Page and mode keep their defaults.
    EscribirGestorPRJ({"8050M", dir_ / "Demo pieza.dem", false});
    const EntregaGestor tlv = LeerEntregaGestor(FicheroGestorPRJ());
    EXPECT_EQ(tlv.control, "8050M");
    EXPECT_EQ(tlv.programa, (dir_ / "Demo pieza.nc").string());
    EXPECT_EQ(tlv.titulo, (dir_ / "Demo pieza.dem").string());
    EXPECT_EQ(tlv.modoEntrada, 0);
    EXPECT_EQ(tlv.tipoMaquina, 0);
    EXPECT_TRUE(tlv.demostracion);
    EXPECT_EQ(tlv.pagina, -1);
    EXPECT_EQ(tlv.modo, 2);
    EXPECT_FALSE(tlv.registro);

    // Aggregate initialisation follows the field order of EntregaGestor. Every field written reads
    // back unchanged.
    const EntregaGestor todo{"8025T", "/a/P.nc", "Title", "\\Torno.mch", 1, 2, true, 6, ',', 0, false};
    EscribirEntregaGestor(dir_ / "h.ini", todo);
    const EntregaGestor leida = LeerEntregaGestor(dir_ / "h.ini");
    EXPECT_EQ(leida.control, todo.control);
    EXPECT_EQ(leida.maquina, todo.maquina);
    EXPECT_EQ(leida.modoEntrada, 1);
    EXPECT_EQ(leida.tipoMaquina, 2);
    EXPECT_EQ(leida.pagina, 6);
    EXPECT_EQ(leida.separador, ',');
    EXPECT_EQ(leida.modo, 0);

    // SEPARATOR keeps only its first character and DemoMode=1 turns demonstration on. A
    // non-numeric Pagina falls back to -1.
    writeFileAtomically(dir_ / "h.ini", "[general]\r\nSEPARATOR=,;\r\nDemoMode=1\r\nPagina=x\r\n");
    const EntregaGestor otra = LeerEntregaGestor(dir_ / "h.ini");
    EXPECT_EQ(otra.separador, ',') << "the first character";
    EXPECT_TRUE(otra.demostracion);
    EXPECT_EQ(otra.pagina, -1);
}

TEST(AlcancePaginas, AllPagesOnePageOrNone)
{
    struct Caso {
        int pagina;
        bool todas, unica;
        std::vector<int> incluidas;
    };
    // Page -1 and page 0 both mean all nine pages, 1 to 9 mean that page alone, and 10, 254 and -2
    // include none.
    for (const Caso& c :
         {Caso{-1, true, false, {1, 2, 3, 4, 5, 6, 7, 8, 9}}, Caso{0, true, false, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
          Caso{1, false, true, {1}}, Caso{6, false, true, {6}}, Caso{9, false, true, {9}}, Caso{10, false, false, {}},
          Caso{254, false, false, {}}, Caso{-2, false, false, {}}}) {
        SCOPED_TRACE(c.pagina);
        const AlcancePaginas a(c.pagina);
        EXPECT_EQ(a.todas(), c.todas);
        EXPECT_EQ(a.unica(), c.unica);
        for (int p = 1; p <= 9; ++p)
            EXPECT_EQ(a.incluye(p), std::find(c.incluidas.begin(), c.incluidas.end(), p) != c.incluidas.end()) << p;
    }
}

TEST_F(EntradaGestor, PathsCaptionsAndMachineKindFollowTheHandOver)
{
    const fs::path prj = ejemplo("Torno/EjeTorno");
    const SesionGestor s = sesion(prj);
    EXPECT_EQ(s.proyecto(), prj);
    // The marker (.SYN), settings (.cfg) and form (.cf4) sit beside the project under its name.
    EXPECT_EQ(s.marca(), withExtension(prj, ".SYN"));
    EXPECT_EQ(s.configuracion(), withExtension(prj, ".cfg"));
    EXPECT_EQ(s.formulario(), withExtension(prj, ".cf4"));
    EXPECT_EQ(s.MotivoSinProyecto(), 0);
    // With no project path the reason is SinProyecto, and with a path that does not exist it is
    // ProyectoNoExiste. The reason is 0 only when the project is there.
    EXPECT_EQ(sesion({}).MotivoSinProyecto(), texto::SinProyecto);
    EXPECT_EQ(sesion(dir_ / "Falta.prj").MotivoSinProyecto(), msg::ProyectoNoExiste);

    const std::string gestor = TextoNumerado(texto::TituloGestor);
    // The caption's prefix depends on the entry mode: the application title for 0, the CNC-entry
    // title for 1, and none for 2. The manager title and the project path follow.
    EXPECT_EQ(s.Titulo(), TextoNumerado(texto::TituloAplicacion) + " - " + gestor + " - " + prj.string());
    EXPECT_EQ(sesion(prj, 1).Titulo(), TextoNumerado(texto::TituloEntradaCNC) + " - " + gestor + " - " + prj.string());
    EXPECT_EQ(sesion(prj, 2).Titulo(), gestor + " - " + prj.string());
    EntregaGestor sinTitulo;
    sinTitulo.programa = withExtension(prj, ".nc").string();
    // Without a caption, the project path derived from the program is shown instead.
    EXPECT_EQ(SesionGestor(sinTitulo).Titulo(),
              TextoNumerado(texto::TituloAplicacion) + " - " + gestor + " - " + prj.string());

    TPRJ torno;
    torno.Cargar(prj);
    // In entry mode 0 the machine kind comes from the project, so the lathe project gives Torno.
    EXPECT_EQ(s.TipoDe(torno), TipoMaquina::Torno) << "entry mode 0: the project's kind";
    EntregaGestor cnc = s.entrega();
    cnc.modoEntrada = 1;
    cnc.tipoMaquina = 1;
    cnc.maquina = "\\Fresa.mch";
    fs::create_directories(dir_ / "program" / "lib");
    writeFileAtomically(dir_ / "program" / "lib" / "Fresa.mch", "");
    // With entry mode 1, tipoMaquina 1 gives Fresa although the project is a lathe, and the model
    // "\Fresa.mch" is found in program/lib under the test folder.
    EXPECT_EQ(SesionGestor(cnc).TipoDe(torno), TipoMaquina::Fresa) << "entry modes 1 and 2: the caller's kind";
    EXPECT_EQ(SesionGestor(cnc).ModeloMaquina(torno), dir_ / "program" / "lib" / "Fresa.mch");

    // Without a project path, ValidarRutas fails with SinRutaProyecto, while a valid session
    // returns 0.
    EXPECT_EQ(sesion({}).ValidarRutas(), texto::SinRutaProyecto);
    EXPECT_EQ(s.ValidarRutas(), 0);
}

TEST_F(EntradaGestor, SavingWritesTheProjectItsSetUpFileAndOneEmptyMarker)
{
    const fs::path prj = ejemplo("Fresa/PlacaFresa");
    const SesionGestor s = sesion(prj);
    int llamadas = 0;
    // Counts the calls and changes the notes, so the test can check that each save ran the
    // callback and wrote its result.
    const auto almacenar = [&](TPRJ& p) {
        ++llamadas;
        p.Notas.Lineas = {"Nota nueva"};
    };
    s.Guardar(almacenar, false, {});
    // Refilling the marker between the two saves shows that saving empties an existing marker, not
    // only creates one.
    writeFileAtomically(s.marca(), "left by someone");
    s.Guardar(almacenar, false, {});
    EXPECT_EQ(llamadas, 2);
    EXPECT_EQ(readFile(withExtension(prj, ".SYN")), "") << "an existing marker is emptied";
    EXPECT_TRUE(fs::exists(withExtension(prj, ".stp")));
    TPRJ guardado;
    guardado.Cargar(prj);
    EXPECT_EQ(guardado.Notas.Lineas, std::vector<std::string>{"Nota nueva"});
    // The control text survives a save that changed only the notes.
    EXPECT_EQ(guardado.Maquina.ControlText, "8050M");

    // A project that cannot be written leaves no marker.
    writeFileAtomically(dir_ / "fichero", "");
    const SesionGestor imposible = sesion(dir_ / "fichero" / "P.prj");
    EXPECT_ANY_THROW(imposible.Guardar(almacenar, false, {}));
    EXPECT_FALSE(fs::exists(dir_ / "fichero" / "P.SYN"));
}

TEST_F(EntradaGestor, EntryModeOneWritesAChangedMachineIntoItsModelFileKeepingTheModelsOwnKeys)
{
    const fs::path prj = ejemplo("Fresa/PlacaFresa");
    const fs::path modelo = dir_ / "Modelo.mch";
    const std::string original = "[MAQUINA]\r\nDirectorio=/talleres/a\r\nAvanceG00 = 9000\r\nPropia=7\r\n";
    const auto almacenar = [](TPRJ& p) { p.Maquina.AvanceG00 = "12000"; };
    struct Caso {
        int modoEntrada;
        bool cambiada;
        bool escrito;
    };
    // The model is written only in entry mode 1 with the machine changed. Every other case leaves
    // the model byte for byte as it was.
    for (const Caso& c : {Caso{1, true, true}, Caso{1, false, false}, Caso{0, true, false}, Caso{2, true, false}}) {
        SCOPED_TRACE(::testing::Message() << c.modoEntrada << " " << c.cambiada);
        // The model is restored before each case so that a write in one case cannot hide a missing
        // write in the next.
        writeFileAtomically(modelo, original);
        sesion(prj, c.modoEntrada).Guardar(almacenar, c.cambiada, modelo);
        const IniFile ini = IniFile::load(modelo);
        if (c.escrito) {
            EXPECT_EQ(ini.readString("MAQUINA", "AvanceG00", ""), "12000");
            EXPECT_EQ(ini.readString("MAQUINA", "Directorio", ""), "/talleres/a");
            EXPECT_EQ(ini.readString("MAQUINA", "Propia", ""), "7");
        } else {
            EXPECT_EQ(readFile(modelo), original);
        }
    }
}

TEST_F(EntradaGestor, EntryModeOneKeepsTheModelsOwnKeysWhenTheProjectNamesTheModel)
{
    // The project's save mirrors the machine file it names; the model's own keys must survive that.
    const fs::path prj = ejemplo("Fresa/PlacaFresa");
    const fs::path modelo = dir_ / "Modelo.mch";
    writeFileAtomically(modelo, "[MAQUINA]\r\nDirectorio=/talleres/a\r\nPropia=7\r\n");
    // Here the project names the model itself, and the model's keys Directorio and Propia must
    // still remain after the save.
    sesion(prj, 1).Guardar(
        [&](TPRJ& p) {
            p.Maquina.Maquina = modelo.string();
            p.Maquina.AvanceG00 = "12000";
        },
        true, modelo);
    const IniFile ini = IniFile::load(modelo);
    EXPECT_EQ(ini.readString("MAQUINA", "AvanceG00", ""), "12000");
    EXPECT_EQ(ini.readString("MAQUINA", "Directorio", ""), "/talleres/a");
    EXPECT_EQ(ini.readString("MAQUINA", "Propia", ""), "7");
}

TEST(OrdenGestor, CommandLines)
{
    struct Caso {
        std::vector<std::string> argumentos;
        bool valida;
        int pagina;
        bool configurar;
        int modoEntrada;
    };
    // Accepted: one project, with optional --pagina and a number, --configurar, or --modo-entrada,
    // --tipo-maquina and --maquina with their values. Rejected: no project, --pagina without its
    // number, two projects, or an unknown option.
    for (const Caso& c :
         {Caso{{"P.prj"}, true, -1, false, 0}, Caso{{"--pagina", "7", "P.prj"}, true, 7, false, 0},
          Caso{{"P.prj", "--configurar"}, true, -1, true, 0},
          Caso{{"--modo-entrada", "1", "--tipo-maquina", "2", "--maquina", "T.mch", "P.prj"}, true, -1, false, 1},
          Caso{{}, false, 0, false, 0}, Caso{{"--pagina", "P.prj"}, false, 0, false, 0},
          Caso{{"--pagina"}, false, 0, false, 0}, Caso{{"A.prj", "B.prj"}, false, 0, false, 0},
          Caso{{"--otra", "P.prj"}, false, 0, false, 0}}) {
        SCOPED_TRACE(::testing::PrintToString(c.argumentos));
        std::string error;
        const auto orden = LeerOrdenGestor(c.argumentos, error);
        ASSERT_EQ(orden.has_value(), c.valida);
        if (!c.valida) {
            // Every rejection explains itself in error.
            EXPECT_FALSE(error.empty());
            continue;
        }
        EXPECT_EQ(orden->proyecto, "P.prj");
        EXPECT_EQ(orden->pagina, c.pagina);
        EXPECT_EQ(orden->configurar, c.configurar);
        EXPECT_EQ(orden->modoEntrada, c.modoEntrada);
        // The export name depends only on configurar.
        EXPECT_EQ(ExportacionDeOrden(*orden), std::string(c.configurar ? "ShowGestorParaGuardarCfg" : "ShowGestor"));
    }
}

TEST_F(EntradaGestor, TheGestorProgramHandsOverTheProjectsControlAndProgram)
{
    const fs::path prj = ejemplo("Torno/EjeTorno");
    OrdenGestor orden;
    orden.proyecto = prj;
    orden.pagina = 5;
    orden.configurar = true;
    // The control comes from the project file and the page passes through unchanged. With
    // configurar set the mode is 0, and demonstration stays off.
    const EntregaGestor e = EntregaDeOrden(orden);
    EXPECT_EQ(e.control, "FANUC16IT");
    EXPECT_EQ(e.programa, withExtension(prj, ".nc").string());
    EXPECT_EQ(e.titulo, prj.string());
    EXPECT_EQ(e.pagina, 5);
    EXPECT_EQ(e.modo, 0);
    EXPECT_FALSE(e.demostracion);
}

} // namespace
