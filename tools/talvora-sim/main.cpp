// Command-line runner: runs a project through the whole simulation chain as the simulation window
// does, plays the job at full speed, writes the machined part and prints a summary and the errors.
// Exit status: 0 done, 1 programming errors, 2 any other failure.
#include "ErroresEnConsola.h"
#include "Opciones.h"

#include "pipeline/PluginHost.h"
#include "pipeline/SeguimientoEstado.h"
#include "pipeline/SesionSimulacion.h"
#include "pipeline/TNSEE_PDR.h"
#include "pipeline/VentanaCalculo.h"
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

void printSummary(const SesionSimulacion& session)
{
    const InformeEstado& last = session.ultimoInforme();
    std::cout << "First line: " << session.primeraLinea() << "\n"
              << "Blocks: " << (session.seguimiento() ? session.seguimiento()->bloquesLeidos() : 0) << "\n"
              << "Moves: " << last.total << "\n"
              << "Machining time: " << SeguimientoEstado::FormatoTiempo(last.segundos) << " (" << last.segundos
              << " s)\n"
              << "Collisions: " << std::max(session.colisiones(), last.errores) << "\n";
}

// The picture is drawn by talvora-picture in a process of its own: a fault of the graphics stack cannot
// take the run down, and whatever the drivers keep until the process ends stays theirs.
std::string writePicture(const sim::Opciones& options, const fs::path& job, VentanaCalculo& wait)
{
    LlamadaAislada call({"talvora-picture",
                         {job.string(), options.imagen->string(), std::to_string(options.vistas)},
                         job.parent_path()});
    wait.Esperar(call);
    const ResultadoAislado& r = call.Resultado();
    if (r.fin == ResultadoAislado::Fin::Terminada && r.resultado == 0) return {};
    const std::string why = r.detalle.empty() ? "the picture could not be drawn" : r.detalle;
    return r.salidaError.empty() ? why : why + "\n" + r.salidaError;
}

// Opens the project as the simulation window does, rebuilds it from the first line asked for, plays the
// job and writes its picture. Programming errors make the result 1.
int simulate(const sim::Opciones& options)
{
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

    TNSEE_PDR engine(programFolder());
    EsperaSinVentana wait(std::chrono::seconds(options.limiteSegundos));
    EsperaSinVentana::CapturarInterrupcion();
    sim::ErroresEnConsola errorWindow;
    SesionSimulacion session(engine, wait, errorWindow);
    if (!session.AbrirSimulacion(project, prj)) return session.erroresMostrados() > 0 ? kProgramErrors : kFailed;

    int result = kDone;
    if (options.desdeLinea > 1 && !session.RecalcularDesdeLinea(options.desdeLinea, prj)) {
        std::cout << "The job from line " << options.desdeLinea << " could not be built; the previous job is kept\n";
        result = session.erroresMostrados() > 0 ? kProgramErrors : kFailed;
    }
    const int played = session.Arrancar([] { return EsperaSinVentana::InterrupcionPedida(); });
    if (EsperaSinVentana::InterrupcionPedida()) {
        std::cerr << Mensaje(1003) << "\n";
        return kFailed;
    }
    if (played == pdr::played::Failed) {
        std::cerr << "talvora-sim: the engine could not play the job\n";
        return kFailed;
    }
    printSummary(session);

    if (options.imagen) {
        const std::string error = writePicture(options, withExtension(project, ".job"), wait);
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
