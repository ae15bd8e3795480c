#pragma once

// What distinguishes the four processors; everything else is shared.
namespace talvora::proc {

enum class Maquina { Fresa, Torno };

// How an outside corner of the compensated path is closed.
enum class EsquinaExterior {
    Arco,             // always a corner arc around the programmed corner
    ArcoSiMuyCerrada, // arc when the dot product of the directions is below -0.5 mm^2, else a sharp corner
    TresRectas,       // three straight moves when it is below 0 (a turn of more than 90 degrees), else sharp
};

struct Variante {
    const char* nombre;
    Maquina maquina;
    bool setup_en_una_pasada;    // keys must come in file order; else each search starts at the top
    int decimales_movimiento;    // 6000 with a feed, 7001 and the arc records
    int decimales_avance_rapido; // header record 24104
    EsquinaExterior esquina_exterior;
};

extern const Variante variante_8050M;
extern const Variante variante_8025M;
extern const Variante variante_8050T;
extern const Variante variante_8025T;

} // namespace talvora::proc
