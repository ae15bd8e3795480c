// The plug-in host: library rules, isolation of crashes and hangs, and the calculation sequence.
#include "host_fixture.h"

#include "pipeline/Biblioteca.h"
#include "pipeline/DescripcionControl.h"
#include "pipeline/EsperaLimitada.h"
#include "pipeline/PeticionesRunner.h"
#include "pipeline/PluginHost.h"

#include "common/Errors.h"
#include "common/TextHelpers.h"
#include "common/Texts.h"

#include <cstdlib>
#include <fstream>

namespace fs = std::filesystem;
using namespace talvora;
using namespace std::chrono_literals;

namespace {

// Runs the action and returns the number of a NumberedError it raised, or 0 if it returned. Any
// other exception propagates to the test.
int numberedError(const std::function<void()>& action)
{
    try {
        action();
    } catch (const NumberedError& error) {
        return error.number();
    }
    return 0;
}

using HostTest = HostFixture;

TEST_F(HostTest, ControlIniResolution)
{
    // The reference library beside the program moves every library there.
    fs::copy_file(TALVORA_TEST_PLUGIN, program_ / "TestPlugin.so");
    writeControlIni("Anal=TestPlugin.so\nCalc=Other.so\nProc=Proc.so\nPorciento=2\nNombreInterno=A8\nFormatear=2\n"
                    "Renumerar=0\n");
    // Resolved by the analyser, which is found beside the program, Other.so is placed in the
    // program folder too, though no such file exists.
    DescripcionControl byAnalyser = LeerDescripcionControl(program_, "TEST", ReferenciaPlugins::Analizador);
    EXPECT_EQ(byAnalyser.calculadora, program_ / "Other.so");
    EXPECT_EQ(byAnalyser.porciento, 2);
    EXPECT_EQ(byAnalyser.nombreInterno, "A8");
    EXPECT_EQ(byAnalyser.formatear, 2);
    EXPECT_FALSE(byAnalyser.renumerar);
    // Resolved by the calculator, which is not beside the program, the libraries and the language
    // file stay in the control folder.
    DescripcionControl byCalculator = LeerDescripcionControl(program_, "TEST", ReferenciaPlugins::Calculadora);
    EXPECT_EQ(byCalculator.analizador, program_ / "CONTROLS" / "TEST" / "TestPlugin.so");
    EXPECT_EQ(byCalculator.ficheroIdioma, program_ / "CONTROLS" / "TEST" / "TEST.sib");

    // An unknown control gives an empty calculator path and the defaults: Porciento 1, no internal
    // name, Formatear 0 and renumbering on.
    DescripcionControl missing = LeerDescripcionControl(program_, "NOSUCH", ReferenciaPlugins::Calculadora);
    EXPECT_TRUE(missing.calculadora.empty());
    EXPECT_EQ(missing.porciento, 1);
    EXPECT_EQ(missing.nombreInterno, "");
    EXPECT_EQ(missing.formatear, 0);
    EXPECT_TRUE(missing.renumerar);
}

TEST_F(HostTest, LibrariesOnlyFromInsideTheProgramFolder)
{
    fs::copy_file(TALVORA_TEST_PLUGIN, root_ / "Outside.so");
    const fs::path control = program_ / "CONTROLS" / "TEST";
    // The path climbs three levels from the control folder to root_, outside the program folder. A
    // missing file and a symlink pointing outside are refused with the same 1008.
    EXPECT_EQ(numberedError([&] { CargarLibreria(control / ".." / ".." / ".." / "Outside.so"); }), 1008);
    EXPECT_EQ(numberedError([&] { CargarLibreria(control / "Missing.so"); }), 1008);
    fs::create_symlink(root_ / "Outside.so", control / "Link.so");
    EXPECT_EQ(numberedError([&] { CargarLibreria(control / "Link.so"); }), 1008);
    Biblioteca library = CargarLibreria(control / "TestPlugin.so");
    EXPECT_NE(BuscarFuncion(library, "Calculo"), nullptr);
    try {
        BuscarFuncion(library, "Procesar");
        FAIL() << "missing export found";
    } catch (const NumberedError& error) {
        EXPECT_EQ(error.number(), 1009);
        EXPECT_EQ(error.detail(), "<Procesar>");
    }
    EXPECT_NO_THROW(LlamarFuncionDll(control / "TestPlugin.so", "Cancelar"));
    // The inner catch checks the message and rethrows, so EXPECT_THROW still checks the exception
    // type.
    EXPECT_THROW(
        try { LlamarFuncionDll(control / "Missing.so", "Cancelar"); } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), "DLL no encontrada: " + (control / "Missing.so").string());
            throw;
        },
        std::runtime_error);
    EXPECT_THROW(
        try { LlamarFuncionDll(control / "TestPlugin.so", "ShowGestor"); } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), "Funcion no encontrada: ShowGestor");
            throw;
        },
        std::runtime_error);
}

// Calls made in the runner of the program folder: its numbered errors are raised again here, any other
// failure of the runner is a failure of the library, and a runner that is not there is named.
TEST_F(HostTest, RunnerCallOutcomes)
{
    const fs::path control = program_ / "CONTROLS" / "TEST";
    struct Case {
        const char* what;
        PeticionAislada request;
        int raised;
        const char* detail; // part of the raised detail
    };
    const Case cases[] = {
        {"probe", PeticionSondeo(project_, control / "TestPlugin.so", control / "TestPlugin.so"), 0, ""},
        {"missing export", PeticionSondeo(project_, control / "TestPlugin.so", control / "NoProcessor.so"), 1009,
         "<Procesador>"},
        {"missing library", PeticionSondeo(project_, control / "Gone.so", control / "TestPlugin.so"), 1008, "Gone.so"},
        {"unknown command", PeticionAislada{kRunner, {"nonsense"}, project_}, 1020, "unknown command: nonsense"},
        {"missing folder", PeticionSondeo(root_ / "gone", control / "TestPlugin.so", control / "TestPlugin.so"), -1,
         ""},
    };
    // Each case runs with its own wait.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EsperaLimitada wait(5s, 2s, this);
        int raised = 0;
        std::string detail;
        try {
            EXPECT_EQ(LlamarAislado(wait, c.request, "x.so"), 0);
        } catch (const NumberedError& error) {
            raised = error.number();
            detail = error.detail();
        } catch (const FileError& error) {
            raised = -1;
            EXPECT_EQ(error.file(), root_ / "gone");
        }
        EXPECT_EQ(raised, c.raised);
        // Cases with an empty expected detail pass this check trivially, since find("") returns 0.
        EXPECT_NE(detail.find(c.detail), std::string::npos) << detail;
    }

    // Without the runner, no isolated call can start, and the error names the runner's path in
    // angle brackets.
    fs::remove(program_ / kRunner);
    EsperaLimitada wait(5s, 2s, this);
    try {
        LlamarAislado(wait, PeticionSondeo(project_, control / "TestPlugin.so", control / "TestPlugin.so"), "x.so");
        FAIL() << "a missing runner was started";
    } catch (const NumberedError& error) {
        EXPECT_EQ(error.number(), 1022);
        EXPECT_EQ(error.detail(), "<" + (program_ / kRunner).string() + ">");
    }
}

TEST_F(HostTest, CalculationSequenceWritesBothStreamsAndTheCopy)
{
    EsperaLimitada wait(5s, 2s, this);
    // The first notice, if any, explains the failure.
    ASSERT_TRUE(CalcularTrayectorias(prj_, 2, file("P.nc"), "TEST", wait, nullptr))
        << (notices_.empty() ? "" : notices_[0]);
    EXPECT_NE(readFile(file("P.rvr")).find("real"), std::string::npos);
    EXPECT_NE(readFile(file("P.rvt")).find("theoretical"), std::string::npos);
    // The copy P.rvp matches the real stream, P.rvr.
    EXPECT_EQ(readFile(file("P.rvp")), readFile(file("P.rvr")));
    EXPECT_TRUE(fs::exists(file("P.tol")));
    EXPECT_TRUE(fs::exists(file("ferrores.$$$")));
}

// The two processing passes run side by side, yet the errors are those of the first pass that
// failed, as if they ran in turn.
TEST_F(HostTest, ProcessingErrorsComeFromTheFirstFailedPass)
{
    struct Case {
        const char* program;
        const char* errors; // the project's error file afterwards, empty for none
    };
    for (const Case& c : {Case{"G0\n", ""}, Case{"PFAIL1\n", "0,11\n"}, Case{"PFAIL0\n", "0,10\n"},
                          Case{"PFAIL1 PFAIL0\n", "0,11\n"}}) {
        SCOPED_TRACE(c.program);
        // The file left by the previous case is removed, so each check sees only this run's
        // errors.
        fs::remove(file("errores.$$$"));
        writeProgram(c.program);
        EsperaLimitada wait(5s, 2s, this);
        // A case expects success only when no error text is listed.
        EXPECT_EQ(CalcularTrayectorias(prj_, 2, file("P.nc"), "TEST", wait, nullptr), *c.errors == 0);
        EXPECT_EQ(fs::exists(file("errores.$$$")) ? readFile(file("errores.$$$")) : "", c.errors);
    }
}

TEST_F(HostTest, FailuresOfTheCalculation)
{
    struct Case {
        const char* program;
        const char* controlIni;
        int raised;            // numbered error raised before any work, 0 for none
        int notice;            // message shown through the notifier, 0 for none
        const char* said = ""; // what the plug-in wrote to its error output, shown with the notice
    };
    const Case cases[] = {
        {"G0 X0\nCRASH\n", nullptr, 0, 1020, "crashing on purpose"},
        // Its ordinary output does not get in the way of the answer; the last of its error lines are shown.
        {"NOSPACE\n", nullptr, 0, 1023, "No space left on device (20)"},
        {"HANG\n", nullptr, 0, 1021},
        {"STUCK\n", nullptr, 0, 1021},
        {"FAIL\n", nullptr, 0, 0},
        {"G0\n", "Calc=TestPlugin.so\n", 1006, 0},
        {"G0\n", "Calc=../../../Outside.so\nProc=TestPlugin.so\n", 1008, 0},
        {"G0\n", "Calc=TestPlugin.so\nProc=NoProcessor.so\n", 1009, 0},
    };
    // From program/CONTROLS/TEST, "../../../Outside.so" reaches this file in root_, outside the
    // program folder.
    fs::copy_file(TALVORA_TEST_PLUGIN, root_ / "Outside.so");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        writeProgram(c.program);
        // Cases without their own Control.ini keep the one written before, so the default cases
        // must come before the ones that change it.
        if (c.controlIni) writeControlIni(c.controlIni);
        notices_.clear();
        EsperaLimitada wait(1s, 300ms, this);
        const auto start = std::chrono::steady_clock::now();
        bool result = false;
        EXPECT_EQ(numberedError([&] { result = CalcularTrayectorias(prj_, 2, file("P.nc"), "TEST", wait, nullptr); }),
                  c.raised);
        // Even STUCK, which ignores its cancel, must be ended well within the bound.
        EXPECT_LT(std::chrono::steady_clock::now() - start, 4s);
        EXPECT_FALSE(result);
        if (c.notice) {
            ASSERT_EQ(notices_.size(), 1u);
            EXPECT_TRUE(istartsWith(notices_[0], Mensaje(c.notice))) << notices_[0];
            EXPECT_NE(notices_[0].find(c.said), std::string::npos) << notices_[0];
            // Of the 20 error lines NOSPACE writes, the first is not in the notice; only the last
            // ones are shown.
            EXPECT_EQ(notices_[0].find("(1)\n"), std::string::npos) << notices_[0];
        } else {
            EXPECT_TRUE(notices_.empty());
        }
        // No failure leaves a copy of the real stream behind.
        EXPECT_FALSE(fs::exists(file("P.rvp")));
    }
}

TEST_F(HostTest, CancelReachesTheRunningCalculator)
{
    // A calculator that honours its cancel routine ends long before the grace after which it is killed.
    writeProgram("HANG\n");
    EsperaLimitada wait(300ms, 30s, this);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(CalcularTrayectorias(prj_, 2, file("P.nc"), "TEST", wait, nullptr));
    // The 30 s second argument is the grace the comment above refers to. Finishing under 10 s
    // shows the plug-in stopped on its own Cancelar.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
    ASSERT_EQ(notices_.size(), 1u);
    EXPECT_TRUE(istartsWith(notices_[0], Mensaje(1021))) << notices_[0];

    // Asked at once, before the runner has even loaded the calculator, the request still reaches it.
    const fs::path calculator = program_ / "CONTROLS" / "TEST" / "TestPlugin.so";
    LlamadaAislada call(PeticionCalculo(project_, calculator, file("P.nc"), file("P.$$$"), 2, LeerTablaOrigenes(prj_)));
    call.Cancelar();
    const auto asked = std::chrono::steady_clock::now();
    // Waits in 100 ms steps, giving up after 10 s.
    while (!call.Esperar(100ms) && std::chrono::steady_clock::now() - asked < 10s) {}
    ASSERT_TRUE(call.Terminada()) << "the cancel request was lost";
    EXPECT_EQ(call.Resultado().fin, ResultadoAislado::Fin::Cancelada);
}

TEST_F(HostTest, UnwritableToolFileLeavesError102)
{
    // A setup with no [TOOLS] section, so no default tool is given.
    std::ofstream(project_ / "P.stp", std::ios::binary | std::ios::trunc) << "[SETUP]\n";
    EsperaLimitada wait(2s, 2s, this);
    EXPECT_FALSE(CalcularTrayectorias(prj_, 2, file("P.nc"), "TEST", wait, nullptr));
    // The calculation leaves "0,102" in the project's error file and shows exactly notice 1007.
    EXPECT_EQ(readFile(file("errores.$$$")), "0,102\n");
    ASSERT_EQ(notices_.size(), 1u);
    EXPECT_EQ(notices_[0], Mensaje(1007));
}

TEST(OriginTable, SevenOriginsAndAZeroEighth)
{
    const fs::path prj = fs::temp_directory_path() / ("talvora-origins-" + std::to_string(::getpid()) + ".prj");
    std::ofstream(prj, std::ios::binary) << "[ORIGEN]\nG53=1,2,3\nG55=-4.5,x,6\nG59=7\n";
    const TablaOrigenes table = LeerTablaOrigenes(prj);
    fs::remove(prj);
    // Each origin takes three floats. G53 fills slots 0 to 2, G55 slots 6 to 8 and G59 slot 18.
    // The missing "x" and the missing coordinates read as 0, and G54 and the eighth triple stay
    // zero.
    const std::array<float, 24> expected = {1, 2, 3, 0, 0, 0, -4.5f, 0, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7, 0, 0, 0, 0, 0};
    EXPECT_EQ(table.valores, expected);
    EXPECT_EQ(table.cuenta, 8);
    // A project that cannot be read gives an all-zero table.
    EXPECT_EQ(LeerTablaOrigenes("/nonexistent/P.prj").valores, (std::array<float, 24>{}));
}

} // namespace
