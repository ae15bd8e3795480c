/*
 * Loads Pdr.so with dlopen, finds its single entry point PDR_Server and sends every command
 * through llamar as an order number with three integer arguments, with pointers passed as
 * integers. The engine's callbacks arrive at the static Retorno, which finds the live instance
 * through the file-level `current` and forwards them to its receiver, so one engine serves the
 * whole process. Paths are handed over with spaces replaced by '*'. Start must succeed in the
 * constructor before any other command, and the destructor sends Shutdown before closing the
 * library. The view and tool methods pack window handles, rectangles and floats into engine calls.
 */
#include "TNSEE_PDR.h"

#include "common/Errors.h"
#include "common/NumerosMensaje.h"
#include "engine/PdrApi.h"
#include "project/EngineConfig.h"

#include <algorithm>
#include <cstring>
#include <dlfcn.h>
#include <stdexcept>

namespace fs = std::filesystem;

namespace talvora {
namespace {

using namespace pdr::command;
using pdr::StartRecord;
using pdr::StatusRecord;
namespace view = pdr::view;
// Size of the zeroed buffer the engine fills in DescribirInserto.
constexpr int kInsertDescriptionSize = pdr::kInsertDescriptionSize;

// The engine's folder keys (command 2410): projects, libraries and its own settings.
constexpr int kProjectFolderKeys[] = {1010, 1022, 1027};
constexpr int kLibraryFolderKeys[] = {1024, 1026, 1028};
constexpr int kSettingsFolderKey = 1020;

// The engine calls back without a context: one engine per process.
TNSEE_PDR* current = nullptr;

// Example: "My Jobs/a.job" reaches the engine as "My*Jobs/a.job".
std::string forEngine(const fs::path& path)
{
    std::string text = path.string();
    std::replace(text.begin(), text.end(), ' ', '*');
    return text;
}

} // namespace

TNSEE_PDR::TNSEE_PDR(const fs::path& programa)
{
    const fs::path file = programa / "Pdr.so";
    // RTLD_NOW resolves every symbol at load, so an unusable library fails here rather than at its
    // first call.
    biblioteca_ = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!biblioteca_) throw NumberedError(msg::LibreriaNoCarga, "<" + file.string() + ">");
    servidor_ = reinterpret_cast<decltype(servidor_)>(::dlsym(biblioteca_, "PDR_Server"));
    if (!servidor_) {
        ::dlclose(biblioteca_);
        throw NumberedError(msg::FuncionNoEncontrada, "<PDR_Server>");
    }
    // The record starts zeroed, and each copy stops one byte short, so a name that is too long is
    // cut but stays terminated.
    StartRecord start{};
    std::strncpy(start.library, "pscp_300.DLL", sizeof start.library - 1);
    start.callback = &TNSEE_PDR::Retorno;
    std::strncpy(start.programFolder, programa.c_str(), sizeof start.programFolder - 1);
    // Set before Start so that callbacks made during Start already find this instance; it is
    // cleared again if Start fails.
    current = this;
    // A negative result from Start closes the library and raises the error, leaving no
    // half-started engine.
    if (llamar(Start, 1, reinterpret_cast<std::intptr_t>(&start), 196608) < 0) {
        current = nullptr;
        ::dlclose(biblioteca_);
        throw NumberedError(msg::MotorNoCargaTrabajo);
    }
    // The engine's texts in the language its settings name; without settings it keeps its own.
    try {
        CargarTextos(programa / "System" / (LeerIdiomaMotor() + ".str"));
    } catch (const FileError&) {
    }
}

TNSEE_PDR::~TNSEE_PDR()
{
    // Shutdown goes to the engine while the library is still mapped; `current` is cleared before
    // it is unloaded.
    llamar(Shutdown, 0, 0, 0);
    current = nullptr;
    ::dlclose(biblioteca_);
}

std::intptr_t TNSEE_PDR::llamar(int orden, std::intptr_t a, std::intptr_t b, std::intptr_t c)
{
    return servidor_(orden, a, b, c);
}

std::intptr_t TNSEE_PDR::Retorno(int tipo, std::intptr_t valor, std::intptr_t extra)
{
    // With no live instance or no receiver, every callback is answered with 0.
    ReceptorMotor* receiver = current ? current->receptor_ : nullptr;
    if (!receiver) return 0;
    switch (tipo) {
    case 1: receiver->Bombear(); return 0;
    case 2: return receiver->ParadaPedida() ? 1 : 0;
    case 3:
        // A null status record is skipped and answered with 0.
        if (valor) {
            const auto* s = reinterpret_cast<const StatusRecord*>(valor);
            receiver->Informe({s->record, s->elapsedSeconds, s->progress, s->total, s->errors});
        }
        return 0;
    case 5: receiver->SegundoProgreso(static_cast<int>(valor)); return 0;
    case 6: return receiver->AbortoPedido() ? 1 : 0;
    // A null text reaches the receiver as an empty string.
    case 8: receiver->Evento(static_cast<int>(valor), extra ? reinterpret_cast<const char*>(extra) : ""); return 0;
    default: return 0;
    }
}

std::optional<std::string> TNSEE_PDR::DescribirInserto(const RegistroInserto& registro)
{
    // A nonzero result gives nullopt; strnlen keeps the text inside the buffer even when the
    // engine leaves no terminator.
    char buffer[kInsertDescriptionSize] = {};
    if (llamar(DescribeInsert, kInsertDescriptionSize, reinterpret_cast<std::intptr_t>(registro.data()),
               reinterpret_cast<std::intptr_t>(buffer)) != 0)
        return std::nullopt;
    return std::string(buffer, ::strnlen(buffer, sizeof buffer));
}

void TNSEE_PDR::FijarCarpetas(const fs::path& proyectos, const fs::path& librerias, const fs::path& sistema)
{
    // Reset first so that no folder of a previous project remains; each key is then set from a
    // string that lives through its call.
    llamar(ResetFolders, 0, 0, 0);
    auto set = [this](int key, const fs::path& folder) {
        const std::string text = forEngine(folder);
        llamar(SetFolder, 0, key, reinterpret_cast<std::intptr_t>(text.c_str()));
    };
    for (int key : kProjectFolderKeys) set(key, proyectos);
    // With no libraries folder, the library keys stay as the reset left them.
    if (!librerias.empty())
        for (int key : kLibraryFolderKeys) set(key, librerias);
    set(kSettingsFolderKey, sistema);
}

void TNSEE_PDR::CargarTextos(const fs::path& fichero)
{
    const std::string text = forEngine(fichero);
    llamar(LoadTexts, 1200, reinterpret_cast<std::intptr_t>(text.c_str()), 0);
}

bool TNSEE_PDR::CargarTrabajo(const fs::path& trabajo)
{
    const std::string job = forEngine(trabajo);
    std::int32_t state = 0;
    // Loading counts as successful only when the engine returns 0.
    return llamar(LoadJob, 1, reinterpret_cast<std::intptr_t>(job.c_str()), reinterpret_cast<std::intptr_t>(&state)) ==
           0;
}

void TNSEE_PDR::DescargarTrabajo() { llamar(UnloadJob, 5, 0, 0); }

bool TNSEE_PDR::TrabajoTorno()
{
    std::int32_t kind = 0;
    llamar(MachineKind, 5, reinterpret_cast<std::intptr_t>(&kind), 0);
    // Machine kinds 103 to 105 inclusive give true; a call that leaves the kind at 0 gives false.
    return kind >= 103 && kind <= 105;
}

// The engine's result is returned as is; SesionSimulacion maps it to FinPorcion.
int TNSEE_PDR::Reproducir() { return static_cast<int>(llamar(Play, -1, 0, 0)); }

void TNSEE_PDR::Rebobinar() { llamar(Rewind, 0, 0, 0); }

void TNSEE_PDR::Velocidad(int velocidad) { llamar(SetSpeed, 5, velocidad, 0); }

void TNSEE_PDR::ModoParada(int modo, bool activo) { llamar(SetStopMode, 5, modo, activo ? 1 : 0); }

// Only a result of exactly 1 counts as active.
bool TNSEE_PDR::LeerModoParada(int modo) { return llamar(GetStopMode, 5, modo, 0) == 1; }

void TNSEE_PDR::Pasos(int pasos) { llamar(SetSteps, 5, pasos, 0); }

std::intptr_t TNSEE_PDR::CrearVista(std::intptr_t ventana, bool primera)
{
    std::int32_t zero[2] = {0, 0};
    const std::intptr_t id =
        llamar(primera ? view::CreateFirst : view::CreateFurther, 5, reinterpret_cast<std::intptr_t>(zero), ventana);
    // Every negative id becomes -1, so callers test one value.
    return id < 0 ? -1 : id;
}

void TNSEE_PDR::DestruirVista(std::intptr_t vista) { llamar(view::Destroy, vista, 0, 0); }

void TNSEE_PDR::RedimensionarVista(std::intptr_t vista, int izquierda, int arriba, int ancho, int alto)
{
    // Left, top, width and height go as four 32-bit integers, and the view is repainted after the
    // resize.
    const std::int32_t rectangle[4] = {izquierda, arriba, ancho, alto};
    llamar(view::Resize, vista, reinterpret_cast<std::intptr_t>(rectangle), 0);
    llamar(view::Repaint, vista, 0, 0);
}

void TNSEE_PDR::PintarVista(std::intptr_t vista) { llamar(view::Paint, vista, 0, 0); }

void TNSEE_PDR::HacerActual(std::intptr_t vista) { llamar(view::MakeCurrent, vista, 0, 0); }

void TNSEE_PDR::ReiniciarVista(std::intptr_t vista) { llamar(view::Reset, vista, 3, 0); }

void TNSEE_PDR::VistasCreadas() { llamar(view::ViewsCreated, 0, 1, 0); }

void TNSEE_PDR::FijarOrientacion(std::intptr_t vista, float psi, float fita)
{
    llamar(view::SetOrientation, vista, reinterpret_cast<std::intptr_t>(&psi), reinterpret_cast<std::intptr_t>(&fita));
}

std::optional<std::pair<float, float>> TNSEE_PDR::Orientacion(std::intptr_t vista)
{
    float psi = 0, fita = 0;
    if (llamar(view::GetOrientation, vista, reinterpret_cast<std::intptr_t>(&psi),
               reinterpret_cast<std::intptr_t>(&fita)) < 0)
        return std::nullopt;
    return std::pair{psi, fita};
}

void TNSEE_PDR::FijarZoom(std::intptr_t vista, float a, float b)
{
    llamar(view::SetZoom, vista, reinterpret_cast<std::intptr_t>(&a), reinterpret_cast<std::intptr_t>(&b));
}

std::optional<std::pair<float, float>> TNSEE_PDR::Zoom(std::intptr_t vista)
{
    float a = 0, b = 0;
    if (llamar(view::GetZoom, vista, reinterpret_cast<std::intptr_t>(&a), reinterpret_cast<std::intptr_t>(&b)) < 0)
        return std::nullopt;
    return std::pair{a, b};
}

void TNSEE_PDR::Transparente(std::intptr_t vista, bool activo) { llamar(view::Transparent, vista, activo ? 1 : 0, 0); }

void TNSEE_PDR::Seccion(std::intptr_t vista, bool activa) { llamar(view::Section, vista, activa ? 1 : 0, 0); }

void TNSEE_PDR::VerPortaherramientas(bool visible) { llamar(view::ShowHolder, 0, visible ? 1 : 0, 0); }

// The engine takes y before x, with the window last.
void TNSEE_PDR::RatonPulsado(std::intptr_t ventana, int x, int y) { llamar(view::MousePressed, y, x, ventana); }

void TNSEE_PDR::Rotar(std::intptr_t vista, int dx, int dy) { llamar(view::Rotate, vista, dx, dy); }

EstadoZoom TNSEE_PDR::GuardarZoom(std::intptr_t vista)
{
    EstadoZoom estado{};
    // The engine writes the zoom state into the returned storage.
    llamar(view::SaveZoom, vista, reinterpret_cast<std::intptr_t>(estado.data()), 0);
    return estado;
}

void TNSEE_PDR::RestaurarZoom(std::intptr_t vista, const EstadoZoom& estado)
{
    llamar(view::RestoreZoom, vista, reinterpret_cast<std::intptr_t>(estado.data()), 0);
}

void TNSEE_PDR::ZoomARectangulo(std::intptr_t vista, int izquierda, int arriba, int ancho, int alto)
{
    const std::int32_t rectangle[4] = {izquierda, arriba, ancho, alto};
    // Sends the rectangle through the same command that RestaurarZoom uses.
    llamar(view::RestoreZoom, vista, reinterpret_cast<std::intptr_t>(rectangle), 0);
}

void TNSEE_PDR::AlejarZoom(std::intptr_t vista) { llamar(view::ZoomOut, vista, 0, 0); }

std::vector<CajaEscena> TNSEE_PDR::DatosEscena()
{
    constexpr int kMaximo = 16;
    struct {
        std::int32_t cuenta;
        // The engine fills a count and up to 16 boxes of six floats each.
        float valores[6 * kMaximo];
    } datos{};
    llamar(view::SceneData, 0, 0, reinterpret_cast<std::intptr_t>(&datos));
    std::vector<CajaEscena> cajas;
    // The count is clamped to 0 to 16, so the loop never reads past the array; example: a count of
    // 2 reads floats 0 to 5 and 6 to 11, each split into two triples.
    for (int i = 0; i < std::clamp(datos.cuenta, 0, kMaximo); ++i) {
        const float* v = datos.valores + 6 * i;
        cajas.push_back({{v[0], v[1], v[2]}, {v[3], v[4], v[5]}});
    }
    return cajas;
}

void TNSEE_PDR::TrayectoriaMostrada(std::intptr_t vista, bool mostrada)
{
    // The overlay flag is the inverse of `mostrada`: shown sends 0 and hidden sends 1, and the
    // display value is 2 or 0.
    llamar(view::PathOverlay, mostrada ? 0 : 1, vista, 0);
    llamar(view::PathDisplay, vista, mostrada ? 2 : 0, 0);
}

void TNSEE_PDR::Ejes(bool activos, std::intptr_t ventana)
{
    // ToolFollows is sent before each tool call.
    llamar(view::ToolFollows, 3, 0, 0);
    llamar(view::AxesTool, activos ? 1 : 0, 1, ventana);
}

void TNSEE_PDR::Luz(bool activa, std::intptr_t ventana)
{
    llamar(view::ToolFollows, 4, 0, 0);
    llamar(view::LightTool, activa ? 1 : 0, 1, ventana);
}

void TNSEE_PDR::PlanoSeccion(std::intptr_t vista, bool activo, std::intptr_t ventana)
{
    llamar(view::SectionPlaneTool, vista, activo ? 1 : 0, ventana);
}

void TNSEE_PDR::Inspeccion(std::intptr_t vista, bool activa, std::intptr_t ventana)
{
    llamar(view::InspectionTool, vista, activa ? 1 : 0, ventana);
}

bool TNSEE_PDR::ColoresHerramientas(std::intptr_t vista, std::intptr_t ventana)
{
    // True only when the engine returns 1.
    return llamar(view::ToolColourDialog, vista, 0, ventana) == 1;
}

bool TNSEE_PDR::ColorFondo(std::intptr_t ventana) { return llamar(view::BackgroundDialog, 0, 0, ventana) == 1; }

void TNSEE_PDR::ListaErrores(std::intptr_t ventana) { llamar(view::ErrorList, 5, 0, ventana); }

} // namespace talvora
