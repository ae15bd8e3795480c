/*
 * Drives one simulated project through the engine. AbrirSimulacion reads the control through the
 * chain, points the engine at the project's folders and builds the job unless it is a
 * demonstration. cargarTrabajo then rewrites the job file, loads it and re-sends speed, stop modes
 * and steps. ReproducirPorcion plays until the engine returns, and the engine's callbacks come
 * back through ReceptorMotor: stop and abort requests are atomic flags consumed once, reports feed
 * the status follower and the observer, and collisions are renumbered to the user's lines.
 * RecalcularDesdeLinea and CerrarSimulacion unload the job before rebuilding or deleting work
 * files.
 */
#include "SesionSimulacion.h"

#include "PluginHost.h"
#include "WorkFiles.h"

#include "common/Errors.h"
#include "common/IniFile.h"
#include "common/NumberFormat.h"
#include "common/NumerosMensaje.h"
#include "common/Paths.h"
#include "common/Preferencias.h"
#include "common/TextHelpers.h"
#include "common/Texts.h"
#include "engine/PdrApi.h"
#include "project/EngineConfig.h"
#include "project/JobFile.h"
#include "project/TPRJ.h"

namespace fs = std::filesystem;

namespace talvora {
namespace {

// The job file of the project, naming `cadena` as the stream to play (a demonstration plays its own).
void EscribirTrabajoConCadena(const fs::path& proyecto, const fs::path& cadena)
{
    // Only the last "RVP File: " entry is replaced, up to the CRLF that ends it, and spaces in the
    // stream's file name become '*'.
    std::string text = TextoTrabajo(proyecto.string());
    const std::string key = "RVP File: ";
    const size_t at = text.rfind(key);
    // When the stream is the project's own .rvp file, or the text has no such entry, the job text
    // is written unchanged.
    if (cadena != withExtension(proyecto, ".rvp") && at != std::string::npos) {
        const size_t end = text.find("\r\n", at);
        text.replace(at + key.size(), end - at - key.size(), replaceAll(cadena.filename().string(), " ", "*"));
    }
    writeFileAtomically(withExtension(proyecto, ".job"), text);
}

constexpr std::string_view kLineaColision = "program line ";

// The engine names a collision's program line ("program line N: what touched") as the stream counts
// it, from the first line played; the user counts from the program's start.
Colision ColisionDelUsuario(const std::string& texto, int primeraLinea)
{
    Colision collision{0, texto};
    if (texto.rfind(kLineaColision, 0) != 0) return collision;
    const size_t colon = texto.find(':', kLineaColision.size());
    if (colon == std::string::npos) return collision;
    const std::optional<int> line = parseInteger(texto.substr(kLineaColision.size(), colon - kLineaColision.size()));
    if (!line) return collision;
    collision.linea = *line + primeraLinea - 1;
    collision.texto = trim(std::string_view(texto).substr(colon + 1));
    return collision;
}

} // namespace

SesionSimulacion::SesionSimulacion(TNSEE_PDR& motor, EsperaLimitada& espera, ObservadorSesion& observador)
    : motor_(motor), observador_(observador),
      cadena_(espera, observador, [&motor](const RegistroInserto& r) { return motor.DescribirInserto(r); })
{
    // The engine holds one receiver, so this session gets every callback until the destructor
    // clears it.
    motor_.FijarReceptor(this);
}

SesionSimulacion::~SesionSimulacion()
{
    // Nothing may leave a destructor: a file that cannot be deleted is only reported.
    try {
        CerrarSimulacion();
    } catch (const NumberedError& error) {
        observador_.Aviso(TextoMensaje(error));
    } catch (const std::exception& error) {
        observador_.Aviso(error.what());
    }
    // Cleared after closing, so the engine answers any later callback with 0 instead of calling
    // into a destroyed session.
    motor_.FijarReceptor(nullptr);
}

bool SesionSimulacion::AbrirSimulacion(const fs::path& proyecto, TPRJ& prj, int primeraLinea)
{
    // The program's change marker goes however the opening ends: the job now follows the program,
    // or the errors say why it cannot.
    struct BorrarMarca {
        fs::path marca;
        // Runs on every exit from AbrirSimulacion, including a return false and an exception.
        ~BorrarMarca()
        {
            std::error_code ignored;
            fs::remove(marca, ignored);
        }
    } marca{withExtension(proyecto, ".syn")};
    abierto_ = proyecto;
    cadena_.primeraLinea = primeraLinea;
    cadena_.LeerControl(proyecto, prj.Maquina.ControlText);
    // The chain's project, set by LeerControl, names the folders and files from here on.
    const fs::path& project = cadena_.proyecto();
    const fs::path libraries = PreferenciaLibrerias();
    FijarRutaTrabajos(project.parent_path().string());
    motor_.FijarCarpetas(project.parent_path(), libraries, carpetaSistemaMotor());
    prj.EscribirSetup(project);
    if (cadena_.demostracion()) {
        cargarTrabajo();
        return true;
    }
    bool built = false;
    // Whether the build throws or reports failure, the work files are deleted; cargado_ stays
    // false in both cases.
    try {
        built = cadena_.EjecutarCadena(true);
    } catch (...) {
        cadena_.BorrarTemporales();
        throw;
    }
    if (!built) {
        cadena_.BorrarTemporales();
        return false;
    }
    cargarTrabajo();
    return true;
}

void SesionSimulacion::cargarTrabajo()
{
    observador_.Paso(PasoApertura::Carga);
    const fs::path& project = cadena_.proyecto();
    // The job file is rewritten to name the stream chosen for a demonstration or a built job.
    const fs::path stream = FicheroCadena(project, cadena_.demostracion());
    EscribirTrabajoConCadena(project, stream);
    // The status follows the files of this job from its first report on.
    seguimiento_.reset();
    // The engine loads the job while the paths are still being converted; the status follows them.
    const bool loaded = motor_.CargarTrabajo(withExtension(project, ".job"));
    // The conversion is finished whether or not the engine loaded the job, before the failure is
    // raised.
    cadena_.TerminarConversion();
    if (!loaded) throw NumberedError(msg::MotorNoCargaTrabajo);
    cargado_ = true;
    // The follower is created only after a successful load, so reports sent during loading reach
    // the observer with a null follower.
    seguimiento_ = std::make_unique<SeguimientoEstado>(project, stream, motor_.TrabajoTorno(), cadena_.cotaX() != "1",
                                                       cadena_.primeraLinea);
    // Collisions and the last report of the previous job are dropped.
    colisiones_.clear();
    ultimo_ = {};
    enviarAjustes();
}

void SesionSimulacion::enviarAjustes()
{
    motor_.Velocidad(velocidad_);
    // Each of the six modes is sent by its index, 0 to 5.
    for (int mode = 0; mode < static_cast<int>(modos_.size()); ++mode)
        motor_.ModoParada(mode, modos_[static_cast<size_t>(mode)]);
    motor_.Pasos(pasos_);
}

bool SesionSimulacion::RecalcularDesdeLinea(int primeraLinea, TPRJ& prj)
{
    // Kept so that a failed partial rebuild can restore the line the loaded job was built from.
    const int previous = cadena_.primeraLinea;
    cadena_.primeraLinea = primeraLinea;
    // Lines below 2 need a full close and reopen; the partial path is only for later lines.
    if (primeraLinea < 2) {
        // The file that was opened, so that a demonstration stays one.
        const fs::path project = abierto_;
        CerrarSimulacion();
        return AbrirSimulacion(project, prj, primeraLinea);
    }
    motor_.DescargarTrabajo();
    // Marked unloaded before the rebuild, so that a throwing cargarTrabajo leaves the session
    // known as unloaded.
    cargado_ = false;
    bool rebuilt = false;
    try {
        rebuilt = cadena_.RecalcularParcial();
    } catch (...) {
        cadena_.primeraLinea = previous;
        cargarTrabajo();
        throw;
    }
    if (!rebuilt) cadena_.primeraLinea = previous;
    cargarTrabajo();
    return rebuilt;
}

void SesionSimulacion::ReiniciarTrabajo()
{
    // A pending abort is dropped so that the next play does not end at once.
    abortoPedido_ = false;
    colisiones_.clear();
    motor_.Rebobinar();
}

FinPorcion SesionSimulacion::ReproducirPorcion(std::chrono::milliseconds porcion)
{
    paradaDelUsuario_ = false;
    // ParadaPedida returns true from this deadline on, which ends the slice.
    finPorcion_ = std::chrono::steady_clock::now() + porcion;
    switch (motor_.Reproducir()) {
    case pdr::played::Ended: return FinPorcion::Terminado;
    // A stop caused only by the deadline means the job goes on: for a 100 ms slice with no user
    // request the engine stops after about 100 ms and this returns Sigue.
    case pdr::played::StopRequested: return paradaDelUsuario_ ? FinPorcion::Parado : FinPorcion::Sigue;
    case pdr::played::Aborted: return FinPorcion::Abortado;
    case pdr::played::StopMode: return FinPorcion::ModoParada;
    // Any reason not listed is treated as a failure.
    default: return FinPorcion::Fallo;
    }
}

void SesionSimulacion::CerrarSimulacion()
{
    // The engine is asked to unload only when a job is loaded.
    if (cargado_) motor_.DescargarTrabajo();
    cargado_ = false;
    seguimiento_.reset();
    colisiones_.clear();
    // Before any project was read there are no work files to delete.
    if (!cadena_.proyecto().empty()) cadena_.BorrarTemporales();
}

void SesionSimulacion::FijarVelocidad(int velocidad)
{
    // Example: 150 becomes 100 and -5 becomes 0.
    velocidad_ = std::clamp(velocidad, 0, 100);
    motor_.Velocidad(velocidad_);
}

void SesionSimulacion::FijarModoParada(int modo, bool activo)
{
    // Modes outside 0 to 5 are ignored, leaving the stored modes and the engine untouched.
    if (modo < 0 || modo >= static_cast<int>(modos_.size())) return;
    modos_[static_cast<size_t>(modo)] = activo;
    motor_.ModoParada(modo, activo);
}

// Reads the engine's current mode 0 rather than the stored copy.
void SesionSimulacion::InvertirModoNinguno() { FijarModoParada(0, !motor_.LeerModoParada(0)); }

void SesionSimulacion::FijarPasos(int pasos)
{
    // Example: 0 or a negative count becomes 1.
    pasos_ = std::max(1, pasos);
    motor_.Pasos(pasos_);
}

void SesionSimulacion::Bombear() { observador_.Bombear(); }

bool SesionSimulacion::ParadaPedida()
{
    // The exchange clears the request, so that one request stops play once, and marks the stop as
    // the user's for ReproducirPorcion.
    if (paradaPedida_.exchange(false)) {
        paradaDelUsuario_ = true;
        return true;
    }
    return std::chrono::steady_clock::now() >= finPorcion_;
}

void SesionSimulacion::Informe(const InformeEstado& informe)
{
    // The follower is updated before the observer sees the report together with it, which is null
    // while no job is loaded.
    if (seguimiento_) seguimiento_->Informe(informe);
    ultimo_ = informe;
    observador_.Informe(informe, seguimiento_.get());
}

void SesionSimulacion::SegundoProgreso(int valor) { observador_.SegundoProgreso(valor); }

// Returns a pending abort request once and clears it.
bool SesionSimulacion::AbortoPedido() { return abortoPedido_.exchange(false); }

void SesionSimulacion::Evento(int evento, const std::string& texto)
{
    if (evento != pdr::event::Collision) {
        observador_.EventoMotor(evento, texto);
        return;
    }
    // Stored with the user's line; the observer gets the renumbered text, or the engine's text
    // unchanged when no line was found.
    const Colision& collision = colisiones_.emplace_back(ColisionDelUsuario(texto, cadena_.primeraLinea));
    observador_.EventoMotor(evento, collision.linea > 0 ? std::string(kLineaColision) +
                                                              std::to_string(collision.linea) + ": " + collision.texto
                                                        : texto);
}

} // namespace talvora
