// Every assistant definition of every shipped control: its default call, written in the control's style,
// passes the control's analyser line by line and its calculator inside a small program, and reads back
// in edit mode into the same mode and values, one changed value rewriting only itself.
#include "editor/ArbolFunciones.h"
#include "editor/DefinicionAsistente.h"
#include "editor/LlamadaAsistente.h"

#include "../standins/PluginLibrary.h"
#include "common/IniFile.h"
#include "common/TablaTextos.h"
#include "common/TextHelpers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace fs = std::filesystem;
using namespace talvora;
using namespace talvora::editor;

namespace {

// The shipped controls and drawings are reached from the test data folder, two levels up.
const fs::path kControles = fs::path(TALVORA_TEST_DATA) / ".." / ".." / "resources" / "CONTROLS";
const fs::path kGraficos = fs::path(TALVORA_TEST_DATA) / ".." / ".." / "resources" / "Graphics";

// A minimal lathe project with CRLF lines and one tool; the calculator reads it as P.prj next to
// the program.
const char* kTorno = "[Maquina]\r\nTipoMaquina = Torno\r\nCotaX = 2\r\n[General]\r\nG9495=95\r\nG9697=97\r\n"
                     "SCabezal=1000\r\nFAvance=0.1\r\nTHerramienta=0.0\r\n[TOOLS]\r\n"
                     "Tool=T1.1 _NumHta=1 _Corrector=1 r=0.4 _DiametroDesg=0 _LongitudDesg=0 color=0 \r\n";
// A minimal mill project, laid out the same way, for the milling controls.
const char* kFresa = "[Maquina]\r\nTipoMaquina = Fresa\r\nVelocidadMaxima = 5000\r\nVelocidadMinima = 50\r\n"
                     "AvanceMaximo = 2000\r\n[General]\r\nPosX=0\r\nPosY=0\r\nPosZ=100\r\nSCabezal=1000\r\n"
                     "FAvance=100\r\nG9495=94\r\nTHerramienta=0.0\r\n[TOOLS]\r\n"
                     "Tool=T1.1 _NumHta=1 _Corrector=1 _Descrip=Mill : _D=10 _H=50 color=0 \r\n";

// The program around each call: a tool, a start point, a profile N100 to N200 for the cycles that take
// one, and a subprogram for the calls.
struct Control {
    // The name of the control's folder under kControles and the stem of its .sib and analyser
    // files.
    const char* nombre;
    const char* proyecto;
    const char* antes;
    const char* despues;
};
// Only the first control's program ends with a subprogram after M30; the milling programs have no
// profile.
const Control kControls[] = {
    {"FANUC16IT", kTorno, "T0101\nG97 S1000 M03\nG99\nG00 X60 Z5\n",
     "\nG99\nG00 X60 Z5\nN100 G00 X20 Z2\nN110 G01 Z-20 F0.2\nN200 X60\nN210 M30\nO1000\nG00 X60 Z5\nM99\n"},
    {"8050T", kTorno, "T1.1\nG97 S1000 M03\nG95\nG00 X60 Z5\n",
     "\nG95\nG00 X60 Z5\nN100 G00 X20 Z2\nN110 G01 Z-20 F0.2\nN200 X60\nN210 M30\n"},
    {"8025T", kTorno, "T1.1\nG97 S1000 M03\nG95\nG00 X60 Z5\n",
     "\nG95\nG00 X60 Z5\nN100 G00 X20 Z2\nN110 G01 Z-20 F0.2\nN200 X60\nN210 M30\n"},
    {"8050M", kFresa, "T1.1\nM06\nS1000 M03\nG00 X0 Y0 Z20\n", "\nG00 Z50\nM30\n"},
    {"8025M", kFresa, "T1.1\nM06\nS1000 M03\nG00 X0 Y0 Z20\n", "\nG00 Z50\nM30\n"},
};

using Analizador = int32_t (*)(const char*, int32_t*, int32_t*);
using Calculo = int32_t (*)(const char*, const char*, int32_t, float*, int32_t*);

// Returns empty text for a missing file, so the calculator's failure message can always be
// printed.
std::string Leer(const fs::path& f) { return fs::exists(f) ? readFile(f) : std::string(); }

TEST(AssistantData, EveryDefaultCallPassesTheControlsAnalyserAndCalculator)
{
    const fs::path carpeta = fs::temp_directory_path() / ("assistant_data_" + std::to_string(::getpid()));
    for (const Control& control : kControls) {
        SCOPED_TRACE(control.nombre);
        const std::string nombre = control.nombre;
        // Control.ini gives the formatting style and the file names of the analyser (Anal) and
        // calculator (Calc) libraries.
        const IniFile ini = IniFile::load(kControles / nombre / "Control.ini");
        const EstiloFormato estilo = EstiloDeFormatear(ini.readInt("CONTROL", "Formatear", 0));
        PluginLibrary analizador(ini.readString("CONTROL", "Anal", ""));
        PluginLibrary calculadora(ini.readString("CONTROL", "Calc", ""));
        const fs::path idioma = kControles / nombre / (nombre + ".sib");
        const TablaTextos tabla = TablaTextos::Cargar(idioma);
        int llamadas = 0;
        // The group titles come from the control table's "_FUN_" texts in language 1.
        for (const GrupoFunciones& grupo :
             ArbolFunciones([&](int n) { return tabla.texto(nombre + "_FUN_" + std::to_string(n), 1); })) {
            for (const std::string& elemento : grupo.elementos) {
                const std::string funcion = FuncionDeElemento(elemento);
                SCOPED_TRACE(funcion);
                // Both languages are loaded, and their modes and values must agree in count, in
                // each value's name and in each default.
                std::vector<TModoAsistente> modos = CargarDefinicion(idioma, nombre, funcion, 1);
                const std::vector<TModoAsistente> ingles = CargarDefinicion(idioma, nombre, funcion, 2);
                ASSERT_EQ(modos.size(), ingles.size());
                // Each default must pass ComprobarValor with message 0. It is then copied into
                // introducido so the call is built from the defaults.
                PonerValoresPorDefecto(modos);
                for (size_t m = 0; m < modos.size(); ++m) {
                    TModoAsistente& modo = modos[m];
                    ASSERT_EQ(modo.etiquetas.size(), modo.valores.size()) << modo.nombreModo;
                    ASSERT_EQ(ingles[m].valores.size(), modo.valores.size()) << modo.nombreModo;
                    for (size_t k = 0; k < modo.valores.size(); ++k) {
                        EXPECT_EQ(ingles[m].valores[k].nombre, modo.valores[k].nombre);
                        EXPECT_EQ(ingles[m].valores[k].porDefecto, modo.valores[k].porDefecto);
                        EXPECT_EQ(ComprobarValor(modo.valores[k], modo.valores[k].porDefecto).mensaje, 0)
                            << modo.valores[k].nombre;
                        modo.valores[k].introducido = modo.valores[k].actual;
                    }
                    if (!modo.dibujo.empty()) {
                        EXPECT_TRUE(fs::exists(kGraficos / modo.dibujo)) << modo.dibujo;
                    }
                    // The second block of a two-block cycle runs after the first.
                    const std::string primero =
                        m > 0 && modo.formato.size() == 2 ? ConstruirLlamada(modos.front(), estilo) + "\n" : "";
                    const std::string llamada = ConstruirLlamada(modo, estilo);
                    SCOPED_TRACE(llamada);
                    for (const std::string& linea : splitLines(llamada)) {
                        int32_t codigo = 0, columna = 0;
                        // The analyser must return 0 for each line; on failure, the code and
                        // column it reports are printed.
                        EXPECT_EQ(analizador.function<Analizador>("analizador")(linea.c_str(), &codigo, &columna), 0)
                            << "code " << codigo << " at " << columna;
                    }
                    // The folder is rebuilt for each call, so no output of an earlier call is read
                    // back.
                    fs::remove_all(carpeta);
                    fs::create_directories(carpeta);
                    std::ofstream(carpeta / "P.prj", std::ios::binary) << control.proyecto;
                    std::ofstream(carpeta / "P.nc", std::ios::binary)
                        << control.antes << primero << llamada << control.despues;
                    std::ofstream(carpeta / "ferrores.$$$", std::ios::binary).flush();
                    float origenes[24] = {};
                    int32_t cuenta = 8;
                    EXPECT_EQ(calculadora.function<Calculo>("Calculo")(
                                  (carpeta / "P.nc").c_str(), (carpeta / "P.$$$").c_str(), 2, origenes, &cuenta),
                              0)
                        << Leer(carpeta / "ERRORES.$$$");
                    // Edit mode on the call with a comment after it: one value changed, nothing else.
                    std::vector<TModoAsistente> leidos = CargarDefinicion(idioma, nombre, funcion, 1);
                    // A trailing comment is added to check that reading ignores it and rewriting
                    // keeps it.
                    const std::string linea = llamada + " ;C";
                    // LeerLlamada must pick the same mode index that built the line.
                    ASSERT_EQ(LeerLlamada(leidos, linea, estilo), m);
                    TModoAsistente& leido = leidos[m];
                    int cambiado = -1;
                    for (size_t k = 0; k < leido.valores.size(); ++k) {
                        EXPECT_EQ(leido.valores[k].actual, modo.valores[k].introducido) << leido.valores[k].nombre;
                        leido.valores[k].introducido = leido.valores[k].actual;
                        // The last value that was read back non-empty is the one changed below.
                        if (!leido.valores[k].actual.empty()) cambiado = static_cast<int>(k);
                    }
                    if (cambiado >= 0) {
                        // Both copies get "7", so the rewritten line must equal a freshly built
                        // call with only that value changed and the comment kept.
                        leido.valores[static_cast<size_t>(cambiado)].introducido = "7";
                        modo.valores[static_cast<size_t>(cambiado)].introducido = "7";
                    }
                    EXPECT_EQ(ReescribirLlamada(leido, linea, estilo), ConstruirLlamada(modo, estilo) + " ;C");
                    ++llamadas;
                }
            }
        }
        // At least 20 calls per control, so a tree or table that loads empty cannot pass
        // unnoticed.
        EXPECT_GE(llamadas, 20);
    }
    fs::remove_all(carpeta);
}

} // namespace
