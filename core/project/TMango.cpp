/*
 * Reads the shank's diameter and length from the Shank_D and Shank_H tokens and ignores every
 * other key. For the cylindrical shank it builds a rectangle centred on X = 0 from Y = 0 to largo,
 * and it writes both values back with a trailing space.
 */
#include "TMango.h"

namespace talvora {

void TMango::Leer(const TokensHerramienta& tokens, const FormatoHerramienta& formato, std::vector<std::string>& errores)
{
    for (const TokenHerramienta& token : tokens) {
        if (token.clave == "Shank_D") formato.LeerReal(token, diametro, errores);
        if (token.clave == "Shank_H") formato.LeerReal(token, largo, errores);
    }
}

void TMangoPlano::ConstruirContorno()
{
    contorno = {{-diametro / 2, 0}, {-diametro / 2, largo}, {diametro / 2, largo}, {diametro / 2, 0}};
}

std::string TMangoPlano::Escribir(const FormatoHerramienta& formato) const
{
    return "Shank_D=" + formato.Real(diametro) + " Shank_H=" + formato.Real(largo) + " ";
}

} // namespace talvora
