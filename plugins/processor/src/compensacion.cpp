#include "compensacion.h"

#include <cmath>

namespace talvora::proc {

using geometria::circulo;
using geometria::punto;
using geometria::recta;
using geometria::vector;

int lado_compensacion(const Estado& e, int comp_radio)
{
    const int lado = comp_radio == 1 ? 1 : -1;
    return e.torno() ? -lado : lado;
}

bool giro_horario(const Estado& e, int g) { return e.torno() ? g == 3 : g == 2; }

namespace {

enum class Esquina { Interior, Exterior, Recta, Retroceso };

double distancia2(const punto& a, const punto& b)
{
    const double dx = a.abcisa - b.abcisa;
    const double dy = a.ordenada - b.ordenada;
    return dx * dx + dy * dy;
}

const punto& mas_cercano(const punto* p, int n, const punto& ref)
{
    return n > 1 && distancia2(p[1], ref) < distancia2(p[0], ref) ? p[1] : p[0];
}

recta recta_desplazada(const punto& x, const punto& y, double radio)
{
    recta r, paralela;
    geometria::calcular_recta(x, y, r);
    geometria::calcular_recta_paralela(radio, r, paralela);
    return paralela;
}

// N(X->Y): P moved sideways by the radius from the line X->Y.
punto N_recta(const punto& x, const punto& y, const punto& p, double radio)
{
    recta r, perpendicular;
    geometria::calcular_recta(x, y, r);
    const recta paralela = recta_desplazada(x, y, radio);
    geometria::calcular_recta_perpendicular(r, p, perpendicular);
    punto out = p;
    geometria::inters_recta_recta(paralela, perpendicular, out);
    return out;
}

circulo circulo_desplazado(const punto& k, const punto& desde, double radio_curva)
{
    return circulo{k, geometria::distancia_punto_punto(desde, k) + radio_curva};
}

// N(K): P moved along the radius of the arc of centre K.
punto N_arco(const punto& k, const punto& p, double radio_curva, const punto& referencia)
{
    recta r;
    geometria::calcular_recta(p, k, r);
    punto cortes[2];
    const int n = geometria::inters_recta_circulo(r, circulo_desplazado(k, p, radio_curva), cortes);
    return n == 0 ? p : mas_cercano(cortes, n, referencia);
}

// Crossings of offset elements: lines as two points, arcs as a centre and the
// point whose distance (plus the radius change) gives the offset radius.
int inters_linea_linea(const punto& a, const punto& b, const punto& c, const punto& d, double radio, punto* out)
{
    return geometria::inters_recta_recta(recta_desplazada(a, b, radio), recta_desplazada(c, d, radio), out[0]);
}

int inters_linea_arco(const punto& a, const punto& b, double radio, const circulo& arco, punto* out)
{
    return geometria::inters_recta_circulo(recta_desplazada(a, b, radio), arco, out);
}

int inters_arco_arco(const circulo& primero, const circulo& segundo, punto* out)
{
    return geometria::inters_circulo_circulo(primero, segundo, out);
}

struct Esquinero {
    Estado& e;
    const Bloque& b;
    const Bloque& sig;
    int lado;
    double radio;
    punto A, P, C, Q, Cn;
    bool arco_actual, arco_siguiente;
    double radio_curva_actual, radio_curva_siguiente;
    vector nor_act, nor_next;

    punto propio() const { return arco_actual ? N_arco(C, P, radio_curva_actual, P) : N_recta(A, P, P, radio); }
    punto del_siguiente() const
    {
        return arco_siguiente ? N_arco(Cn, P, radio_curva_siguiente, P) : N_recta(P, Q, P, radio);
    }

    // The crossing of the two offset elements nearest the reference; false when they do not meet.
    bool cruce(const punto& referencia, punto& out) const
    {
        punto cortes[2];
        int n = 0;
        if (!arco_actual && !arco_siguiente)
            n = inters_linea_linea(A, P, P, Q, radio, cortes);
        else if (!arco_actual)
            n = inters_linea_arco(A, P, radio, circulo_desplazado(Cn, P, radio_curva_siguiente), cortes);
        else if (!arco_siguiente)
            n = inters_linea_arco(P, Q, radio, circulo_desplazado(C, A, radio_curva_actual), cortes);
        else
            n = inters_arco_arco(circulo_desplazado(C, P, radio_curva_actual),
                                 circulo_desplazado(Cn, P, radio_curva_siguiente), cortes);
        if (n == 0) return false;
        out = mas_cercano(cortes, n, referencia);
        return true;
    }

    // Offsets that do not meet (a tool larger than the arc it follows inside)
    // end the block at its own offset point.
    punto interior() const
    {
        punto x;
        return cruce(arco_actual ? P : A, x) ? x : propio();
    }

    void fijar(const punto& p) { poner_en_plano(e.cotas_actu_real, b.ori_herr, p); }

    Cota en_cota(const punto& p) const
    {
        Cota c = e.cotas_actu_real;
        poner_en_plano(c, b.ori_herr, p);
        return c;
    }

    void insertar(int g, const punto& destino)
    {
        MovimientoInsertado& m = e.insertados[static_cast<std::size_t>(e.num_insertados++)];
        m.g = g;
        m.destino = en_cota(destino);
        m.centro = b.cotas;
    }

    // The path leaves the offset of the current element at REAL and must reach EXT.
    void cerrar_esquina(const punto& real, const punto& ext)
    {
        // Thresholds compare the unnormalised dot product in mm^2, like the corner classification.
        const double d = geometria::producto_escalar(nor_act, nor_next);
        switch (e.variante.esquina_exterior) {
        case EsquinaExterior::Arco: break;
        case EsquinaExterior::ArcoSiMuyCerrada:
            if (d >= -0.5) return fijar(interior());
            break;
        case EsquinaExterior::TresRectas: {
            const double la = std::hypot(nor_act.comp_abcisa, nor_act.comp_ordenada);
            const double ln = std::hypot(nor_next.comp_abcisa, nor_next.comp_ordenada);
            if (d >= 0.0 || la == 0.0 || ln == 0.0) return fijar(interior());
            fijar(real);
            const double r = std::fabs(radio);
            insertar(1,
                     punto{real.abcisa + r * nor_act.comp_abcisa / la, real.ordenada + r * nor_act.comp_ordenada / la});
            insertar(1,
                     punto{ext.abcisa - r * nor_next.comp_abcisa / ln, ext.ordenada - r * nor_next.comp_ordenada / ln});
            insertar(1, ext);
            return;
        }
        }
        fijar(real);
        // Around the programmed corner, turning the way the tool side dictates.
        const bool horario = lado > 0;
        insertar(horario != e.torno() ? 2 : 3, ext);
    }

    // Is the tool on the outer side of this arc?
    bool por_fuera(int g) const { return (lado > 0) == giro_horario(e, g); }

    void clasificar()
    {
        const double x = geometria::producto_vectorial(nor_act, nor_next);
        const double d = geometria::producto_escalar(nor_act, nor_next);
        const double umbral = e.torno() ? 0.5 : 1.1;
        const double umbral_retroceso = e.torno() ? -0.5 : 0.0;
        const Esquina esquina = lado * x > umbral       ? Esquina::Interior
                                : lado * x < -umbral    ? Esquina::Exterior
                                : d <= umbral_retroceso ? Esquina::Retroceso
                                                        : Esquina::Recta;
        const bool inicio = e.comp_est == 0;
        if (inicio) {
            // Starting on an arc: begin on the arc's own offset, never a corner arc of radius 0.
            if (arco_actual) return fijar(propio());
            if (esquina == Esquina::Retroceso && !arco_siguiente) return fijar(N_recta(A, P, P, radio));
            if (esquina == Esquina::Interior && arco_siguiente) return fijar(N_arco(Cn, P, radio_curva_siguiente, A));
            return fijar(del_siguiente());
        }
        switch (esquina) {
        case Esquina::Interior: return fijar(interior());
        case Esquina::Recta: return fijar(propio());
        case Esquina::Exterior: return cerrar_esquina(propio(), del_siguiente());
        case Esquina::Retroceso: {
            const bool cruzan = (!arco_actual || por_fuera(b.g)) && (!arco_siguiente || por_fuera(sig.g)) &&
                                (arco_actual || arco_siguiente);
            if (cruzan) return fijar(interior());
            return cerrar_esquina(propio(), del_siguiente());
        }
        }
    }
};

vector tangente(const punto& p, const punto& k, bool horario)
{
    const double escala = horario ? 0.0001 : -0.0001;
    return vector{(p.ordenada - k.ordenada) * escala, (k.abcisa - p.abcisa) * escala};
}

vector direccion(const punto& desde, const punto& hasta)
{
    return vector{(hasta.abcisa - desde.abcisa) * 0.0001, (hasta.ordenada - desde.ordenada) * 0.0001};
}

bool es_arco(int g) { return g == 2 || g == 3; }

} // namespace

void compensa_radio(Estado& e)
{
    const Bloque& b = e.actual;
    const Bloque& sig = e.siguiente;
    const int plano = b.ori_herr;
    const int lado = lado_compensacion(e, b.comp_radio);
    const double radio = static_cast<double>(lado) * e.datos_herr.rad_h;
    e.num_insertados = e.siguiente_insertado = 0;

    // A rapid approach followed by another rapid is not compensated on a lathe.
    if (e.torno() && b.g == 0 && e.hay_siguiente && sig.g == 0) return;

    Esquinero q{e,
                b,
                sig,
                lado,
                radio,
                en_plano(e.last_cotas_teo, plano),
                en_plano(b.cotas, plano),
                en_plano(b.centro, plano),
                en_plano(sig.cotas, plano),
                en_plano(sig.centro, plano),
                es_arco(b.g),
                e.hay_siguiente && es_arco(sig.g),
                giro_horario(e, b.g) ? radio : -radio,
                giro_horario(e, sig.g) ? radio : -radio,
                {},
                {}};
    q.nor_act = q.arco_actual ? tangente(q.P, q.C, giro_horario(e, b.g)) : direccion(q.A, q.P);
    q.nor_next = q.arco_siguiente ? tangente(q.P, q.Cn, giro_horario(e, sig.g)) : direccion(q.P, q.Q);

    const bool sigue_compensando = e.hay_siguiente && sig.comp_radio != 0;
    if (!e.fin_simu && sigue_compensando && !e.gfirst) {
        // A rapid next on a lathe: leave the contour at this block's own offset, status kept.
        if (e.torno() && sig.g == 0) return q.fijar(q.propio());
        q.clasificar();
        e.comp_est = 1;
    } else if (!e.gfirst || !e.hay_siguiente) {
        q.fijar(q.propio());
        e.comp_est = sigue_compensando ? 1 : 2;
    } else {
        q.fijar(q.del_siguiente());
        e.comp_est = 1;
    }
}

} // namespace talvora::proc
