/*
 * Converts a cutting part's values to and from a tool line, and holds the setters shared by every
 * part type. FormatoHerramienta turns numbers into text and back with its decimal separator, and
 * records the key of any value it cannot read. THerramienta::Leer routes tokens to integer fields
 * or, through the subclass's Claves table, to PonerValor. Escribir writes Type, Part_number and
 * then every key of Claves in order. The setters request a repaint only on a real change.
 * CrearHerramienta tries the lathe types first and then the mill types.
 */
#include "THerramienta.h"

#include "THtaFresa.h"
#include "THtaTorno.h"

#include "common/NumberFormat.h"

#include <algorithm>

namespace talvora {

// Always five decimals, with "." swapped for the separator: with ',' the value 2.5 becomes
// "2,50000".
std::string FormatoHerramienta::Real(double valor) const
{
    std::string texto = formatFixed(valor, 5);
    std::replace(texto.begin(), texto.end(), '.', separador);
    return texto;
}

// With a non-"." separator, any value containing "." is cleared so that it fails. With ',' as
// separator, "2,5" reads as 2.5 but "2.5" is an error. An empty value is rejected even if
// parseNumber accepts it. On failure `valor` keeps what it held.
bool FormatoHerramienta::LeerReal(const TokenHerramienta& token, double& valor, std::vector<std::string>& errores) const
{
    std::string texto = token.valor;
    if (separador != '.') {
        if (texto.find('.') != std::string::npos) texto.clear();
        std::replace(texto.begin(), texto.end(), separador, '.');
    }
    const std::optional<double> numero = parseNumber(texto);
    if (!numero || texto.empty()) {
        errores.push_back(token.clave);
        return false;
    }
    valor = *numero;
    return true;
}

// Integers ignore the decimal separator. An empty or non-numeric value adds the key to `errores`
// and leaves `valor` as it was.
bool FormatoHerramienta::LeerEntero(const TokenHerramienta& token, int& valor, std::vector<std::string>& errores) const
{
    const std::optional<int> numero = parseInteger(token.valor);
    if (!numero || token.valor.empty()) {
        errores.push_back(token.clave);
        return false;
    }
    valor = *numero;
    return true;
}

// The derived fields are computed by the subclass. PPnt has no stored value and reads as 0.
double THerramienta::Valor(CampoHta campo) const
{
    switch (campo) {
    case CampoHta::Ancho: return ancho;
    case CampoHta::Largo: return largo;
    case CampoHta::CorrD: return corrD;
    case CampoHta::CorrL: return corrL;
    case CampoHta::DesgR: return desgR;
    case CampoHta::DesgL: return desgL;
    case CampoHta::Esquina: return esquina;
    case CampoHta::CodForma: return codForma;
    case CampoHta::Alpha: return alpha;
    case CampoHta::Orient: return orient;
    case CampoHta::ICDerivado: return ICDerivado();
    case CampoHta::OrientDerivada: return OrientDerivada();
    case CampoHta::PPnt: return 0;
    }
    return 0;
}

// The derived fields and PPnt cannot be set. CodForma is truncated to an int and compared as an
// int, so 3.7 stores 3. Every other field is compared exactly, so setting the same double again
// does not repaint.
void THerramienta::PonerValor(CampoHta campo, double valor)
{
    double* destino = nullptr;
    switch (campo) {
    case CampoHta::Ancho: destino = &ancho; break;
    case CampoHta::Largo: destino = &largo; break;
    case CampoHta::CorrD: destino = &corrD; break;
    case CampoHta::CorrL: destino = &corrL; break;
    case CampoHta::DesgR: destino = &desgR; break;
    case CampoHta::DesgL: destino = &desgL; break;
    case CampoHta::Esquina: destino = &esquina; break;
    case CampoHta::Alpha: destino = &alpha; break;
    case CampoHta::Orient: destino = &orient; break;
    case CampoHta::CodForma:
        if (codForma != static_cast<int>(valor)) {
            codForma = static_cast<int>(valor);
            avisar();
        }
        return;
    case CampoHta::ICDerivado:
    case CampoHta::OrientDerivada:
    case CampoHta::PPnt: return;
    }
    if (*destino == valor) return;
    *destino = valor;
    avisar();
}

void THerramienta::PonerRotacion(bool valor)
{
    if (rotacion == valor) return;
    rotacion = valor;
    avisar();
}

void THerramienta::PonerColor(int valor)
{
    if (color == valor) return;
    color = valor;
    avisar();
}

// Tokens are applied in order, so a later duplicate wins. _Dientes, _Material and color are set
// directly without a repaint. Rot_mode counts only for a lathe, where any value except "CW" sets
// rotation. Other keys are matched case-sensitively against Claves, skipping derived fields.
// Numbers go through PonerValor, so each change repaints, but codForma is set without one. Unknown
// keys are ignored, and a value that fails to read keeps the old one.
void THerramienta::Leer(const TokensHerramienta& tokens, const FormatoHerramienta& formato,
                        std::vector<std::string>& errores)
{
    for (const TokenHerramienta& token : tokens) {
        if (token.clave == "_Dientes") {
            formato.LeerEntero(token, dientes, errores);
        } else if (token.clave == "_Material") {
            formato.LeerEntero(token, material, errores);
        } else if (token.clave == "color") {
            formato.LeerEntero(token, color, errores);
        } else if (token.clave == "Rot_mode" && EsTorno()) {
            rotacion = token.valor != "CW";
        } else {
            for (const ClaveHta& clave : Claves()) {
                if (token.clave != clave.clave || clave.campo == CampoHta::ICDerivado ||
                    clave.campo == CampoHta::OrientDerivada || clave.campo == CampoHta::PPnt)
                    continue;
                if (clave.campo == CampoHta::CodForma) {
                    formato.LeerEntero(token, codForma, errores);
                } else {
                    double valor = 0;
                    if (formato.LeerReal(token, valor, errores)) PonerValor(clave.campo, valor);
                }
            }
        }
    }
}

// Teeth, material, colour and rotation are not part of this text. PPnt is always written as
// "[0.0,0.0]", the shape code as an integer, and every other value through Real so the separator
// applies. The line ends with a blank.
std::string THerramienta::Escribir(const FormatoHerramienta& formato) const
{
    std::string linea = std::string("Type=") + Tipo() + " Part_number= ";
    if (EsTorno()) linea += "NTGNAME=<USER> ";
    for (const ClaveHta& clave : Claves()) {
        linea += clave.clave;
        linea += '=';
        if (clave.campo == CampoHta::PPnt)
            linea += "[0.0,0.0]";
        else if (clave.campo == CampoHta::CodForma)
            linea += std::to_string(codForma);
        else
            linea += formato.Real(Valor(clave.campo));
        linea += ' ';
    }
    return linea;
}

// The lathe factory gets a copy of `avisar`, so the callback can still be moved into the mill
// factory. When neither factory knows the name, nullptr comes back.
std::unique_ptr<THerramienta> CrearHerramienta(std::string_view tipo, std::function<void()> avisar)
{
    if (auto torno = CrearHtaTorno(tipo, avisar)) return torno;
    return CrearHtaFresa(tipo, std::move(avisar));
}

} // namespace talvora
