/*
 * Reads, writes and outlines tool holders. Each subclass lists its keys as member pointers into
 * TPorta through Claves, so the shared Leer and Escribir handle every type, and ConstruirContorno
 * builds the outline from those same fields. CrearPorta maps an H_Type value to a holder.
 */
#include "TPorta.h"

#include "THtaFresa.h"

#include <cmath>

namespace talvora {

void TPorta::Leer(const TokensHerramienta& tokens, const FormatoHerramienta& formato, std::vector<std::string>& errores)
{
    // Claves is built once, outside the token loop; a token whose key this type does not list is
    // ignored.
    const std::vector<Clave> claves = Claves();
    for (const TokenHerramienta& token : tokens)
        for (const Clave& clave : claves)
            if (token.clave == clave.clave) formato.LeerReal(token, this->*clave.campo, errores);
}

std::string TPorta::Escribir(const FormatoHerramienta& formato) const
{
    // For example, a flat holder writes "H_Type=FLAT H_D=… H_Height=… ", and each token is
    // followed by a blank.
    std::string texto = std::string("H_Type=") + Tipo() + " ";
    for (const Clave& clave : Claves())
        texto += std::string(clave.clave) + "=" + formato.Real(this->*clave.campo) + " ";
    return texto;
}

std::vector<TPorta::Clave> TPortaPlana::Claves() const
{
    return {{"H_D", &TPorta::ancho}, {"H_Height", &TPorta::alto}};
}
void TPortaPlana::ConstruirContorno() { contorno = contorno::Plana(ancho, alto); }
void TPortaBola::ConstruirContorno() { contorno = contorno::Bola(ancho, alto); }

std::vector<TPorta::Clave> TPortaBull::Claves() const
{
    return {{"H_D", &TPorta::ancho}, {"H_Corner_r", &TPorta::esquina}, {"H_Height", &TPorta::alto}};
}
void TPortaBull::ConstruirContorno() { contorno = contorno::Bull(ancho, alto, esquina); }

// Defaults differ from TPorta's: tip radius 2, angle 35.
TPortaChamfer::TPortaChamfer()
{
    esquina = 2;
    angulo = 35;
}
// H_Alpha is kept as given; ConstruirContorno passes (180 - angulo) / 2, so 35 gives 72.5.
std::vector<TPorta::Clave> TPortaChamfer::Claves() const
{
    return {{"H_D", &TPorta::ancho},
            {"H_Tip_R", &TPorta::esquina},
            {"H_Alpha", &TPorta::angulo},
            {"H_Height", &TPorta::alto}};
}
// The same included angle as the cutters'.
void TPortaChamfer::ConstruirContorno() { contorno = contorno::Chamfer(ancho, alto, esquina, (180 - angulo) / 2); }

TPortaBarraSimple::TPortaBarraSimple()
{
    alto = 15;
    ancho = 3;
    angulo = 45;
}

std::vector<TPorta::Clave> TPortaBarraSimple::Claves() const
{
    return {{"H_Width", &TPorta::ancho},
            {"H_Hght", &TPorta::alto},
            {"H_Clr_X", &TPorta::holguraX},
            {"H_Clr_Z", &TPorta::holguraZ},
            {"H_Ang", &TPorta::angulo}};
}

std::string TPortaBarraSimple::Escribir(const FormatoHerramienta& formato) const
{
    // A hidden bar writes only the home-name token and drops its sizes.
    if (!mostrado) return "Home_Name=<NONE> ";
    return TPorta::Escribir(formato) + "H_minD=0 Home_Name=<NONE> ";
}

void TPortaBarraSimple::ConstruirContorno()
{
    constexpr double kPi = 3.14159265358979323846;
    // Corners go up the height, across the width, then down to where the end angle meets the far
    // edge; angulo 45 with ancho 3 gives y = tan(45°)·3 = 3.
    contorno = {{0, 0}, {0, alto}, {ancho, alto}, {ancho, std::tan(angulo * kPi / 180) * ancho}};
}

std::unique_ptr<TPorta> CrearPorta(std::string_view tipo)
{
    std::unique_ptr<TPorta> porta;
    // An unknown value matches none of the ifs and leaves porta null.
    if (tipo == "FLAT") porta = std::make_unique<TPortaPlana>();
    if (tipo == "BALL") porta = std::make_unique<TPortaBola>();
    if (tipo == "BULL") porta = std::make_unique<TPortaBull>();
    if (tipo == "CHAMFER") porta = std::make_unique<TPortaChamfer>();
    if (tipo == "SIMPLEBAR" || tipo == "<NONE>") porta = std::make_unique<TPortaBarraSimple>();
    if (porta) porta->mostrado = tipo != "<NONE>";
    return porta;
}

} // namespace talvora
