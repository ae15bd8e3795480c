// The main window's rules that need no window: command line, single-instance name, enabled states,
// project files, templates and dialog filters.
#include "common/IniFile.h"
#include "common/Paths.h"
#include "common/TextHelpers.h"
#include "simulator/ArranqueTLV.h"
#include "simulator/CambioIdioma.h"
#include "simulator/EstadoAcciones.h"
#include "simulator/FicherosEntrega.h"
#include "simulator/FicherosProyecto.h"
#include "simulator/FiltroFicheros.h"
#include "simulator/LineaEnEditor.h"
#include "simulator/Plantillas.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace talvora;

namespace {

// Creates the parent folders first; the content defaults to "x" wherever only the file's existence
// matters.
void escribir(const fs::path& fichero, const std::string& texto = "x")
{
    fs::create_directories(fichero.parent_path());
    std::ofstream(fichero, std::ios::binary) << texto;
}

// Only the file names, as a sorted set, so the comparisons below do not depend on directory order.
std::set<std::string> nombres(const fs::path& carpeta)
{
    std::set<std::string> encontrados;
    for (const auto& entrada : fs::directory_iterator(carpeta)) encontrados.insert(entrada.path().filename().string());
    return encontrados;
}

class CarpetaTemporal : public ::testing::Test {
protected:
    // The counter keeps the folders of tests in one process apart and the process id keeps those
    // of parallel runs apart; removal in SetUp clears a folder left by an earlier process with the
    // same id.
    void SetUp() override
    {
        static int numero = 0;
        dir_ = fs::temp_directory_path() / ("tlvr" + std::to_string(::getpid()) + "_" + std::to_string(++numero));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

// A "/F:" or "/f:" argument gives the project even after other options; otherwise the arguments
// are joined with single spaces, which rebuilds a path split at its space, and "/F" without a
// colon is such a path.
TEST(LineaOrdenes, ProjectFromTheSlashFFormOrTheArgumentsJoined)
{
    struct Caso {
        std::vector<std::string> argumentos;
        std::string proyecto;
    };
    const Caso casos[] = {
        {{}, ""},
        {{"/F:/home/ana/Pieza 1.prj"}, "/home/ana/Pieza 1.prj"},
        {{"/f:rel/p.prj"}, "rel/p.prj"},
        {{"-geometry", "/F:/p.prj"}, "/p.prj"},
        {{"/home/ana/Mis", "piezas/eje.prj"}, "/home/ana/Mis piezas/eje.prj"},
        {{"/F"}, "/F"},
    };
    for (const Caso& caso : casos) EXPECT_EQ(ProyectoDeLineaOrdenes(caso.argumentos), caso.proyecto);
}

TEST(LineaOrdenes, OneServerPerUser)
{
    // A trailing slash on the runtime folder is dropped, so both forms give the same name.
    EXPECT_EQ(NombreServidorInstancia("/run/user/1000", 1000), "/run/user/1000/talvora-TLV");
    EXPECT_EQ(NombreServidorInstancia("/run/user/1000/", 1000), "/run/user/1000/talvora-TLV");
    // Without a runtime folder (or with a relative one) the user id tells users apart.
    EXPECT_NE(NombreServidorInstancia("", 1000), NombreServidorInstancia("", 1001));
    // A relative runtime folder is treated as no runtime folder.
    EXPECT_EQ(NombreServidorInstancia("relative", 7), NombreServidorInstancia("", 7));
}

TEST(EstadosAcciones, TableOfStates)
{
    using E = EstadoSesion;
    struct Caso {
        const char* que;
        SituacionSesion s;
        std::set<std::string> habilitadas; // among the names checked below
    };
    // Only these names are compared; any other action in the map goes unchecked here.
    const std::vector<std::string> comprobadas = {
        "actNuevo",      "actAbrir",   "actGuardar", "actBorrar",        "actCerrar",  "actEditor", "actGestor",
        "actMarcha",     "actParo",    "actAbortar", "actMarchaDeLinea", "actAxis",    "Plano",     "actPrevisualizar",
        "actVerErrores", "miProyecto", "miVer",      "miSimulacion",     "miOpciones", "miVentana"};
    // Of the Parado rows, only the one whose third value is 2 enables actVerErrores, and it leaves
    // actEditor and actGestor off; a failed start from a line also turns actMarcha off.
    const Caso casos[] = {
        {"no project", {E::SinProyecto, 0, 0, false}, {"actNuevo", "actAbrir", "actBorrar", "miProyecto", "miVentana"}},
        {"opening",
         {E::Abriendo, 0, 0, false},
         {"actGuardar", "actCerrar", "actEditor", "actGestor", "miProyecto", "miVentana"}},
        {"loaded",
         {E::Cargado, 0, 0, false},
         {"actNuevo", "actAbrir", "actGuardar", "actCerrar", "actEditor", "actGestor", "actMarcha", "actMarchaDeLinea",
          "actAxis", "Plano", "actPrevisualizar", "miProyecto", "miVer", "miSimulacion", "miOpciones", "miVentana"}},
        {"playing", {E::Reproduciendo, 40, 0, false}, {"actGuardar", "actParo", "actPrevisualizar", "miSimulacion"}},
        {"stopped half way",
         {E::Parado, 40, 2, false},
         {"actNuevo", "actAbrir", "actGuardar", "actCerrar", "actMarcha", "actAbortar", "actMarchaDeLinea", "actAxis",
          "Plano", "actPrevisualizar", "actVerErrores", "miProyecto", "miVer", "miSimulacion", "miOpciones",
          "miVentana"}},
        {"aborted half way",
         {E::Abortado, 40, 0, false},
         {"actNuevo", "actAbrir", "actGuardar", "actCerrar", "actEditor", "actGestor", "actMarcha", "actMarchaDeLinea",
          "actAxis", "Plano", "actPrevisualizar", "miProyecto", "miVer", "miSimulacion", "miOpciones", "miVentana"}},
        {"ended",
         {E::Terminado, 100, 0, false},
         {"actNuevo", "actAbrir", "actGuardar", "actCerrar", "actEditor", "actGestor", "actMarcha", "actMarchaDeLinea",
          "actAxis", "Plano", "actPrevisualizar", "miProyecto", "miVer", "miSimulacion", "miOpciones", "miVentana"}},
        {"stopped at the first block",
         {E::Parado, 0, 0, false},
         {"actNuevo", "actAbrir", "actGuardar", "actCerrar", "actEditor", "actGestor", "actMarcha", "actMarchaDeLinea",
          "actAxis", "Plano", "actPrevisualizar", "miProyecto", "miVer", "miSimulacion", "miOpciones", "miVentana"}},
        {"start from a line failed",
         {E::Parado, 40, 0, true},
         {"actNuevo", "actAbrir", "actGuardar", "actCerrar", "actMarchaDeLinea", "actPrevisualizar", "miProyecto",
          "miSimulacion", "miVentana"}},
    };
    // An action missing from the map counts as enabled, so only the actions the map turns off need
    // an entry.
    for (const Caso& caso : casos) {
        const std::map<std::string, bool> estados = EstadosAcciones(caso.s);
        for (const std::string& nombre : comprobadas) {
            auto it = estados.find(nombre);
            const bool habilitada = it == estados.end() || it->second;
            EXPECT_EQ(habilitada, caso.habilitadas.count(nombre) == 1) << caso.que << ": " << nombre;
        }
    }
}

TEST(EstadosAcciones, LatheJobsAndTheNumericViewNarrowTheViewCommands)
{
    SituacionSesion s{EstadoSesion::Cargado, 0, 0, false};
    // The map is rebuilt on each call, so the changes made to s below take effect at once.
    const auto habilitada = [&](const char* nombre) {
        const auto estados = EstadosAcciones(s);
        auto it = estados.find(nombre);
        return it == estados.end() || it->second;
    };
    EXPECT_TRUE(habilitada("actVista4"));
    EXPECT_FALSE(habilitada("actSeccion34")) << "a milled part has no three-quarter section";
    s.torno = true;
    EXPECT_FALSE(habilitada("actVista3"));
    EXPECT_FALSE(habilitada("actVista4"));
    EXPECT_TRUE(habilitada("actVista2"));
    EXPECT_TRUE(habilitada("actSeccion34"));
    s.vistaNumerica = true;
    // In the numeric view the graphic commands go off, while actVistaNumerica and the engine's
    // actAxis stay on.
    for (const char* grafica : {"actVista1", "actZoomMas", "Plano", "actTryR", "actSeccion34", "actInspeccion"})
        EXPECT_FALSE(habilitada(grafica)) << grafica;
    EXPECT_TRUE(habilitada("actVistaNumerica"));
    EXPECT_TRUE(habilitada("actAxis")) << "the engine's own tools still work";
}

TEST(EstadosAcciones, AChangeThatCouldNotBeRebuiltLeavesTheEditorAndTheManagerButNoStart)
{
    // In both states the failed rebuild takes the start away but leaves the editor and the manager
    // on.
    for (const EstadoSesion estado : {EstadoSesion::Cargado, EstadoSesion::SinProyecto}) {
        SituacionSesion s{estado, 0, 0, false};
        s.reconstruccionFallida = true;
        const auto estados = EstadosAcciones(s);
        EXPECT_FALSE(estados.at("actMarcha")) << static_cast<int>(estado);
        EXPECT_TRUE(estados.at("actEditor")) << static_cast<int>(estado);
        EXPECT_TRUE(estados.at("actGestor")) << static_cast<int>(estado);
    }
}

TEST(EstadosAcciones, AProjectThatFailedToOpenLeavesOnlyTheEditorOnItsProgram)
{
    SituacionSesion s{EstadoSesion::SinProyecto, 0, 0, false};
    s.aperturaFallida = true;
    const auto estados = EstadosAcciones(s);
    EXPECT_TRUE(estados.at("actEditor"));
    for (const char* apagada : {"actGestor", "actMarcha", "actCerrar", "actGuardar"})
        EXPECT_FALSE(estados.at(apagada)) << apagada;
}

TEST(EstadosAcciones, ToolBarCommandsFollowTheirMenus)
{
    EXPECT_EQ(MenuDeAccion("actPararM00"), "miSimulacion");
    EXPECT_EQ(MenuDeAccion("actZoomMas"), "miVer");
    EXPECT_EQ(MenuDeAccion("actVerHerramientas"), "miVentana");
    // An action outside the menus, such as actSalir, gives an empty menu name.
    EXPECT_EQ(MenuDeAccion("actSalir"), "");
}

using FicherosProyecto = CarpetaTemporal;

TEST_F(FicherosProyecto, PathsOf90CharactersAreRefusedMissingFilesNamedShort)
{
    // Existing files whose paths have 89 and 90 characters.
    const fs::path carpeta = dir_ / std::string(20, 'c');
    // Worked through: the stem has 89 - sobra characters, and adding the folder, the separator and
    // ".prj" back gives a path of exactly 89 characters; the same holds for 90.
    const size_t sobra = carpeta.string().size() + 1 + 4; // separator and ".prj"
    ASSERT_LT(sobra, 89u);
    const fs::path de89 = carpeta / (std::string(89 - sobra, 'a') + ".prj");
    const fs::path de90 = carpeta / (std::string(90 - sobra, 'b') + ".prj");
    escribir(de89);
    escribir(de90);
    ASSERT_EQ(de90.string().size(), 90u);

    EXPECT_FALSE(RechazoRutaProyecto(de89));
    auto largo = RechazoRutaProyecto(de90);
    ASSERT_TRUE(largo);
    // A path that is too long gives message 37 with the full path as its argument; a missing file
    // gives message 50 with a path shortened below 51 characters that still holds the file name.
    EXPECT_EQ(largo->number(), 37);
    EXPECT_EQ(largo->arguments(), std::vector<std::string>{de90.string()});

    const fs::path falta = dir_ / "a" / "b" / "c" / "d" / "e" / "falta.prj";
    auto ausente = RechazoRutaProyecto(falta);
    ASSERT_TRUE(ausente);
    EXPECT_EQ(ausente->number(), 50);
    ASSERT_EQ(ausente->arguments().size(), 1u);
    EXPECT_LT(ausente->arguments()[0].size(), 51u);
    EXPECT_NE(ausente->arguments()[0].find("falta.prj"), std::string::npos);
}

// Copying takes the template's .prj, .NC, .txt, .cfg and .bmp under the new name and leaves .stp,
// .rec and the other project's files; the existing Pieza.nc stays beside Pieza.NC because the two
// names differ in case.
TEST_F(FicherosProyecto, CopyTakesTheProjectsOwnFilesAndDeleteRemovesThemWithTheWorkFiles)
{
    const fs::path plantilla = dir_ / "plantillas" / "Eje.prj";
    for (const char* f : {"Eje.prj", "Eje.NC", "Eje.txt", "Eje.cfg", "Eje.bmp", "Eje.stp", "Eje.rec", "Otro.nc"})
        escribir(dir_ / "plantillas" / f, f);
    const fs::path nuevo = dir_ / "mio" / "Pieza.prj";
    fs::create_directories(nuevo.parent_path());
    escribir(dir_ / "mio" / "Pieza.nc", "old program");

    CopiarProyecto(plantilla, nuevo);
    EXPECT_EQ(nombres(nuevo.parent_path()),
              (std::set<std::string>{"Pieza.prj", "Pieza.NC", "Pieza.nc", "Pieza.txt", "Pieza.cfg", "Pieza.bmp"}));

    // The work files of a run and the project's own files go; another project's files stay.
    for (const char* f : {"Pieza.stp", "Pieza.JOB", "Pieza.rvp", "Pieza.$$$", "Pieza.rec", "Pieza.wmf", "Otra.prj"})
        escribir(nuevo.parent_path() / f);
    // Deleting leaves only Pieza.bmp of this project, plus the other project's Otra.prj.
    BorrarProyecto(nuevo);
    EXPECT_EQ(nombres(nuevo.parent_path()), (std::set<std::string>{"Pieza.bmp", "Otra.prj"}));
}

TEST_F(FicherosProyecto, CopyOntoAFolderThatCannotBeWrittenFails)
{
    escribir(dir_ / "Eje.prj");
    // A destination whose folder does not exist makes CopiarProyecto throw FileError.
    EXPECT_THROW(CopiarProyecto(dir_ / "Eje.prj", dir_ / "no" / "such" / "Pieza.prj"), FileError);
}

// The user's folders and the program folder inside the test's folder.
class Entregas : public CarpetaTemporal {
protected:
    // The runtime, config and program folders live in the test's folder; TearDown unsets the
    // variables, so later tests in this process do not see them.
    void SetUp() override
    {
        CarpetaTemporal::SetUp();
        fs::create_directories(dir_ / "run");
        fs::create_directories(dir_ / "program");
        ::setenv("XDG_RUNTIME_DIR", (dir_ / "run").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1);
        ::setenv("TALVORA_PROGRAM_FOLDER", (dir_ / "program").c_str(), 1);
    }
    void TearDown() override
    {
        for (const char* variable : {"XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "TALVORA_PROGRAM_FOLDER"})
            ::unsetenv(variable);
        CarpetaTemporal::TearDown();
    }
};

TEST_F(Entregas, HandOverFilesCarryEveryKeyInTheUsersPrivateFolder)
{
    struct Caso {
        fs::path proyecto;
        bool registro;
        const char* demo;
    };
    // The first project has a space in its folder name and logging on; the second, a .DEM file,
    // gives DemoMode 1.
    for (const Caso& caso : {Caso{dir_ / "a b" / "Eje.prj", true, "0"}, Caso{dir_ / "Demo.DEM", false, "1"}}) {
        EscribirEditorISO({"FANUC16IT", caso.proyecto, caso.registro});
        EscribirGestorPRJ({"FANUC16IT", caso.proyecto, caso.registro});
        // The start shared by both files: the program path is the project with the .nc extension,
        // and every line ends in CR LF.
        const std::string principio =
            "[General]\r\nControl=FANUC16IT\r\nProgram=" + withExtension(caso.proyecto, ".nc").string() +
            "\r\nTitle=" + caso.proyecto.string() + "\r\nModoEntrada=0\r\n";
        EXPECT_EQ(readFile(dir_ / "run" / "talvora" / "EditorISO.ini"),
                  principio + "DemoMode=" + caso.demo + "\r\nModo=2\r\n");
        EXPECT_EQ(readFile(dir_ / "run" / "talvora" / "GestorPRJ.ini"),
                  principio + "TipoMaquina=0\r\nDemoMode=" + caso.demo +
                      "\r\nPagina=-1\r\nSeparator=.\r\nModo=2\r\nLogEnabled=" + (caso.registro ? "1" : "0") + "\r\n");
    }
    // Nothing is written into the program folder.
    EXPECT_FALSE(fs::exists(dir_ / "program" / "EditorISO.ini"));
    EXPECT_FALSE(HayMarcaCambio(dir_ / "Eje.prj"));
    // An empty Eje.SYN is enough to count as the change marker.
    escribir(dir_ / "Eje.SYN", "");
    EXPECT_TRUE(HayMarcaCambio(dir_ / "Eje.prj")) << "the manager writes the marker in capitals";
}

TEST(LineaEnEditor, TheSimulatorsProgramLineBecomesTheEditorsLineOfTheSameText)
{
    struct Caso {
        const char* programa;
        int porciento, lineaPrograma, enEditor;
    };
    const Caso casos[] = {
        {"%\r\nO1\r\nN10\r\nN20\r\n%\r\n", 1, 3, 3},
        // The simulator counts the leading empty lines, the editor keeps them in its header.
        {"\r\n%\r\n\r\nO1\r\nN10\r\nN20\r\n", 1, 4, 2},
        {"\n\n%\nO1\nN10\n", 1, 2, 1},
        // With the "%" rule 2 the name line after the header is the editor's header too.
        {"\r\n%\r\nO1\r\nN10\r\nN20\r\n%\r\n", 2, 3, 2},
        // A "%" line further down is an editor line that the simulator does not count.
        {"%\nN10\n%\nN20\nN30\n", 1, 3, 4},
        {"N10\nN20\n", 1, 2, 2},
        // Beyond the program: the last line; a header line: the first.
        {"%\nN10\nN20\n", 1, 9, 2},
        {"\n%\nN10\n", 1, 1, 1},
    };
    for (const Caso& caso : casos)
        EXPECT_EQ(LineaEnEditor(caso.programa, caso.lineaPrograma, caso.porciento), caso.enEditor)
            << caso.programa << " line " << caso.lineaPrograma;
}

TEST_F(Entregas, TheChosenLanguageGoesToEachSettingsFileTheProgramHas)
{
    // The language is written only for the settings files that the program folder holds, each time
    // to the user's copy; when the program folder has neither, nothing is written and the result
    // is false.
    EXPECT_FALSE(GuardarIdiomaElegido("English")) << "neither file: the caller tells the user";
    EXPECT_FALSE(fs::exists(dir_ / "config" / "talvora" / "TLV.ini"));

    escribir(dir_ / "program" / "TLV.ini", "[General]\r\nLanguage=1\r\n");
    EXPECT_TRUE(GuardarIdiomaElegido("English"));
    EXPECT_EQ(IniFile::load(dir_ / "config" / "talvora" / "TLV.ini").readString("General", "Language", ""), "English");
    EXPECT_EQ(readFile(dir_ / "program" / "TLV.ini"), "[General]\r\nLanguage=1\r\n") << "the program folder is shared";
    // KVO.ini is not created while the program folder lacks it.
    EXPECT_FALSE(fs::exists(dir_ / "config" / "talvora" / "KVO.ini"));

    escribir(dir_ / "program" / "KVO.ini", "");
    EXPECT_TRUE(GuardarIdiomaElegido("Español"));
    EXPECT_EQ(IniFile::load(dir_ / "config" / "talvora" / "KVO.ini").readString("General", "Language", ""), "Español");
}

using PlantillasTest = CarpetaTemporal;

TEST_F(PlantillasTest, ListsTheProjectsOfAnExistingMachineFolder)
{
    escribir(dir_ / "TORNO" / "b.PRJ");
    escribir(dir_ / "TORNO" / "a.prj");
    escribir(dir_ / "TORNO" / "a.nc");
    // The machine folder "TORNO" is found for "Torno", ".PRJ" counts like ".prj", other files are
    // left out, and the list is sorted by name.
    PlantillasMaquina torno = ListarPlantillas(dir_, "Torno");
    EXPECT_TRUE(torno.existe);
    ASSERT_EQ(torno.proyectos.size(), 2u);
    EXPECT_EQ(torno.proyectos[0].filename(), "a.prj");
    EXPECT_EQ(torno.proyectos[1].filename(), "b.PRJ");
    EXPECT_FALSE(ListarPlantillas(dir_, "Fresa").existe);
}

TEST(FiltroFicheros, ExtensionOfTheSelectedFilter)
{
    EXPECT_EQ(ExtensionDeFiltro("Proyectos (*.prj)"), ".prj");
    // "(*.*)" and "(*)" give no extension; ConExtensionDeFiltro adds the filter's extension only
    // to a name that has none and leaves a name that already has one unchanged.
    EXPECT_EQ(ExtensionDeFiltro("Todos (*.*)"), "");
    EXPECT_EQ(ExtensionDeFiltro("Todos (*)"), "");
    EXPECT_EQ(ConExtensionDeFiltro("/p/Pieza", "Proyectos (*.prj)"), "/p/Pieza.prj");
    EXPECT_EQ(ConExtensionDeFiltro("/p/Pieza.prj", "Demostraciones (*.dem)"), "/p/Pieza.prj");
}

} // namespace
