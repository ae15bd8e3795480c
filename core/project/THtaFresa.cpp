/*
 * Defines the milling cutter types. Each constructor sets defaults, each type names its keys
 * (several types share a table), and each builds its outline from the diameter `ancho` and length
 * `largo`. The tip of the outline sits at y=0 and the shank end at y=largo. The builders in
 * `contorno` return points from the top of one side, round the tip, to the top of the other side,
 * and append arcs with Arco. CrearHtaFresa maps each Type value to its class.
 */
#include "THtaFresa.h"

#include <algorithm>
#include <cmath>

namespace talvora {

using namespace contorno;

namespace {

constexpr double kPi = 3.14159265358979323846;
double tanG(double grados) { return std::tan(grados * kPi / 180); }
double sinG(double grados) { return std::sin(grados * kPi / 180); }
double cosG(double grados) { return std::cos(grados * kPi / 180); }
// The flank's angle above the horizontal for an included angle.
double flanco(double alpha) { return (180 - alpha) / 2; }

using C = CampoHta;
// Several types share these tables: BALL uses kPlana, RADIUS uses kBull, TAPPER_BALL uses kTaladro
// and DOVE uses kChamfer. SPHERE alone has no length key.
const std::vector<ClaveHta> kPlana = {{"D", C::Ancho},  {"H", C::Largo},      {"_D", C::CorrD},
                                      {"_H", C::CorrL}, {"_DesgR", C::DesgR}, {"_DesgL", C::DesgL}};
const std::vector<ClaveHta> kBull = {{"D", C::Ancho},     {"H", C::Largo},          {"_D", C::CorrD},
                                     {"_H", C::CorrL},    {"Corner_r", C::Esquina}, {"_DesgR", C::DesgR},
                                     {"_DesgL", C::DesgL}};
const std::vector<ClaveHta> kTaladro = {{"D", C::Ancho},     {"H", C::Largo},     {"_D", C::CorrD},
                                        {"_H", C::CorrL},    {"Alpha", C::Alpha}, {"_DesgR", C::DesgR},
                                        {"_DesgL", C::DesgL}};
const std::vector<ClaveHta> kEsfera = {
    {"D", C::Ancho}, {"_D", C::CorrD}, {"_H", C::CorrL}, {"_DesgR", C::DesgR}, {"_DesgL", C::DesgL}};
const std::vector<ClaveHta> kChamfer = {{"D", C::Ancho},      {"H", C::Largo},       {"_D", C::CorrD},
                                        {"_H", C::CorrL},     {"Tip_R", C::Esquina}, {"Alpha", C::Alpha},
                                        {"_DesgR", C::DesgR}, {"_DesgL", C::DesgL}};

// Shared defaults: diameter 5 and length 10, with the correctors starting equal to them.
void valoresFresa(THerramienta& h)
{
    h.ancho = 5;
    h.largo = 10;
    h.corrD = 5;
    h.corrL = 10;
}

} // namespace

namespace contorno {

// For d=10 and h=20 this gives (-5,20), (-5,0), (5,0), (5,20): the outline is left open at the
// shank end.
Contorno Plana(double d, double h) { return {{-d / 2, h}, {-d / 2, 0}, {d / 2, 0}, {d / 2, h}}; }

// The arc runs from 180 to 360 degrees around (0, r) with radius r, so the ball's lowest point is
// the tip at y=0.
Contorno Bola(double d, double h)
{
    const double r = d / 2;
    Contorno puntos{{-r, h}};
    Arco(puntos, {0, r}, r, 180, 360);
    puntos.push_back({r, h});
    return puntos;
}

Contorno Bull(double d, double h, double esquina)
{
    // The corner is clamped to [0, r]: a larger corner gives a ball, and a negative one gives a
    // flat end. For d=10 and corner 2, the arcs are centred at (-3,2) and (3,2).
    const double r = d / 2, c = std::clamp(esquina, 0.0, r);
    Contorno puntos{{-r, h}};
    Arco(puntos, {-r + c, c}, c, 180, 270);
    Arco(puntos, {r - c, c}, c, 270, 360);
    puntos.push_back({r, h});
    return puntos;
}

Contorno Chamfer(double d, double h, double punta, double angulo)
{
    // `y` is the height where the flank meets the side. For d=10, tip 2 and angle 45, y = 1 × 8/2
    // = 4, so the flank runs from (1,0) to (5,4).
    const double r = d / 2, y = std::abs(tanG(angulo) * (d - punta) / 2);
    return {{-r, h}, {-r, y}, {-punta / 2, 0}, {punta / 2, 0}, {r, y}, {r, h}};
}

} // namespace contorno

THtaPlana::THtaPlana(std::function<void()> avisar) : THtaFresa(std::move(avisar)) { valoresFresa(*this); }
const std::vector<ClaveHta>& THtaPlana::Claves() const { return kPlana; }
void THtaPlana::ConstruirContorno() { contorno = Plana(ancho, largo); }

THtaBola::THtaBola(std::function<void()> avisar) : THtaFresa(std::move(avisar)) { valoresFresa(*this); }
const std::vector<ClaveHta>& THtaBola::Claves() const { return kPlana; }
void THtaBola::ConstruirContorno() { contorno = Bola(ancho, largo); }

THtaBull::THtaBull(std::function<void()> avisar) : THtaFresa(std::move(avisar)) { valoresFresa(*this); }
const std::vector<ClaveHta>& THtaBull::Claves() const { return kBull; }
void THtaBull::ConstruirContorno() { contorno = Bull(ancho, largo, esquina); }

// A sharp tip with a 35-degree included angle gives, at diameter 5, a flank that reaches the side
// at about y=7.93.
THtaTaladro::THtaTaladro(std::function<void()> avisar) : THtaFresa(std::move(avisar))
{
    valoresFresa(*this);
    alpha = 35;
}
const std::vector<ClaveHta>& THtaTaladro::Claves() const { return kTaladro; }
// A sharp point: the engine cuts with one.
void THtaTaladro::ConstruirContorno() { contorno = Chamfer(ancho, largo, 0, flanco(alpha)); }

THtaRadio::THtaRadio(std::function<void()> avisar) : THtaFresa(std::move(avisar)) { valoresFresa(*this); }
const std::vector<ClaveHta>& THtaRadio::Claves() const { return kBull; }

void THtaRadio::ConstruirContorno()
{
    // The arcs are centred on the tip's outer corners (-r,0) and (r,0), so the rounding is cut
    // into the profile. The radius is clamped as for BULL.
    const double r = ancho / 2, c = std::clamp(esquina, 0.0, r);
    contorno = {{-r, largo}};
    Arco(contorno, {-r, 0}, c, 90, 0);
    Arco(contorno, {r, 0}, c, 180, 90);
    contorno.push_back({r, largo});
}

// Only the diameter and its corrector get defaults; the length stays 0, and kEsfera has no key to
// read one.
THtaEsfera::THtaEsfera(std::function<void()> avisar) : THtaFresa(std::move(avisar))
{
    ancho = 5;
    corrD = 5;
}
const std::vector<ClaveHta>& THtaEsfera::Claves() const { return kEsfera; }

void THtaEsfera::ConstruirContorno()
{
    contorno.clear();
    // The whole sphere is one arc of radius ancho/2 around (0, ancho/2), from 0 to 355 degrees.
    Arco(contorno, {0, ancho / 2}, ancho / 2, 0, 355);
}

THtaChamfer::THtaChamfer(std::function<void()> avisar) : THtaFresa(std::move(avisar))
{
    valoresFresa(*this);
    esquina = 2;
    alpha = 35;
}
const std::vector<ClaveHta>& THtaChamfer::Claves() const { return kChamfer; }
void THtaChamfer::ConstruirContorno() { contorno = Chamfer(ancho, largo, esquina, flanco(alpha)); }

// Same builder as CHAMFER, but with a wider default tip of 8.
THtaColaMilano::THtaColaMilano(std::function<void()> avisar) : THtaFresa(std::move(avisar))
{
    valoresFresa(*this);
    esquina = 8;
    alpha = 35;
}
const std::vector<ClaveHta>& THtaColaMilano::Claves() const { return kChamfer; }
void THtaColaMilano::ConstruirContorno() { contorno = Chamfer(ancho, largo, esquina, flanco(alpha)); }

THtaTaperedBall::THtaTaperedBall(std::function<void()> avisar) : THtaFresa(std::move(avisar))
{
    valoresFresa(*this);
    alpha = 15;
}
const std::vector<ClaveHta>& THtaTaperedBall::Claves() const { return kTaladro; }

void THtaTaperedBall::ConstruirContorno()
{
    // The flanks lean out from the axis by half the included angle, tangent to the ball.
    const double r = ancho / 2, a = std::clamp(alpha / 2, 0.0, 89.0);
    const double yt = r * (1 - sinG(a)), xt = r * cosG(a);
    const double xa = xt + (largo - yt) * tanG(a);
    contorno = {{-xt, yt}, {-xa, largo}, {xa, largo}, {xt, yt}};
    // The ball closes the outline from the right tangent point round the bottom to the left one.
    Arco(contorno, {0, r}, r, -a, -180 + a);
}

std::unique_ptr<THerramienta> CrearHtaFresa(std::string_view tipo, std::function<void()> avisar)
{
    // Names are matched exactly and case-sensitively, and "TAPPER_BALL" is the spelling looked
    // for. Any other name gives nullptr.
    if (tipo == "FLAT") return std::make_unique<THtaPlana>(std::move(avisar));
    if (tipo == "BALL") return std::make_unique<THtaBola>(std::move(avisar));
    if (tipo == "BULL") return std::make_unique<THtaBull>(std::move(avisar));
    if (tipo == "DRILL") return std::make_unique<THtaTaladro>(std::move(avisar));
    if (tipo == "RADIUS") return std::make_unique<THtaRadio>(std::move(avisar));
    if (tipo == "SPHERE") return std::make_unique<THtaEsfera>(std::move(avisar));
    if (tipo == "CHAMFER") return std::make_unique<THtaChamfer>(std::move(avisar));
    if (tipo == "DOVE") return std::make_unique<THtaColaMilano>(std::move(avisar));
    if (tipo == "TAPPER_BALL") return std::make_unique<THtaTaperedBall>(std::move(avisar));
    return nullptr;
}

} // namespace talvora
