#pragma once

#include "ErrorFile.h"
#include "ProyectoFresa.h"

#include <array>
#include <atomic>
#include <filesystem>
#include <istream>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace talvora::standins {

// One entry of the host's origin table (G53 to G59 and a spare), mm.
struct OrigenCalculo {
    float x, y, z;
};

// Calculates a three-axis ISO milling program into the work file: G0-G3 in G17/G18/G19 with I, J, K
// or R, G4, G40-G42, G43/G44, G53 (one block in the machine frame), G54-G59, G70/G71, G80-G89 fixed
// cycles with G98/G99, G90/G91, G94/G95, F, S, T with corrector (T1.2 or T1 D2), M, N and comments.
// Errors go to `errores` by program line.
class CalculadoraFresa {
public:
    struct Opciones {
        bool parentesisComentario = true; // "( )" is a comment; otherwise it is a parametric statement
    };

    CalculadoraFresa(Opciones opciones, const ProyectoFresa& proyecto, std::filesystem::path prj,
                     const std::array<OrigenCalculo, 8>& origenes, ErrorFile& errores, std::ostream& trabajo,
                     const std::atomic<bool>& cancelar);

    // Runs the whole program; returns when it ends, at M2/M30, at a stopping error, when cancelled or when
    // the work file fails a write.
    void Ejecutar(std::istream& programa);
    long lineaActual() const { return line_; }

private:
    // A fixed cycle, active from its block until G80: drilling (81, 82, 83 with pecks Q), tapping (84),
    // reaming (85), boring (86, 89), rectangular (87, half sides J and K) and circular (88, radius J)
    // pockets cut in passes Q deep and R wide. Z is the reference plane, I the bottom, K a dwell.
    struct CicloFijo {
        int g = 0; // 0: none
        double referencia = 0, fondo = 0, espera = 0, picada = 0, ancho = 0, j = 0, k = 0;
        double inicial = 0; // the Z the cycle started from
        bool volverInicial = true;
    };
    struct Estado {
        int movimiento = 0;
        int plano = 1; // 1 XY, 2 XZ, 3 YZ
        int compRadio = 0;
        int compLong = 0;
        bool incremental = false;
        double factor = 1; // 25.4 with inch input
        bool porMinuto = false;
        double velocidad = 0;
        double avance = 0;
        int herramienta = 0;
        int corrector = 0;
        std::array<double, 3> origen{}; // active origin; written values are internal minus it
        std::array<double, 3> actual{}; // current point, internal
        std::array<double, 3> centro{}; // last arc centre, internal
        bool sCambiada = true, fCambiada = true, tCambiada = false;
        CicloFijo ciclo;
        bool volverInicial = true; // G98; G99 returns to the reference plane
    };
    using Palabras = std::map<char, std::string>;

    // A faulty block is reported and abandoned; the run then goes on only with a collecting error file.
    enum class Seguir { Si, No };
    Seguir Bloque(const std::string& linea);
    // The words of the code part; false (after reporting) when the text is not a block.
    bool Palabrear(const std::string& codigo, Palabras& palabras, std::vector<int>& g, std::vector<int>& m);
    // The arc centre of a move from the current point to `destino`, into `nuevo.centro`.
    bool Arco(Estado& nuevo, const Palabras& palabras, const std::array<double, 3>& destino, int movimiento);
    // The words of a cycle's own block into `nuevo.ciclo`; false (after reporting) when they do not make one.
    bool DefinirCiclo(Estado& nuevo, int g, const Palabras& palabras);
    // The active cycle at the point (x, y) of the plane: its moves, written from the current point.
    bool EjecutarCiclo(Estado& nuevo, const std::string& campos, double x, double y);
    void Mover(Estado& e, int movimiento, const std::string& campos, const std::array<double, 3>& destino);
    bool Fallo(int codigo); // reports; always false
    bool ComprobarHerramienta(Estado& nuevo, int herramienta, int corrector);
    std::string CamposModales(Estado& e) const;
    void Escribir(const Estado& e, const std::string& campos, const std::array<double, 3>& punto);

    Opciones options_;
    ProyectoFresa project_;
    std::filesystem::path prj_;
    std::array<OrigenCalculo, 8> origins_;
    ErrorFile& errors_;
    std::ostream& out_;
    const std::atomic<bool>& cancel_;
    Estado state_;
    long line_ = 0;
    bool goOn_ = true;
};

} // namespace talvora::standins
