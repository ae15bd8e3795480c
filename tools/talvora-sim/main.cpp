// Command-line runner: runs a project through the whole simulation chain as the simulation window
// does, plays the job at full speed, writes the machined part and prints a summary and the errors.
// Exit status: 0 done, 1 programming errors, 2 any other failure.
#include "EsperaSinVentana.h"
#include "ObservadorConsola.h"
#include "Opciones.h"
#include "TextosSim.h"

#include "pipeline/ControladorSesion.h"
#include "pipeline/LlamadaAislada.h"
#include "pipeline/SeguimientoEstado.h"
#include "pipeline/TNSEE_PDR.h"

#include "common/ActivityLog.h"
#include "common/Errors.h"
#include "common/IniFile.h"
#include "common/NumerosMensaje.h"
#include "common/Paths.h"
#include "common/Preferencias.h"
#include "common/Texts.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>

namespace fs = std::filesystem;
using namespace talvora;
using namespace talvora::sim;

namespace {

constexpr int kDone = 0, kProgramErrors = 1, kFailed = 2;

void printSummary(const ControladorSesion& session)
{
    const InformeEstado& last = session.ultimoInforme();
    const int blocks = session.seguimiento() ? session.seguimiento()->bloquesLeidos() : 0;
    std::cout << Mensaje(texto::PrimeraLinea, {std::to_string(session.primeraLinea())}) << "\n"
              << Mensaje(texto::Bloques, {std::to_string(blocks)}) << "\n"
              << Mensaje(texto::Movimientos, {std::to_string(last.total)}) << "\n"
              << Mensaje(texto::TiempoMecanizado,
                         {SeguimientoEstado::FormatoTiempo(last.segundos), std::to_string(last.segundos)})
              << "\n";
    const std::vector<Colision>& collisions = session.colisiones();
    std::cout << Mensaje(texto::Colisiones, {std::to_string(std::max<int>(collisions.size(), last.errores))}) << "\n";
    for (const Colision& collision : collisions)
        std::cout << "  " << Mensaje(texto::ColisionEnLinea, {std::to_string(collision.linea), collision.texto})
                  << "\n";
}

// The picture is drawn by talvora-picture in a process of its own: a fault of the graphics stack cannot
// take the run down, and whatever the drivers keep until the process ends stays theirs.
std::string writePicture(const Opciones& options, const fs::path& job)
{
    EsperaLimitada wait(std::chrono::seconds(options.limiteSegundos));
    LlamadaAislada call({"talvora-picture",
                         {job.string(), options.imagen->string(), std::to_string(options.vistas)},
                         job.parent_path()});
    wait.Esperar(call);
    const ResultadoAislado& r = call.Resultado();
    if (r.fin == ResultadoAislado::Fin::Terminada && r.resultado == 0) return {};
    std::string why = r.detalle;
    if (!r.salidaError.empty()) why += (why.empty() ? "" : "\n") + r.salidaError;
    return why.empty() ? "talvora-picture " + std::to_string(r.resultado) : why;
}

bool haveDisplay() { return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"); }

// Opens the project as the simulation window does, rebuilds it from the first line asked for, plays the
// job and writes its picture. Programming errors make the result 1.
int simulate(const Opciones& options)
{
    if (options.imagen && !haveDisplay()) {
        std::cerr << Mensaje(texto::SinPantalla) << "\n";
        return kFailed;
    }
    TNSEE_PDR engine(programFolder());
    ObservadorConsola console;
    ControladorSesion session(engine, console, {std::chrono::seconds(options.limiteSegundos)});
    EsperaSinVentana wait(session);
    session.FijarVelocidad(100);

    const auto failed = [](const Respuesta& answer) {
        if (!answer.texto.empty()) std::cerr << answer.texto << "\n";
        return answer.tipo == Respuesta::Tipo::ErroresPrograma ? kProgramErrors : kFailed;
    };
    const Respuesta opened = session.Abrir(options.proyecto);
    if (!opened.hecho()) return failed(opened);

    int result = kDone;
    if (options.desdeLinea > 1) {
        const Respuesta rebuilt = session.DesdeLinea(options.desdeLinea);
        if (!rebuilt.hecho()) {
            std::cout << Mensaje(texto::DesdeLineaFallo, {std::to_string(options.desdeLinea)}) << "\n";
            result = failed(rebuilt);
            if (session.estado() != EstadoSesion::Cargado) return result;
        }
    }
    const Respuesta played = wait.Reproducir();
    if (EsperaSinVentana::Interrumpida()) {
        std::cerr << Mensaje(msg::ParadaUsuario) << "\n";
        return kFailed;
    }
    if (!played.hecho()) {
        std::cerr << Mensaje(texto::MotorNoReproduce) << "\n";
        return kFailed;
    }
    printSummary(session);

    if (options.imagen) {
        const std::string error = writePicture(options, withExtension(options.proyecto, ".job"));
        if (!error.empty()) {
            std::cerr << Mensaje(texto::ImagenFallo, {error}) << "\n";
            return kFailed;
        }
        std::cout << Mensaje(texto::Imagen, {options.imagen->string()}) << "\n";
    }
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    try {
        const int configured = IdiomaConfigurado(userSettingsFile("TLV.ini"), programFolder() / "Language.sib");
        CargarIdioma(programFolder() / "Language.sib", IdiomaPedido(argc, argv).value_or(configured));
    } catch (const std::exception& error) {
        // Without its texts the program cannot say anything else.
        std::cerr << "Can't find languaje resource: " << (programFolder() / "Language.sib").string() << " ("
                  << error.what() << ")\n";
        return kFailed;
    }
    std::string problem;
    const std::optional<Opciones> options = LeerOpciones(argc, argv, problem);
    if (!options) {
        std::cerr << "talvora-sim: " << problem << "\n" << Mensaje(texto::Uso) << "\n";
        return kFailed;
    }
    try {
        FijarRegistroActivo(PreferenciaLogEnabled());
        return simulate(*options);
    } catch (const NumberedError& error) {
        std::cerr << TextoMensaje(error) << "\n";
    } catch (const std::exception& error) {
        std::cerr << "talvora-sim: " << error.what() << "\n";
    }
    return kFailed;
}
