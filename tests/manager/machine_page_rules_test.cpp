// The machine page's rules without a window: the installed controls by machine kind, what the kind and
// the entry mode let the user change, the type list when a project is loaded, and machine-model files.
#include "manager/ControlesInstalados.h"
#include "manager/ReglasMaquina.h"

#include "common/Errors.h"
#include "common/IniFile.h"
#include "common/TextHelpers.h"
#include "project/TPRJ.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace fs = std::filesystem;
using namespace talvora;
using namespace talvora::gestor;

namespace {

// The source tree's resources, holding the shipped templates, the "lib" models and the installed
// controls.
const fs::path kRecursos = fs::path(TALVORA_TEST_DATA) / ".." / ".." / "resources";

// Gives each test an empty folder named after the process id, removed before and after the test.
class Carpeta : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() / ("maquina_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(Carpeta, InstalledControlsAreListedByTheMachineKindTheyDrive)
{
    // The folder and file names as another system may have written them.
    const fs::path controles = dir_ / "Controls";
    // M1's lower-case file, section and key, with spaces around "=", still count as a mill.
    // "Otro", which has no kind, and "Roto", whose kind is not a number, are left out.
    const struct {
        const char* control;
        const char* fichero;
        const char* texto;
    } instalados[] = {
        {"M2", "Control.ini", "[CONTROL]\nTipoMaquina=1\n"},
        {"M1", "control.ini", "[control]\ntipomaquina = 1\n"},
        {"T1", "Control.ini", "[CONTROL]\nTipoMaquina=2\n"},
        {"Otro", "Control.ini", "[CONTROL]\nAnal=x.so\n"},
        {"Roto", "Control.ini", "[CONTROL]\nTipoMaquina=torno\n"},
    };
    for (const auto& c : instalados) {
        fs::create_directories(controles / c.control);
        writeFileAtomically(controles / c.control / c.fichero, c.texto);
    }
    // A control folder without an ini file and a loose ini file outside any folder are both
    // ignored.
    fs::create_directories(controles / "SinIni");
    writeFileAtomically(controles / "suelto.ini", "[CONTROL]\nTipoMaquina=1\n");

    const ControlesInstalados leidos = LeerControlesInstalados(dir_);
    // The list is sorted by name (M1 before M2) whatever the order of creation. Kind 1 is read as
    // the mill and kind 2 as the lathe.
    EXPECT_EQ(leidos.fresa, (std::vector<std::string>{"M1", "M2"}));
    EXPECT_EQ(leidos.torno, std::vector<std::string>{"T1"});
    EXPECT_EQ(leidos.de(TipoMaquina::Torno), leidos.torno);
    // A machine with no kind is offered the mill controls.
    EXPECT_EQ(leidos.de(TipoMaquina::Ninguna), leidos.fresa);

    const ControlesInstalados enviados = LeerControlesInstalados(kRecursos);
    EXPECT_EQ(enviados.fresa, (std::vector<std::string>{"8025M", "8050M"}));
    EXPECT_EQ(enviados.torno, (std::vector<std::string>{"8025T", "8050T", "FANUC16IT"}));
    // A missing folder gives empty lists instead of an error.
    EXPECT_TRUE(LeerControlesInstalados(dir_ / "nada").fresa.empty());
}

TEST(ReglasMaquina, WhatTheKindAndTheEntryModeLetTheUserChange)
{
    struct Caso {
        TipoMaquina clase;
        int modo;
        bool ejeY, programacion, torreta, carrusel, cambioY, listas;
    };
    // Read down the columns: only a lathe gets programacion and no lathe gets a Y axis. The turret
    // shows only for a lathe in mode 0 and the carousel only for a mill in mode 1. The lists can
    // be changed only in mode 0.
    const Caso casos[] = {
        {TipoMaquina::Torno, 0, false, true, true, false, false, true},
        {TipoMaquina::Torno, 1, false, true, false, false, false, false},
        {TipoMaquina::Fresa, 0, true, false, false, false, true, true},
        {TipoMaquina::Fresa, 1, true, false, false, true, true, false},
        {TipoMaquina::Fresa, 2, true, false, false, false, true, false},
        {TipoMaquina::Ninguna, 0, true, false, false, false, false, true},
        {TipoMaquina::Ninguna, 2, true, false, false, false, true, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(::testing::Message() << static_cast<int>(c.clase) << " mode " << c.modo);
        const HabilitacionMaquina h = HabilitacionDe(c.clase, c.modo);
        EXPECT_EQ(h.ejeY, c.ejeY);
        EXPECT_EQ(h.programacion, c.programacion);
        EXPECT_EQ(h.torreta, c.torreta);
        EXPECT_EQ(h.carrusel, c.carrusel);
        EXPECT_EQ(h.cambioY, c.cambioY);
        EXPECT_EQ(h.listas, c.listas);
    }
}

TEST(ReglasMaquina, TypeChangesAndListPositions)
{
    using enum TipoMaquina;
    // Only a swap between mill and lathe counts as a change of class. Keeping the same kind, or a
    // change to or from no kind, does not.
    EXPECT_TRUE(CambioDeClase(Fresa, Torno));
    EXPECT_TRUE(CambioDeClase(Torno, Fresa));
    for (auto [a, b] : {std::pair{Fresa, Fresa}, std::pair{Ninguna, Torno}, std::pair{Torno, Ninguna}})
        EXPECT_FALSE(CambioDeClase(a, b));

    // Reseleccion(position, size): a position inside the list is kept. Position 2 in a two-entry
    // list (valid 0 to 1) falls back to 0. An empty list gives -1 even for position 0.
    EXPECT_EQ(Reseleccion(1, 2), 1);
    EXPECT_EQ(Reseleccion(2, 2), 0) << "a list too short starts at its first entry";
    EXPECT_EQ(Reseleccion(-1, 3), -1) << "nothing chosen stays so";
    EXPECT_EQ(Reseleccion(0, 0), -1);

    // The design's type list: three mills, the lathe, three four-axis mills.
    const std::vector<int> codigos = {1, 1, 1, 2, 1, 1, 1};
    // TipoAlCargar(codes, position, kind) keeps a position whose code matches the kind: position 2
    // has code 1, a mill. Otherwise it moves to the first entry of the kind: a lathe at 0 goes to
    // 3 and a mill at 3 goes to 0. No kind keeps the position. Positions outside the list give -1.
    EXPECT_EQ(TipoAlCargar(codigos, 2, Fresa), 2);
    EXPECT_EQ(TipoAlCargar(codigos, 3, Torno), 3);
    EXPECT_EQ(TipoAlCargar(codigos, 0, Torno), 3) << "a lathe is never shown, and saved, as a mill";
    EXPECT_EQ(TipoAlCargar(codigos, 3, Fresa), 0);
    EXPECT_EQ(TipoAlCargar(codigos, 3, Ninguna), 3);
    EXPECT_EQ(TipoAlCargar(codigos, 7, Fresa), -1);
    EXPECT_EQ(TipoAlCargar(codigos, -1, Torno), -1);
}

TEST(ReglasMaquina, LongFileNamesAreShortenedForMessages)
{
    // Short names are left whole. Longer ones keep their first three characters, then "...", then
    // a tail that always ends with the whole file name. A name without a folder is shortened the
    // same way.
    EXPECT_EQ(NombreCorto("/home/ana/m.mch"), "/home/ana/m.mch");
    EXPECT_EQ(NombreCorto("/home/ana/talleres/fresadoras/m.mch"), "/ho...talleres/fresadoras/m.mch");
    EXPECT_EQ(NombreCorto("/home/ana/un_nombre_de_maquina_muy_largo.mch"), "/ho...un_nombre_de_maquina_muy_largo.mch");
    EXPECT_EQ(NombreCorto("sin_carpeta_pero_muy_largo_de_verdad.mch"),
              "sin...sin_carpeta_pero_muy_largo_de_verdad.mch");
}

// Each example's machine values are saved as a model over a file holding a stale key. avanceG00 is
// changed first, so the saved values differ from the project's.
TEST_F(Carpeta, AMachineModelSavedReadsBackAsTheSameMachineAndNamesItself)
{
    for (const char* ejemplo : {"Fresa/PlacaFresa.prj", "Torno/EjeTorno.prj"}) {
        SCOPED_TRACE(ejemplo);
        TPRJ prj;
        prj.Cargar(kRecursos / "Plantillas" / ejemplo);
        ValoresMaquina valores = ValoresDe(prj.Maquina, prj.General);
        valores.avanceG00 = "7777";
        const fs::path fichero = dir_ / "modelo.mch";
        writeFileAtomically(fichero, "[MAQUINA]\r\nViejo = 1\r\n");
        modelo::Guardar(fichero, valores);
        // The stale key being gone shows the file is rewritten whole, not merged.
        EXPECT_EQ(IniFile::load(fichero).readString("MAQUINA", "Viejo", "no"), "no") << "the file is replaced";

        TMaquina leida;
        leida.ControlText = "antes";
        modelo::Leer(fichero, leida);
        // Reading a model records the file's path as the machine's model.
        EXPECT_EQ(leida.Maquina, fichero.string());
        ValoresMaquina vuelta = ValoresDe(leida, prj.General);
        // The expected values gain that path too, since reading sets it.
        valores.modelo = fichero.string();
        EXPECT_EQ(vuelta, valores);
    }
    // Saving into a missing folder throws FileError.
    EXPECT_THROW(modelo::Guardar(dir_ / "no" / "hay.mch", ValoresMaquina{}), FileError);
}

TEST(ReglasMaquina, TheShippedModelsAreTheBundledExamplesMachines)
{
    // Each shipped model in "lib" matches its example's machine line for line once the model path,
    // taken from the project, is made the same.
    for (auto [modelo, ejemplo] :
         {std::pair{"Fresadora.mch", "Fresa/PlacaFresa.prj"}, std::pair{"Torno.mch", "Torno/EjeTorno.prj"}}) {
        SCOPED_TRACE(modelo);
        TPRJ prj;
        prj.Cargar(kRecursos / "Plantillas" / ejemplo);
        TMaquina maquina;
        modelo::Leer(kRecursos / "lib" / modelo, maquina);
        maquina.Maquina = prj.Maquina.Maquina;
        EXPECT_EQ(maquina.Lineas(), prj.Maquina.Lineas());
    }
}

} // namespace
