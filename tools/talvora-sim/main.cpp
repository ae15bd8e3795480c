// Command-line runner: runs a project through the whole simulation chain as the simulation window
// does, plays the job at full speed, writes the machined part and prints a summary and the errors.
// Exit status: 0 done, 1 programming errors, 2 any other failure.
#include "ConsoleErrors.h"
#include "Options.h"
#include "PartImage.h"

#include "pipeline/CalculationWindow.h"
#include "pipeline/EngineHost.h"
#include "pipeline/PluginHost.h"
#include "pipeline/SimulationChain.h"
#include "pipeline/StatusFollower.h"
#include "project/EngineConfig.h"
#include "project/JobFile.h"
#include "project/TPRJ.h"

#include "common/ActivityLog.h"
#include "common/Errors.h"
#include "common/IniFile.h"
#include "common/Paths.h"
#include "common/Texts.h"
#include "engine/PdrApi.h"

#include <chrono>
#include <filesystem>
#include <iostream>

namespace fs = std::filesystem;
using namespace talvora;

namespace {

constexpr int kDone = 0, kProgramErrors = 1, kFailed = 2;

void printSummary(const SeguimientoEstado& follower, const InformeEstado& last, int collisions, int firstLine)
{
    std::cout << "First line: " << firstLine << "\n"
              << "Blocks: " << follower.bloquesLeidos() << "\n"
              << "Moves: " << last.total << "\n"
              << "Machining time: " << SeguimientoEstado::FormatoTiempo(last.segundos) << " (" << last.segundos << " s)\n"
              << "Collisions: " << collisions << "\n";
}

// Opens the project, builds and plays its job; the chain's programming errors make the result 1.
int simulate(const sim::Opciones& options)
{
    const fs::path program = programFolder();
    const fs::path& project = options.proyecto;
    if (!fs::is_regular_file(project)) {
        std::string text = Mensaje(50);
        const size_t at = text.find("%s");
        if (at != std::string::npos) text.replace(at, 2, shortenPathForMessage(project.string()));
        std::cerr << text << "\n";
        return kFailed;
    }
    TPRJ prj;
    prj.Cargar(project);

    TNSEE_PDR engine(program);
    EsperaSinVentana wait(std::chrono::seconds(options.limiteSegundos));
    EsperaSinVentana::CapturarInterrupcion();
    sim::ErroresEnConsola errorWindow;
    CadenaSimulacion chain(wait, errorWindow, [&](const RegistroInserto& r) { return engine.DescribirInserto(r); });
    chain.LeerControl(project, prj.Maquina.ControlText);
    const fs::path prjPath = chain.proyecto();
    engine.FijarCarpetaProyectos(prjPath.parent_path());
    FijarRutaTrabajos(prjPath.parent_path().string());

    // Work files go whatever happens.
    struct Close {
        CadenaSimulacion& chain;
        TNSEE_PDR& engine;
        ~Close()
        {
            engine.DescargarTrabajo();
            chain.BorrarTemporales();
        }
    } close{chain, engine};

    prj.EscribirSetup(prjPath);
    if (!chain.EjecutarCadena()) return chain.erroresMostrados() > 0 ? kProgramErrors : kFailed;
    const fs::path job = withExtension(prjPath, ".job");
    EscribirTrabajo(prjPath.string());
    if (!engine.CargarTrabajo(job)) throw NumberedError(1002);

    int result = kDone;
    if (options.desdeLinea > 1) {
        engine.DescargarTrabajo();
        chain.primeraLinea = options.desdeLinea;
        if (chain.RecalcularParcial()) {
            EscribirTrabajo(prjPath.string());
        } else {
            // The previous job stays: it is the one played.
            std::cout << "The job from line " << options.desdeLinea << " could not be built; the previous job is kept\n";
            chain.primeraLinea = 1;
            result = chain.erroresMostrados() > 0 ? kProgramErrors : kFailed;
        }
        if (!engine.CargarTrabajo(job)) throw NumberedError(1002);
    }

    SeguimientoEstado follower(prjPath, engine.TrabajoTorno(), chain.cotaX() != "1", chain.primeraLinea);
    InformeEstado last;
    int collisions = 0;
    engine.alInforme = [&](const InformeEstado& report) {
        follower.Informe(report);
        last = report;
    };
    engine.alEvento = [&](int event, const std::string&) { collisions += event == pdr::event::Collision; };
    engine.pedirParada = [] { return EsperaSinVentana::InterrupcionPedida(); };
    engine.Velocidad(100);
    while (engine.Reproducir() == pdr::played::StopMode) {}
    if (EsperaSinVentana::InterrupcionPedida()) {
        std::cerr << Mensaje(1003) << "\n";
        return kFailed;
    }
    printSummary(follower, last, std::max(collisions, last.errores), chain.primeraLinea);

    if (options.imagen) {
        const std::string error = sim::EscribirImagen(job, *options.imagen, options.vistas);
        if (!error.empty()) {
            std::cerr << "talvora-sim: " << error << "\n";
            return kFailed;
        }
        std::cout << "Image: " << options.imagen->string() << "\n";
    }
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    std::string problem;
    const std::optional<sim::Opciones> options = sim::LeerOpciones(argc, argv, problem);
    if (!options) {
        std::cerr << "talvora-sim: " << problem << "\n" << sim::kUso;
        return kFailed;
    }
    try {
        const fs::path languageFile = programFolder() / "Language.sib";
        CargarIdioma(languageFile, options->idioma.value_or(IdiomaConfigurado(programFolder() / "TLV.ini")));
        FijarAvisador([](const std::string& text) { std::cerr << text << "\n"; });
        FijarRegistroActivo(IniFile::load(programFolder() / "TLV.ini").readBool("Preferencias", "LogEnabled", true));
        return simulate(*options);
    } catch (const NumberedError& error) {
        std::cerr << TextoMensaje(error.number(), error.detail()) << "\n";
    } catch (const std::exception& error) {
        std::cerr << "talvora-sim: " << error.what() << "\n";
    }
    return kFailed;
}
