#pragma once

#include "SeguimientoEstado.h"

#include "project/ToolFile.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace talvora {

// What the engine asks and tells its host while it works, on the host's thread.
class ReceptorMotor {
public:
    virtual ~ReceptorMotor() = default;
    virtual void Bombear() = 0;                                    // 1: let the window live
    virtual bool ParadaPedida() = 0;                               // 2: true once after a stop request
    virtual void Informe(const InformeEstado& informe) = 0;        // 3: status record
    virtual void SegundoProgreso(int valor) = 0;                   // 5: second progress bar
    virtual bool AbortoPedido() = 0;                               // 6: true once after an abort request
    virtual void Evento(int evento, const std::string& texto) = 0; // 8: engine event
};

// The 3D engine Pdr.so of the program folder, reached through its single entry point: one job at a
// time, its callbacks going to one receiver on the caller's thread.
class TNSEE_PDR {
public:
    // Loads and starts the engine and loads its texts; raises message 1008 or 1009 when it cannot be used.
    explicit TNSEE_PDR(const std::filesystem::path& programa);
    ~TNSEE_PDR();
    TNSEE_PDR(const TNSEE_PDR&) = delete;
    TNSEE_PDR& operator=(const TNSEE_PDR&) = delete;

    // The receiver of the callbacks from now on; nullptr answers them with 0.
    void FijarReceptor(ReceptorMotor* receptor) { receptor_ = receptor; }

    std::optional<std::string> DescribirInserto(const RegistroInserto& registro);
    // Sets the engine's folders again: projects, libraries (empty: left unset) and its own settings.
    void FijarCarpetas(const std::filesystem::path& proyectos, const std::filesystem::path& librerias,
                       const std::filesystem::path& sistema);
    // The engine's texts, by language base name ("English" loads "<sistema>/English.str").
    void CargarTextos(const std::filesystem::path& fichero);
    bool CargarTrabajo(const std::filesystem::path& trabajo);
    void DescargarTrabajo();
    bool TrabajoTorno();
    // Plays the job; returns the engine's reason for returning (0 the job ended).
    int Reproducir();
    void Rebobinar();
    void Velocidad(int velocidad);
    void ModoParada(int modo, bool activo);
    bool LeerModoParada(int modo);
    void Pasos(int pasos);

    // Views: the engine creates its view as a child of the window `ventana` (a QWidget*, passed as an
    // integer so that this class stays free of the toolkit) and repaints it as the scene changes.
    // CrearVista returns the view's id, or -1 when the engine made none.
    std::intptr_t CrearVista(std::intptr_t ventana);
    void DestruirVista(std::intptr_t vista);
    void RedimensionarVista(std::intptr_t vista, int izquierda, int arriba, int ancho, int alto);
    void PintarVista(std::intptr_t vista);

private:
    static std::intptr_t Retorno(int tipo, std::intptr_t valor, std::intptr_t extra);
    std::intptr_t llamar(int orden, std::intptr_t a, std::intptr_t b, std::intptr_t c);

    void* biblioteca_ = nullptr;
    std::intptr_t (*servidor_)(int, std::intptr_t, std::intptr_t, std::intptr_t) = nullptr;
    ReceptorMotor* receptor_ = nullptr;
};

} // namespace talvora
