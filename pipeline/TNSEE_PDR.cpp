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
constexpr int kInsertDescriptionSize = pdr::kInsertDescriptionSize;

// The engine's folder keys (command 2410): projects, libraries and its own settings.
constexpr int kProjectFolderKeys[] = {1010, 1022, 1027};
constexpr int kLibraryFolderKeys[] = {1024, 1026, 1028};
constexpr int kSettingsFolderKey = 1020;

// The engine calls back without a context: one engine per process.
TNSEE_PDR* current = nullptr;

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
    biblioteca_ = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!biblioteca_) throw NumberedError(msg::LibreriaNoCarga, "<" + file.string() + ">");
    servidor_ = reinterpret_cast<decltype(servidor_)>(::dlsym(biblioteca_, "PDR_Server"));
    if (!servidor_) {
        ::dlclose(biblioteca_);
        throw NumberedError(msg::FuncionNoEncontrada, "<PDR_Server>");
    }
    StartRecord start{};
    std::strncpy(start.library, "pscp_300.DLL", sizeof start.library - 1);
    start.callback = &TNSEE_PDR::Retorno;
    std::strncpy(start.programFolder, programa.c_str(), sizeof start.programFolder - 1);
    current = this;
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
    ReceptorMotor* receiver = current ? current->receptor_ : nullptr;
    if (!receiver) return 0;
    switch (tipo) {
    case 1: receiver->Bombear(); return 0;
    case 2: return receiver->ParadaPedida() ? 1 : 0;
    case 3:
        if (valor) {
            const auto* s = reinterpret_cast<const StatusRecord*>(valor);
            receiver->Informe({s->record, s->elapsedSeconds, s->progress, s->total, s->errors});
        }
        return 0;
    case 5: receiver->SegundoProgreso(static_cast<int>(valor)); return 0;
    case 6: return receiver->AbortoPedido() ? 1 : 0;
    case 8: receiver->Evento(static_cast<int>(valor), extra ? reinterpret_cast<const char*>(extra) : ""); return 0;
    default: return 0;
    }
}

std::optional<std::string> TNSEE_PDR::DescribirInserto(const RegistroInserto& registro)
{
    char buffer[kInsertDescriptionSize] = {};
    if (llamar(DescribeInsert, kInsertDescriptionSize, reinterpret_cast<std::intptr_t>(registro.data()),
               reinterpret_cast<std::intptr_t>(buffer)) != 0)
        return std::nullopt;
    return std::string(buffer, ::strnlen(buffer, sizeof buffer));
}

void TNSEE_PDR::FijarCarpetas(const fs::path& proyectos, const fs::path& librerias, const fs::path& sistema)
{
    llamar(ResetFolders, 0, 0, 0);
    auto set = [this](int key, const fs::path& folder) {
        const std::string text = forEngine(folder);
        llamar(SetFolder, 0, key, reinterpret_cast<std::intptr_t>(text.c_str()));
    };
    for (int key : kProjectFolderKeys) set(key, proyectos);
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
    return llamar(LoadJob, 1, reinterpret_cast<std::intptr_t>(job.c_str()), reinterpret_cast<std::intptr_t>(&state)) ==
           0;
}

void TNSEE_PDR::DescargarTrabajo() { llamar(UnloadJob, 5, 0, 0); }

bool TNSEE_PDR::TrabajoTorno()
{
    std::int32_t kind = 0;
    llamar(MachineKind, 5, reinterpret_cast<std::intptr_t>(&kind), 0);
    return kind >= 103 && kind <= 105;
}

int TNSEE_PDR::Reproducir() { return static_cast<int>(llamar(Play, -1, 0, 0)); }

void TNSEE_PDR::Rebobinar() { llamar(Rewind, 0, 0, 0); }

void TNSEE_PDR::Velocidad(int velocidad) { llamar(SetSpeed, 5, velocidad, 0); }

void TNSEE_PDR::ModoParada(int modo, bool activo) { llamar(SetStopMode, 5, modo, activo ? 1 : 0); }

bool TNSEE_PDR::LeerModoParada(int modo) { return llamar(GetStopMode, 5, modo, 0) == 1; }

void TNSEE_PDR::Pasos(int pasos) { llamar(SetSteps, 5, pasos, 0); }

std::intptr_t TNSEE_PDR::CrearVista(std::intptr_t ventana)
{
    std::int32_t zero[2] = {0, 0};
    const std::intptr_t id = llamar(pdr::view::CreateFirst, 5, reinterpret_cast<std::intptr_t>(zero), ventana);
    return id < 0 ? -1 : id;
}

void TNSEE_PDR::DestruirVista(std::intptr_t vista) { llamar(pdr::view::Destroy, vista, 0, 0); }

void TNSEE_PDR::RedimensionarVista(std::intptr_t vista, int izquierda, int arriba, int ancho, int alto)
{
    const std::int32_t rectangle[4] = {izquierda, arriba, ancho, alto};
    llamar(pdr::view::Resize, vista, reinterpret_cast<std::intptr_t>(rectangle), 0);
}

void TNSEE_PDR::PintarVista(std::intptr_t vista) { llamar(pdr::view::Paint, vista, 0, 0); }

} // namespace talvora
