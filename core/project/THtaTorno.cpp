/*
 * Builds the outlines and key tables of the lathe inserts. Constructors set default sizes, and
 * ConstruirContorno turns the current sizes into points with the sharp tip at the origin. Most
 * shapes walk their sides with Recorrido and then round corners through RedondearPunta, while the
 * full-radius and round inserts trace arcs with Arco. CrearHtaTorno maps a type keyword to a new
 * insert.
 */
#include "THtaTorno.h"

#include <cmath>

namespace talvora {

using namespace contorno;

namespace {

constexpr double kPi = 3.14159265358979323846;
double tanG(double grados) { return std::tan(grados * kPi / 180); }
double sinG(double grados) { return std::sin(grados * kPi / 180); }
double cosG(double grados) { return std::cos(grados * kPi / 180); }

using C = CampoHta;

// The corrector and wear keys every insert writes between its shape keys and the nose radius.
const std::vector<ClaveHta> kPoligono = {{"Orient.", C::OrientDerivada},
                                         {"_Orient.", C::Orient},
                                         {"IC", C::ICDerivado},
                                         {"_IC", C::Largo},
                                         {"_DesgR", C::DesgR},
                                         {"_DesgL", C::DesgL},
                                         {"_DiametroDesg", C::CorrD},
                                         {"_LongitudDesg", C::CorrL},
                                         {"r", C::Esquina},
                                         {"_CodForma", C::CodForma},
                                         {"P.Pnt", C::PPnt}};
const std::vector<ClaveHta> kDiamante = {{"Orient.", C::OrientDerivada},
                                         {"_Orient.", C::Orient},
                                         {"IC", C::ICDerivado},
                                         {"_IC", C::Largo},
                                         {"Alpha", C::Alpha},
                                         {"_DesgR", C::DesgR},
                                         {"_DesgL", C::DesgL},
                                         {"_DiametroDesg", C::CorrD},
                                         {"_LongitudDesg", C::CorrL},
                                         {"r", C::Esquina},
                                         {"_CodForma", C::CodForma},
                                         {"P.Pnt", C::PPnt}};
// Blades write the width ancho under _IC and the length largo under Height; kRanurador adds Alpha
// to this set.
const std::vector<ClaveHta> kRanurar = {
    {"Orient.", C::OrientDerivada}, {"_Orient.", C::Orient}, {"IC", C::ICDerivado},      {"_IC", C::Ancho},
    {"Height", C::Largo},           {"_DesgR", C::DesgR},    {"_DesgL", C::DesgL},       {"_DiametroDesg", C::CorrD},
    {"_LongitudDesg", C::CorrL},    {"r", C::Esquina},       {"_CodForma", C::CodForma}, {"P.Pnt", C::PPnt}};
const std::vector<ClaveHta> kRanurador = {{"Orient.", C::OrientDerivada},
                                          {"_Orient.", C::Orient},
                                          {"IC", C::ICDerivado},
                                          {"_IC", C::Ancho},
                                          {"Alpha", C::Alpha},
                                          {"Height", C::Largo},
                                          {"_DesgR", C::DesgR},
                                          {"_DesgL", C::DesgL},
                                          {"_DiametroDesg", C::CorrD},
                                          {"_LongitudDesg", C::CorrL},
                                          {"r", C::Esquina},
                                          {"_CodForma", C::CodForma},
                                          {"P.Pnt", C::PPnt}};
// No orientation keys here, and _CodForma comes before r.
const std::vector<ClaveHta> kRedonda = {
    {"IC", C::ICDerivado},      {"_IC", C::Ancho},           {"_DesgR", C::DesgR},
    {"_DesgL", C::DesgL},       {"_DiametroDesg", C::CorrD}, {"_LongitudDesg", C::CorrL},
    {"_CodForma", C::CodForma}, {"r", C::Esquina},           {"P.Pnt", C::PPnt}};
const std::vector<ClaveHta> kRosca = {
    {"IC", C::ICDerivado}, {"Orient.", C::OrientDerivada}, {"_Orient.", C::Orient},
    {"Alpha", C::Alpha},   {"Height", C::Largo},           {"_DesgR", C::DesgR},
    {"_DesgL", C::DesgL},  {"_DiametroDesg", C::CorrD},    {"_LongitudDesg", C::CorrL},
    {"r", C::Esquina},     {"_CodForma", C::CodForma},     {"P.Pnt", C::PPnt}};
// The diameter ancho goes straight out under IC, with no derived value.
const std::vector<ClaveHta> kTaladro = {
    {"IC", C::Ancho},     {"Alpha", C::Alpha},         {"Height", C::Largo},        {"_DesgR", C::DesgR},
    {"_DesgL", C::DesgL}, {"_DiametroDesg", C::CorrD}, {"_LongitudDesg", C::CorrL}, {"_CodForma", C::CodForma},
    {"r", C::Esquina},    {"P.Pnt", C::PPnt}};

// Rounds the tip (corner 0) and the corners chosen, then puts the nose at the tool point.
Contorno RedondearPunta(const Contorno& agudo, const std::vector<double>& radios, double r)
{
    // A zero or negative radius leaves every corner sharp and the nose unmoved.
    if (r <= 0) return agudo;
    const size_t n = agudo.size();
    // agudo[n - 1] and agudo[1] are the neighbours of tip corner 0; every caller passes at least
    // three points.
    return NarizEnPuntoHerramienta(Redondear(agudo, radios), agudo[n - 1], agudo[1], r);
}

} // namespace

THtaPoligono::THtaPoligono(int lados, std::function<void()> avisar) : THtaInserto(std::move(avisar)), lados_(lados)
{
    largo = 10;
    orient = 110;
}

const std::vector<ClaveHta>& THtaPoligono::Claves() const { return kPoligono; }
// Inscribed-circle diameter of a regular polygon of side largo: with side 10, a square gives 10 /
// tan(45) = 10 and a triangle gives 10 / tan(60) ≈ 5.77.
double THtaPoligono::ICDerivado() const { return largo / tanG(180.0 / lados_); }
// The default orient of 110 gives 120 - 110 = 10 for a triangle and 90 - 110 = -20 for a square.
double THtaPoligono::OrientDerivada() const { return 360.0 / lados_ - orient; }

void THtaPoligono::ConstruirContorno()
{
    // Each side is largo long and each turn is the exterior angle 360 / lados; zeroing the first
    // turn starts the walk straight along OrientDerivada.
    const std::vector<double> giros(lados_, 360.0 / lados_), largos(lados_, largo);
    std::vector<double> primeros = giros;
    primeros[0] = 0;
    contorno =
        RedondearPunta(Recorrido(OrientDerivada(), primeros, largos), std::vector<double>(lados_, esquina), esquina);
}

THtaDiamante::THtaDiamante(std::function<void()> avisar) : THtaInserto(std::move(avisar))
{
    largo = 10;
    alpha = 35;
    orient = 120;
}

const std::vector<ClaveHta>& THtaDiamante::Claves() const { return kDiamante; }

void THtaDiamante::ConstruirContorno()
{
    // Turns of alpha, 180 - alpha and alpha after a straight start leave a closing turn of 180 -
    // alpha at the tip, so the tip angle is alpha: 35 degrees by default.
    const Contorno agudo = Recorrido(OrientDerivada(), {0, alpha, 180 - alpha, alpha}, {largo, largo, largo, largo});
    contorno = RedondearPunta(agudo, std::vector<double>(4, esquina), esquina);
}

THtaRanurar::THtaRanurar(std::function<void()> avisar) : THtaInserto(std::move(avisar))
{
    ancho = 5;
    largo = 10;
    orient = 110;
}

const std::vector<ClaveHta>& THtaRanurar::Claves() const { return kRanurar; }

void THtaRanurar::ConstruirContorno()
{
    // phi is the blade direction, 180 - 110 = 70 by default; the end radius mitad is centred mitad
    // above the tip.
    const double phi = 180 - orient, mitad = ancho / 2;
    const PuntoContorno centro{0, mitad};
    const PuntoContorno a = Direccion(phi), t = Direccion(phi + 90);
    // The straight sides stop largo - mitad past the centre, so with the end radius the blade is
    // largo long along phi: 10 - 2.5 = 7.5 by default.
    const double lado = largo - mitad;
    contorno = {{centro.x + t.x * mitad, centro.y + t.y * mitad},
                {centro.x + t.x * mitad + a.x * lado, centro.y + t.y * mitad + a.y * lado},
                {centro.x - t.x * mitad + a.x * lado, centro.y - t.y * mitad + a.y * lado}};
    // The arc starts on the -t side level with the centre, so the edge from the third point runs
    // back parallel to phi, and it ends at the first point, closing round the rounded end.
    Arco(contorno, centro, mitad, phi + 270, phi + 90);
}

THtaRanurador::THtaRanurador(std::function<void()> avisar) : THtaInserto(std::move(avisar))
{
    ancho = 5;
    largo = 10;
    alpha = 45;
    orient = 110;
}

const std::vector<ClaveHta>& THtaRanurador::Claves() const { return kRanurador; }

void THtaRanurador::ConstruirContorno()
{
    // Only values above 360 wrap, so 470 becomes 110; negative values stay as they are.
    double o = orient;
    while (o > 360) o -= 360;
    // beta is the angle from the cutting edge to the blade: 70 - 45 = 25 by default.
    const double phi = 180 - o, beta = phi - alpha;
    const double s = sinG(beta);
    // Dividing by sin(beta) puts p1 exactly ancho to the side of the line along phi through the
    // tip, 5 / sin(25) ≈ 11.83 by default; a cutting edge parallel to the blade takes ancho
    // instead of dividing by zero.
    const double corte = std::abs(s) < 1e-9 ? ancho : ancho / s;
    const PuntoContorno p1 = {Direccion(alpha).x * corte, Direccion(alpha).y * corte};
    // Subtracts the edge's reach along phi so that p2 lies exactly largo along phi from the tip;
    // p3 then steps ancho back onto that line.
    const double lado = largo - corte * cosG(beta);
    const PuntoContorno p2 = {p1.x + Direccion(phi).x * lado, p1.y + Direccion(phi).y * lado};
    const PuntoContorno p3 = {p2.x + Direccion(phi + 90).x * ancho, p2.y + Direccion(phi + 90).y * ancho};
    // Only the two ends of the cutting edge, the tip and p1, get the radius.
    contorno = RedondearPunta({{0, 0}, p1, p2, p3}, {esquina, esquina, 0, 0}, esquina);
}

THtaRedonda::THtaRedonda(std::function<void()> avisar) : THtaInserto(std::move(avisar)) { ancho = 5; }

const std::vector<ClaveHta>& THtaRedonda::Claves() const { return kRedonda; }

void THtaRedonda::ConstruirContorno()
{
    contorno.clear();
    // The circle has diameter ancho and is centred at (ancho/2, ancho/2), so it touches both axes;
    // stopping at 355 keeps the last point off the first.
    Arco(contorno, {ancho / 2, ancho / 2}, ancho / 2, 0, 355);
}

THtaRosca::THtaRosca(std::function<void()> avisar) : THtaInserto(std::move(avisar))
{
    largo = 10;
    alpha = 100;
    orient = 55;
}

const std::vector<ClaveHta>& THtaRosca::Claves() const { return kRosca; }

void THtaRosca::ConstruirContorno()
{
    // theta is the first flank's direction, 180 - 100 - 55 = 25 by default; the second flank lies
    // alpha further round.
    const double theta = 180 - alpha - orient;
    // Flanks of length largo / cos(alpha / 2) project to exactly largo on the bisector, 10 /
    // cos(50) ≈ 15.56 by default; the 1e-6 floor keeps the divisor positive once alpha reaches
    // 180.
    const double flanco = largo / std::max(cosG(alpha / 2), 1e-6);
    const PuntoContorno d1 = Direccion(theta), d2 = Direccion(theta + alpha);
    contorno = RedondearPunta({{0, 0}, {d1.x * flanco, d1.y * flanco}, {d2.x * flanco, d2.y * flanco}}, {esquina, 0, 0},
                              esquina);
}

THtaTaladroTorno::THtaTaladroTorno(std::function<void()> avisar) : THtaInserto(std::move(avisar))
{
    ancho = 5;
    largo = 10;
    alpha = 35;
}

const std::vector<ClaveHta>& THtaTaladroTorno::Claves() const { return kTaladro; }

void THtaTaladroTorno::ConstruirContorno()
{
    // w is the shoulder height above the tip for point angle alpha: 2.5 * tan(72.5) ≈ 7.93 by
    // default.
    const double mitad = ancho / 2, w = mitad * tanG(90 - alpha / 2);
    contorno = RedondearPunta({{0, 0}, {mitad, w}, {mitad, largo}, {-mitad, largo}, {-mitad, w}}, {esquina, 0, 0, 0, 0},
                              esquina);
}

std::unique_ptr<THerramienta> CrearHtaTorno(std::string_view tipo, std::function<void()> avisar)
{
    // Keywords must match exactly, case included; an unknown keyword gives nullptr, which callers
    // must check.
    if (tipo == "DIAMOND") return std::make_unique<THtaDiamante>(std::move(avisar));
    if (tipo == "TRIANGLE") return std::make_unique<THtaTriangular>(std::move(avisar));
    if (tipo == "SQUARE") return std::make_unique<THtaCuadrada>(std::move(avisar));
    if (tipo == "PENTAGONAL") return std::make_unique<THtaPentagono>(std::move(avisar));
    if (tipo == "HEXAGONAL") return std::make_unique<THtaHexagono>(std::move(avisar));
    if (tipo == "BALL_GROOVE") return std::make_unique<THtaRanurar>(std::move(avisar));
    if (tipo == "GROOVING") return std::make_unique<THtaRanurador>(std::move(avisar));
    if (tipo == "BUTTON") return std::make_unique<THtaRedonda>(std::move(avisar));
    if (tipo == "THREAD") return std::make_unique<THtaRosca>(std::move(avisar));
    if (tipo == "LTH-DRILL") return std::make_unique<THtaTaladroTorno>(std::move(avisar));
    return nullptr;
}

} // namespace talvora
