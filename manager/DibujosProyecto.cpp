/*
 * Turns the text values of the machine and stock pages into the properties of the mill and lathe
 * pictures. Each group of values is parsed as a whole by Numeros, and a group that fails leaves
 * its part of the picture as it was. Lathe pictures take X and Z swapped into the picture's slots:
 * the volume goes through EspacioTorno, and points are swapped by index. Each change reads the
 * picture's current struct, edits some fields and sets it back, so colours and switches already
 * set are kept.
 */
#include "DibujosProyecto.h"

#include "NumeroGestor.h"

namespace talvora::gestor {

namespace {

// The numbers of `textos`, or nullopt when one does not parse.
template <size_t N>
std::optional<std::array<double, N>> Numeros(const std::array<std::string, N>& textos, char separador)
{
    std::array<double, N> numeros{};
    for (size_t i = 0; i < N; ++i) {
        const auto n = NumeroGestor(textos[i], separador);
        // One text that does not parse rejects the whole group, so a caller never gets a
        // half-filled array.
        if (!n) return std::nullopt;
        numeros[i] = *n;
    }
    return numeros;
}

// The volume from the limits X, Y, Z minimum then maximum, in the picture's slots.
TEspacio Volumen(TEspacio e, const std::array<double, 6>& l, bool torno)
{
    // The limits arrive as X, Y, Z minimum then maximum, and EspacioTorno takes Z, Y, X, hence the
    // reversed indices for the lathe; the mill takes them in order.
    const TEspacio nuevo = torno ? EspacioTorno(l[2], l[1], l[0], l[5], l[4], l[3]) : [&] {
        TEspacio f;
        f.MinX = l[0], f.MinY = l[1], f.MinZ = l[2], f.MaxX = l[3], f.MaxY = l[4], f.MaxZ = l[5];
        return f;
    }();
    // Only the six limits are copied into `e`, so the colours and the solid switch of the
    // picture's current volume survive.
    e.MinX = nuevo.MinX, e.MinY = nuevo.MinY, e.MinZ = nuevo.MinZ;
    e.MaxX = nuevo.MaxX, e.MaxY = nuevo.MaxY, e.MaxZ = nuevo.MaxZ;
    return e;
}

template <typename Dibujo>
void Volumen(Dibujo& dibujo, const ValoresMaquina& m, char separador, bool torno)
{
    // Limits that fail to parse leave the volume unchanged.
    if (const auto l = Numeros(m.limites, separador)) dibujo.setEspacio(Volumen(dibujo.Espacio(), *l, torno));
}

// The marker at the tool change position, in the picture's slots.
void Marcador(DibujoBruto& dibujo, const ValoresMaquina& m, char separador, bool torno)
{
    if (const auto c = Numeros(m.cambio, separador)) {
        THta hta = dibujo.Hta();
        // On the lathe the change position is swapped: for example, cambio {50, 0, 200} gives
        // hta.X = 200 and hta.Z = 50.
        hta.X = torno ? (*c)[2] : (*c)[0];
        hta.Y = (*c)[1];
        hta.Z = torno ? (*c)[0] : (*c)[2];
        dibujo.setHta(hta);
    }
}

const QColor kGranate(0x80, 0, 0);

template <typename Dibujo>
void PrepararLineas(Dibujo& d)
{
    // The same steps serve both stock pictures, so they need only the Espacio, Cilindro and
    // VerCotas members these calls use.
    TEspacio e = d.Espacio();
    e.ColorLineas = kGranate;
    d.setEspacio(e);
    TCilindro c = d.Cilindro();
    c.ColorLineas = kGranate;
    d.setCilindro(c);
    d.setVerCotas(true);
}

} // namespace

void PrepararBruto(TBrutoFresa& dibujo)
{
    TCubo cubo = dibujo.Cubo();
    cubo.ColorLineas = kGranate;
    dibujo.setCubo(cubo);
    PrepararLineas(dibujo);
}

void PrepararBruto(TBruTorno& dibujo) { PrepararLineas(dibujo); }

void MostrarMaquina(TMaquinaFresa& dibujo, const ValoresMaquina& m, char separador)
{
    Volumen(dibujo, m, separador, false);
    // On the mill the zero and PREF go in as typed, X, Y, Z.
    if (const auto r = Numeros(m.cero, separador)) dibujo.setPuntoREF((*r)[0], (*r)[1], (*r)[2]);
    if (const auto p = Numeros(m.pref, separador)) dibujo.setPuntoPREF((*p)[0], (*p)[1], (*p)[2]);
    dibujo.setVerPuntoREF(m.verCero);
    dibujo.setVerPuntoPREF(m.verPref);
}

void MostrarMaquina(TMaqTorno& dibujo, const ValoresMaquina& m, char separador)
{
    Volumen(dibujo, m, separador, true);
    // On the lathe Z and X are swapped, to match the swapped volume.
    if (const auto r = Numeros(m.cero, separador)) dibujo.setPuntoREF((*r)[2], (*r)[1], (*r)[0]);
    if (const auto p = Numeros(m.pref, separador)) dibujo.setPuntoPREF((*p)[2], (*p)[1], (*p)[0]);
    dibujo.setVerPuntoREF(m.verCero);
    dibujo.setVerPuntoPREF(m.verPref);
}

void MostrarBruto(TBrutoFresa& dibujo, const ValoresBruto& b, const ValoresMaquina& m,
                  const std::array<std::string, 3>& pref, char separador)
{
    Volumen(dibujo, m, separador, false);
    Marcador(dibujo, m, separador, false);
    dibujo.setFijacion(b.fijacion);
    // Only the three cylinder shape codes draw a cylinder; any other code, including -1 for no
    // shape, draws a box.
    if (b.codigoForma == CodigoCilindroX || b.codigoForma == CodigoCilindroY || b.codigoForma == CodigoCilindroZ) {
        dibujo.setTipoBruto(TTipoBruto::CILINDRO3D);
        // A cylinder uses the first five edits only: origin X, Y, Z, then length and diameter.
        const std::array<std::string, 5> cotas = {b.cotas[0], b.cotas[1], b.cotas[2], b.cotas[3], b.cotas[4]};
        if (const auto c = Numeros(cotas, separador)) {
            TCilindro cilindro = dibujo.Cilindro();
            cilindro.Ox = (*c)[0], cilindro.Oy = (*c)[1], cilindro.Oz = (*c)[2];
            cilindro.Longitud = (*c)[3];
            cilindro.diametro = (*c)[4];
            cilindro.Eje = b.codigoForma == CodigoCilindroX   ? TEje::EjeX
                           : b.codigoForma == CodigoCilindroY ? TEje::EjeY
                                                              : TEje::EjeZ;
            dibujo.setCilindro(cilindro);
        }
        return;
    }
    dibujo.setTipoBruto(TTipoBruto::CUBO3D);
    const auto c = Numeros(b.cotas, separador);
    const auto desvio = Numeros(pref, separador);
    // Both the dimensions and the PREF must parse; otherwise the box keeps its previous place and
    // size.
    if (!c || !desvio) return;
    TCubo cubo = dibujo.Cubo();
    // The minimum is the typed minimum less the PREF, and the length is the maximum less the
    // minimum: cotas 10,0,0,110,50,30 with PREF 10,0,0 give MinX 0 and LongX 100.
    cubo.MinX = (*c)[0] - (*desvio)[0];
    cubo.MinY = (*c)[1] - (*desvio)[1];
    cubo.MinZ = (*c)[2] - (*desvio)[2];
    cubo.LongX = (*c)[3] - (*c)[0];
    cubo.LongY = (*c)[4] - (*c)[1];
    cubo.LongZ = (*c)[5] - (*c)[2];
    dibujo.setCubo(cubo);
}

void MostrarBruto(TBruTorno& dibujo, const ValoresBruto& b, const ValoresMaquina& m, char separador)
{
    Volumen(dibujo, m, separador, true);
    Marcador(dibujo, m, separador, true);
    dibujo.setFijacion(b.fijacion);
    // The lathe uses three edits: Z minimum, Z maximum and diameter. Z 0 and 120 give Ox 0 and
    // Longitud 120, and the zeroed Oy and Oz keep the axis on the spindle.
    const std::array<std::string, 3> cotas = {b.cotas[0], b.cotas[1], b.cotas[2]};
    if (const auto c = Numeros(cotas, separador)) {
        TCilindro cilindro = dibujo.Cilindro();
        cilindro.Ox = (*c)[0];
        cilindro.Oy = cilindro.Oz = 0;
        cilindro.Longitud = (*c)[1] - (*c)[0];
        cilindro.diametro = (*c)[2];
        cilindro.Eje = TEje::EjeX;
        dibujo.setCilindro(cilindro);
    }
}

} // namespace talvora::gestor
