#pragma once

#include "SeguimientoEstado.h"

#include "project/ToolFile.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace talvora {

// The 3D engine Pdr.so of the program folder, reached through its single entry point: one job at a
// time, status reports and events coming back through callbacks on the caller's thread.
class TNSEE_PDR {
public:
    // Loads and starts the engine; raises message 1008 or 1009 when it cannot be used.
    explicit TNSEE_PDR(const std::filesystem::path& programa);
    ~TNSEE_PDR();
    TNSEE_PDR(const TNSEE_PDR&) = delete;
    TNSEE_PDR& operator=(const TNSEE_PDR&) = delete;

    std::optional<std::string> DescribirInserto(const RegistroInserto& registro);
    // Points the engine's projects folders at `carpeta`.
    void FijarCarpetaProyectos(const std::filesystem::path& carpeta);
    bool CargarTrabajo(const std::filesystem::path& trabajo);
    void DescargarTrabajo();
    bool TrabajoTorno();
    // Plays the job; returns the engine's reason for returning (0 the job ended).
    int Reproducir();
    void Rebobinar();
    void Velocidad(int velocidad);
    void ModoParada(int modo, bool activo);

    std::function<void(const InformeEstado&)> alInforme;
    std::function<void(int evento, const std::string& texto)> alEvento;
    // Polled while playing: true asks the engine to stop.
    std::function<bool()> pedirParada;

private:
    static std::intptr_t Retorno(int tipo, std::intptr_t valor, std::intptr_t extra);
    std::intptr_t llamar(int orden, std::intptr_t a, std::intptr_t b, std::intptr_t c);

    void* biblioteca_ = nullptr;
    std::intptr_t (*servidor_)(int, std::intptr_t, std::intptr_t, std::intptr_t) = nullptr;
};

} // namespace talvora
