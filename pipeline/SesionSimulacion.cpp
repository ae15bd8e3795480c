#include "SesionSimulacion.h"

#include "PluginHost.h"
#include "WorkFiles.h"

#include "common/Errors.h"
#include "common/Paths.h"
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
    std::string text = TextoTrabajo(proyecto.string());
    const std::string key = "RVP File: ";
    const size_t at = text.rfind(key);
    if (cadena != withExtension(proyecto, ".rvp") && at != std::string::npos) {
        const size_t end = text.find("\r\n", at);
        text.replace(at + key.size(), end - at - key.size(), replaceAll(cadena.filename().string(), " ", "*"));
    }
    writeFileAtomically(withExtension(proyecto, ".job"), text);
}

} // namespace

SesionSimulacion::SesionSimulacion(TNSEE_PDR& motor, VentanaCalculo& ventana, VentanaErrores& errores)
    : motor_(motor), cadena_(ventana, errores, [&motor](const RegistroInserto& r) { return motor.DescribirInserto(r); })
{
    motor_.alInforme = [this](const InformeEstado& informe) {
        if (seguimiento_) seguimiento_->Informe(informe);
        ultimo_ = informe;
    };
    motor_.alEvento = [this](int evento, const std::string&) { colisiones_ += evento == pdr::event::Collision; };
}

SesionSimulacion::~SesionSimulacion()
{
    // Nothing may leave a destructor: a file that cannot be deleted is only reported.
    try {
        CerrarSimulacion();
    } catch (const NumberedError& error) {
        Avisar(TextoMensaje(error.number(), error.detail()));
    } catch (const std::exception& error) {
        Avisar(error.what());
    }
    motor_.alInforme = nullptr;
    motor_.alEvento = nullptr;
}

bool SesionSimulacion::AbrirSimulacion(const fs::path& proyecto, TPRJ& prj)
{
    // The program's change marker goes however the opening ends: the job now follows the program,
    // or the errors say why it cannot.
    struct BorrarMarca {
        fs::path marca;
        ~BorrarMarca()
        {
            std::error_code ignored;
            fs::remove(marca, ignored);
        }
    } marca{withExtension(proyecto, ".syn")};
    abierto_ = proyecto;
    cadena_.LeerControl(proyecto, prj.Maquina.ControlText);
    const fs::path& project = cadena_.proyecto();
    motor_.FijarCarpetaProyectos(project.parent_path());
    FijarRutaTrabajos(project.parent_path().string());
    prj.EscribirSetup(project);
    if (cadena_.demostracion()) {
        cargarTrabajo();
        return true;
    }
    bool built = false;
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
    const fs::path& project = cadena_.proyecto();
    const fs::path stream = FicheroCadena(project, cadena_.demostracion());
    EscribirTrabajoConCadena(project, stream);
    // The status follows the files of this job from its first report on.
    seguimiento_.reset();
    // The engine loads the job while the paths are still being converted; the status follows them.
    const bool loaded = motor_.CargarTrabajo(withExtension(project, ".job"));
    cadena_.TerminarConversion();
    if (!loaded) throw NumberedError(1002);
    cargado_ = true;
    seguimiento_ = std::make_unique<SeguimientoEstado>(project, stream, motor_.TrabajoTorno(), cadena_.cotaX() != "1",
                                                       cadena_.primeraLinea);
    colisiones_ = 0;
    ultimo_ = {};
}

bool SesionSimulacion::RecalcularDesdeLinea(int primeraLinea, TPRJ& prj)
{
    const int previous = cadena_.primeraLinea;
    cadena_.primeraLinea = primeraLinea;
    if (primeraLinea < 2) {
        // The file that was opened, so that a demonstration stays one.
        const fs::path project = abierto_;
        CerrarSimulacion();
        return AbrirSimulacion(project, prj);
    }
    motor_.DescargarTrabajo();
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

int SesionSimulacion::Arrancar(const std::function<bool()>& pedirParada)
{
    motor_.pedirParada = pedirParada;
    motor_.Velocidad(100);
    int reason = pdr::played::StopMode;
    while (reason == pdr::played::StopMode && !(pedirParada && pedirParada())) reason = motor_.Reproducir();
    motor_.pedirParada = nullptr;
    return reason;
}

void SesionSimulacion::CerrarSimulacion()
{
    if (cargado_) motor_.DescargarTrabajo();
    cargado_ = false;
    seguimiento_.reset();
    if (!cadena_.proyecto().empty()) cadena_.BorrarTemporales();
}

} // namespace talvora
