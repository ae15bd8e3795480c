#pragma once

#include "HistorialZoom.h"
#include "ProyeccionTrayectoria.h"
#include "SeguimientoEstado.h"

#include "project/ToolFile.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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

    // Views: the engine creates each view as a child of the window `ventana` (a QWidget*, passed as an
    // integer so that this class stays free of the toolkit) and repaints it as the scene changes.
    // CrearVista returns the view's id, or -1 when the engine made none; the first view of a job is
    // created with `primera`. A view of -1 in FijarOrientacion sets the orientation of the views created next.
    std::intptr_t CrearVista(std::intptr_t ventana, bool primera = true);
    void DestruirVista(std::intptr_t vista);
    void RedimensionarVista(std::intptr_t vista, int izquierda, int arriba, int ancho, int alto);
    void PintarVista(std::intptr_t vista);
    void HacerActual(std::intptr_t vista);
    void ReiniciarVista(std::intptr_t vista);
    void VistasCreadas();
    void FijarOrientacion(std::intptr_t vista, float psi, float fita);
    // {psi, fita} of the view; nullopt when the engine does not know it.
    std::optional<std::pair<float, float>> Orientacion(std::intptr_t vista);
    void FijarZoom(std::intptr_t vista, float a, float b);
    std::optional<std::pair<float, float>> Zoom(std::intptr_t vista);
    void Transparente(std::intptr_t vista, bool activo);
    void Seccion(std::intptr_t vista, bool activa);
    void VerPortaherramientas(bool visible);
    // Mouse: a press at (x, y) of the window of a view, and a rotation by a drag of (dx, dy) pixels.
    void RatonPulsado(std::intptr_t ventana, int x, int y);
    void Rotar(std::intptr_t vista, int dx, int dy);
    EstadoZoom GuardarZoom(std::intptr_t vista);
    void RestaurarZoom(std::intptr_t vista, const EstadoZoom& estado);
    void ZoomARectangulo(std::intptr_t vista, int izquierda, int arriba, int ancho, int alto);
    void AlejarZoom(std::intptr_t vista);
    // The boxes the scene fills, for laying path overlays over the views.
    std::vector<CajaEscena> DatosEscena();
    // Tells the engine whether the host draws a path overlay over the view.
    void TrayectoriaMostrada(std::intptr_t vista, bool mostrada);

    // The engine's tools (each in a window of its own, owned by `ventana`) and dialogs.
    void Ejes(bool activos, std::intptr_t ventana);
    void Luz(bool activa, std::intptr_t ventana);
    void PlanoSeccion(std::intptr_t vista, bool activo, std::intptr_t ventana);
    void Inspeccion(std::intptr_t vista, bool activa, std::intptr_t ventana);
    // True when the user changed the tool colours (written into the job's set-up file).
    bool ColoresHerramientas(std::intptr_t vista, std::intptr_t ventana);
    bool ColorFondo(std::intptr_t ventana);
    void ListaErrores(std::intptr_t ventana);

private:
    static std::intptr_t Retorno(int tipo, std::intptr_t valor, std::intptr_t extra);
    std::intptr_t llamar(int orden, std::intptr_t a, std::intptr_t b, std::intptr_t c);

    void* biblioteca_ = nullptr;
    std::intptr_t (*servidor_)(int, std::intptr_t, std::intptr_t, std::intptr_t) = nullptr;
    ReceptorMotor* receptor_ = nullptr;
};

} // namespace talvora
