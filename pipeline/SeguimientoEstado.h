#pragma once

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace talvora {

// The status of the block being followed, as the simulation window shows it.
struct regEstado {
    std::string Bloque;
    std::string X, Y, Z;                   // as displayed (diameter on a lathe unless CotaX is "1")
    std::string XOrigen, YOrigen, ZOrigen; // relative to the work origin
    std::string XDesplazamiento, YDesplazamiento, ZDesplazamiento;
    std::string Avance, UnidadAvance;
    std::string Velocidad, UnidadVelocidad;
    std::string Herramienta;
    std::string MOtra, MCabezal, MRefrigerante;
    std::string Movimiento;
    bool operator==(const regEstado&) const = default;
};

// A point of the path overlays, from the point files P.trr and P.trt.
struct PuntoTrayectoria {
    int tipo = 0;
    int linea = 0;
    double x = 0, y = 0, z = 0;
};
// One line of a point file: "text:line,[x y z]kind"; false when the line is not of that form.
bool LeerPuntoTrayectoria(const std::string& linea, PuntoTrayectoria& punto);

// One status report of the engine.
struct InformeEstado {
    int registro = 0;
    double segundos = 0;
    int progreso = 0;
    int total = 0;
    int errores = 0;
};

// Follows the engine's play-back through the job's files: the stream tells which program line a
// reported record belongs to, the calculated program gives that block's status, the point files the
// overlay points. Only what changed from one report to the next is updated. `cadena` is the stream
// the engine plays (P.rvp, or P-01.rvp for a demonstration).
class SeguimientoEstado {
public:
    SeguimientoEstado(std::filesystem::path proyecto, std::filesystem::path cadena, bool torno, bool diametros,
                      int primeraLinea);

    void Informe(const InformeEstado& informe);

    const regEstado& estado() const { return estado_; }
    // The saved copy the next start shows, alternating from block to block.
    const regEstado& copiaGuardada(bool primera) const { return copias_[primera ? 0 : 1]; }
    // The saved copy the alternation flag points at: what a start shows before playing, and a stop
    // that did not reach the end shows again.
    const regEstado& copiaAlternada() const { return copias_[alternar_ ? 1 : 0]; }
    // The stream record last followed (a) and the program line of the last record read (b), counted in
    // the program from the first line played.
    int ultimoA() const { return ultimoA_; }
    int ultimoB() const { return ultimoB_; }
    // The program line shown (first line + line − 1); 0 before the first block.
    int lineaMostrada() const { return lineaMostrada_; }
    int progresoTrabajo() const { return progreso_; }
    const std::string& tiempoCiclo() const { return tiempo_; }
    int errores() const { return errores_; }
    int bloquesLeidos() const { return bloques_; }
    const std::vector<PuntoTrayectoria>& puntosReales() const { return reales_; }
    const std::vector<PuntoTrayectoria>& puntosTeoricos() const { return teoricos_; }

    // "mmm:ss:ff" with the fraction of a second in sixtieths.
    static std::string FormatoTiempo(double segundos);
    // Job progress in percent as the progress bar shows it.
    static int Porcentaje(int progreso, int total);

private:
    void rebobinar();
    void seguir(int a);
    void leerBloquesHasta(int b);
    // Takes one block into the status; returns its program line.
    int leerBloque(const std::string& campos, const std::string& cotas);
    void anadirPuntos(std::ifstream& fichero, PuntoTrayectoria& siguiente, bool& haySiguiente,
                      std::vector<PuntoTrayectoria>& puntos, int linea);

    std::filesystem::path proyecto_;
    std::filesystem::path cadenaFichero_;
    bool torno_;
    bool diametros_;
    int primeraLinea_;
    std::ifstream trabajo_, cadena_, reales_f_, teoricos_f_;
    PuntoTrayectoria siguienteReal_, siguienteTeorico_;
    bool hayReal_ = false, hayTeorico_ = false;
    std::vector<PuntoTrayectoria> reales_, teoricos_;
    regEstado estado_;
    std::array<regEstado, 2> copias_;
    bool alternar_ = false;
    InformeEstado anterior_{-1, -1, -1, -1, -1};
    int ultimoA_ = 0, ultimoB_ = 0;
    int lineaMostrada_ = 0;
    int progreso_ = 0;
    std::string tiempo_ = "000:00:00";
    int errores_ = 0;
    int bloques_ = 0;
};

} // namespace talvora
