#include "TNSEE_PDR.h"

#include "common/Errors.h"
#include "engine/PdrApi.h"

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
constexpr int kStart = Start, kSetFolder = SetFolder, kLoadJob = LoadJob, kMachineKind = MachineKind, kPlay = Play,
              kRewind = Rewind, kStopMode = SetStopMode, kSpeed = SetSpeed, kUnload = UnloadJob, kShutdown = Shutdown,
              kDescribeInsert = DescribeInsert;
constexpr int kInsertDescriptionSize = pdr::kInsertDescriptionSize;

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
    if (!biblioteca_) throw NumberedError(1008, "<" + file.string() + ">");
    servidor_ = reinterpret_cast<decltype(servidor_)>(::dlsym(biblioteca_, "PDR_Server"));
    if (!servidor_) {
        ::dlclose(biblioteca_);
        throw NumberedError(1009, "<PDR_Server>");
    }
    StartRecord start{};
    std::strncpy(start.library, "pscp_300.DLL", sizeof start.library - 1);
    start.callback = &TNSEE_PDR::Retorno;
    std::strncpy(start.programFolder, programa.c_str(), sizeof start.programFolder - 1);
    current = this;
    if (llamar(kStart, 1, reinterpret_cast<std::intptr_t>(&start), 196608) < 0) {
        current = nullptr;
        ::dlclose(biblioteca_);
        throw NumberedError(1002);
    }
}

TNSEE_PDR::~TNSEE_PDR()
{
    llamar(kShutdown, 0, 0, 0);
    current = nullptr;
    ::dlclose(biblioteca_);
}

std::intptr_t TNSEE_PDR::llamar(int orden, std::intptr_t a, std::intptr_t b, std::intptr_t c)
{
    return servidor_(orden, a, b, c);
}

std::intptr_t TNSEE_PDR::Retorno(int tipo, std::intptr_t valor, std::intptr_t extra)
{
    TNSEE_PDR* self = current;
    if (!self) return 0;
    switch (tipo) {
    case 2:
    case 6: return self->pedirParada && self->pedirParada() ? 1 : 0;
    case 3:
        if (self->alInforme && valor) {
            const auto* s = reinterpret_cast<const StatusRecord*>(valor);
            self->alInforme({s->record, s->elapsedSeconds, s->progress, s->total, s->errors});
        }
        return 0;
    case 8:
        if (self->alEvento) self->alEvento(static_cast<int>(valor), extra ? reinterpret_cast<const char*>(extra) : "");
        return 0;
    default: return 0;
    }
}

std::optional<std::string> TNSEE_PDR::DescribirInserto(const RegistroInserto& registro)
{
    char buffer[kInsertDescriptionSize] = {};
    if (llamar(kDescribeInsert, kInsertDescriptionSize, reinterpret_cast<std::intptr_t>(registro.data()),
               reinterpret_cast<std::intptr_t>(buffer)) != 0)
        return std::nullopt;
    return std::string(buffer, ::strnlen(buffer, sizeof buffer));
}

void TNSEE_PDR::FijarCarpetaProyectos(const fs::path& carpeta)
{
    const std::string folder = forEngine(carpeta);
    for (int key : {1010, 1022, 1027}) llamar(kSetFolder, 0, key, reinterpret_cast<std::intptr_t>(folder.c_str()));
}

bool TNSEE_PDR::CargarTrabajo(const fs::path& trabajo)
{
    const std::string job = forEngine(trabajo);
    std::int32_t state = 0;
    return llamar(kLoadJob, 1, reinterpret_cast<std::intptr_t>(job.c_str()), reinterpret_cast<std::intptr_t>(&state)) ==
           0;
}

void TNSEE_PDR::DescargarTrabajo() { llamar(kUnload, 5, 0, 0); }

bool TNSEE_PDR::TrabajoTorno()
{
    std::int32_t kind = 0;
    llamar(kMachineKind, 5, reinterpret_cast<std::intptr_t>(&kind), 0);
    return kind >= 103 && kind <= 105;
}

int TNSEE_PDR::Reproducir() { return static_cast<int>(llamar(kPlay, -1, 0, 0)); }

void TNSEE_PDR::Rebobinar() { llamar(kRewind, 0, 0, 0); }

void TNSEE_PDR::Velocidad(int velocidad) { llamar(kSpeed, 5, velocidad, 0); }

void TNSEE_PDR::ModoParada(int modo, bool activo) { llamar(kStopMode, 5, modo, activo ? 1 : 0); }

} // namespace talvora
