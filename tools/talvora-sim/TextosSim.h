#pragma once

// The numbered texts of the command line, in the program's language file.
namespace talvora::sim::texto {

constexpr int PrimeraLinea = 800100;       // First line: %s
constexpr int Bloques = 800101;            // Blocks: %s
constexpr int Movimientos = 800102;        // Moves: %s
constexpr int TiempoMecanizado = 800103;   // Machining time: %s (%s s)
constexpr int Colisiones = 800104;         // Collisions: %s
constexpr int ColisionEnLinea = 800105;    // one collision: its program line and what touched
constexpr int Imagen = 800106;             // Image: %s
constexpr int DesdeLineaFallo = 800107;    // the job from line %s could not be built; the previous is kept
constexpr int MotorNoReproduce = 800108;   // the engine could not play the job
constexpr int Calculando = 800109;         // Calculating: %s blocks, program line %s, %s s
constexpr int OpcionLimite = 800110;       // --timeout raises the limit
constexpr int SinPantalla = 800111;        // no display for --image: run under xvfb-run
constexpr int Uso = 800112;                // the usage line
constexpr int OpcionSinValor = 800113;     // %s needs a value
constexpr int OpcionFueraDeRango = 800114; // %s needs a whole number from %s to %s
constexpr int OpcionDesconocida = 800115;  // unknown option %s
constexpr int VariosProyectos = 800116;    // only one project can be simulated
constexpr int SinProyecto = 800117;        // no project given
constexpr int ImagenSinFichero = 800118;   // --image needs a file name
constexpr int ImagenFallo = 800119;        // the picture could not be drawn: %s

} // namespace talvora::sim::texto
