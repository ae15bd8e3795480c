/*
 * Models a tool set of cutting part, shank and holder that read from and write to one line of
 * blank-separated "key=value" tokens. LeerLinea keeps the read tokens in leidos_, so EscribirLinea
 * can put back the tokens it does not generate, next to the known token they followed. The
 * cambiado_ callback is handed to each cutting part created. Figuras rebuilds each part's outline
 * and places them: stacked upward for milling, or mirrored into the tool's quadrant for lathe
 * tools.
 */
#include "JuegoHerramienta.h"

#include "THtaFresa.h"

#include "common/TextHelpers.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace talvora {

namespace {

// Every key some part of a tool set reads or writes. Other tokens are carried as they stand, and so are
// the number of teeth and the material, which the set reads but never writes.
const std::set<std::string, std::less<>> kClavesConocidas = {"Tool",
                                                             "_NumHta",
                                                             "_Corrector",
                                                             "_Descrip",
                                                             "Quadrant",
                                                             "Type",
                                                             "Part_number",
                                                             "NTGNAME",
                                                             "Orient.",
                                                             "_Orient.",
                                                             "IC",
                                                             "_IC",
                                                             "Alpha",
                                                             "Height",
                                                             "_DesgR",
                                                             "_DesgL",
                                                             "_DiametroDesg",
                                                             "_LongitudDesg",
                                                             "r",
                                                             "_CodForma",
                                                             "P.Pnt",
                                                             "D",
                                                             "H",
                                                             "_D",
                                                             "_H",
                                                             "Corner_r",
                                                             "Tip_R",
                                                             "Shank_D",
                                                             "Shank_H",
                                                             "H_Type",
                                                             "H_D",
                                                             "H_Height",
                                                             "H_Corner_r",
                                                             "H_Tip_R",
                                                             "H_Alpha",
                                                             "H_Width",
                                                             "H_Hght",
                                                             "H_Clr_X",
                                                             "H_Clr_Z",
                                                             "H_Ang",
                                                             "H_minD",
                                                             "Home_Name",
                                                             "Rot_mode",
                                                             "color"};

std::string clave(const std::string& token)
{
    // Used on generated tokens: a token without '=' counts as a key in full.
    const size_t igual = token.find('=');
    return igual == std::string::npos ? token : token.substr(0, igual);
}

} // namespace

TokensHerramienta TrocearLineaHerramienta(const std::string& linea)
{
    TokensHerramienta tokens;
    // Trocear stops at the first empty piece, so two blanks in a row end the line. The split is at
    // the first '=' only, so values may hold '='. Example: "Tool=T1 X" gives {Tool, T1, true} and
    // {X, "", false}.
    for (const std::string& pieza : Trocear(linea, ' ')) {
        const size_t igual = pieza.find('=');
        if (igual == std::string::npos)
            tokens.push_back({pieza, "", false});
        else
            tokens.push_back({pieza.substr(0, igual), pieza.substr(igual + 1), true});
    }
    return tokens;
}

JuegoHerramienta::JuegoHerramienta(std::function<void()> cambiado) : cambiado_(std::move(cambiado))
{
    // Plain parts stand in until a line is read.
    herramienta = std::make_unique<THtaPlana>(cambiado_);
    mango = std::make_unique<TMangoPlano>();
    porta = std::make_unique<TPortaPlana>();
}

std::vector<std::string> JuegoHerramienta::LeerLinea(const std::string& linea)
{
    std::vector<std::string> errores;
    leidos_ = TrocearLineaHerramienta(linea);
    // All three parts are dropped, so nothing from an earlier line survives; only tokens of this
    // line create parts, and a repeated key replaces the part made by the earlier one.
    herramienta.reset();
    mango.reset();
    porta.reset();
    for (const TokenHerramienta& token : leidos_) {
        if (token.clave == "Tool") {
            Tool = token.valor;
        } else if (token.clave == "_Descrip") {
            // A "^" in the file stands for a blank in the description.
            Descripcion = replaceAll(token.valor, "^", " ");
        } else if (token.clave == "Quadrant") {
            formato.LeerEntero(token, Cuadrante, errores);
        } else if (token.clave == "_NumHta") {
            formato.LeerEntero(token, NumHta, errores);
        } else if (token.clave == "_Corrector") {
            formato.LeerEntero(token, Corrector, errores);
        } else if (token.clave == "Type") {
            herramienta = CrearHerramienta(token.valor, cambiado_);
        } else if (token.clave == "Shank_D") {
            mango = std::make_unique<TMangoPlano>();
            // The presence of Shank_D alone makes the shank shown.
            mango->mostrado = true;
        } else if (token.clave == "H_Type") {
            porta = CrearPorta(token.valor);
        }
    }
    // What a hidden bar writes reads back as one.
    const bool barraOculta =
        std::any_of(leidos_.begin(), leidos_.end(), [](const TokenHerramienta& t) { return t.clave == "Home_Name"; });
    // A lathe line with Home_Name but no H_Type gets a "<NONE>" holder.
    if (!porta && barraOculta && Tipo == TTipo::TipoTorno) porta = CrearPorta("<NONE>");
    if (!herramienta && Tipo == TTipo::TipoFresa) herramienta = std::make_unique<THtaPlana>(cambiado_);
    if (herramienta) herramienta->mostrada = true;
    // A milling tool keeps a hidden shank and holder to show later; they write nothing while hidden.
    if (Tipo == TTipo::TipoFresa) {
        if (!mango) mango = std::make_unique<TMangoPlano>();
        if (!porta) porta = std::make_unique<TPortaPlana>();
    }
    // Each part reads the whole token list, adding its own problems to `errores`, which the caller
    // receives.
    if (herramienta) herramienta->Leer(leidos_, formato, errores);
    if (mango) mango->Leer(leidos_, formato, errores);
    if (porta) porta->Leer(leidos_, formato, errores);
    avisar();
    return errores;
}

std::string JuegoHerramienta::EscribirLinea(const std::string& nombre)
{
    // A lathe line without a Type token has no cutting part, so the read tokens are echoed back,
    // each followed by a blank.
    if (!herramienta) {
        // A line whose cutting part is not one of ours is kept whole rather than lost.
        std::string linea;
        for (const TokenHerramienta& token : leidos_) linea += token.texto() + " ";
        STP = linea;
        return STP;
    }
    // The head is always written in this order, with blanks in the description given as "^".
    std::string generado =
        "Tool=" + nombre + " _NumHta=" + std::to_string(NumHta) + " _Corrector=" + std::to_string(Corrector) +
        " _Descrip=" + replaceAll(Descripcion, " ", "^") + " Quadrant=" + std::to_string(Cuadrante) + " ";
    if (herramienta->mostrada) generado += herramienta->Escribir(formato);
    if (mango && mango->mostrado) generado += mango->Escribir(formato);
    // A lathe holder is always written when present; a milling holder only while shown.
    if (porta && (Tipo == TTipo::TipoTorno || porta->mostrado)) generado += porta->Escribir(formato);
    if (Tipo == TTipo::TipoTorno) generado += herramienta->rotacion ? "Rot_mode=CWW " : "Rot_mode=CW ";
    generado += "color=" + std::to_string(herramienta->color) + " ";

    // The tokens the set does not know go back after the known token they followed.
    std::vector<std::string> escritos = Trocear(generado, ' ');
    std::set<std::string, std::less<>> clavesEscritas;
    for (const std::string& token : escritos) clavesEscritas.insert(clave(token));
    // The anchor is the last known key seen before an unknown token. The token goes after that key
    // when it is written, first when no known key came before it, and last (the "\n" marker) when
    // its anchor is not written.
    std::vector<std::pair<std::string, std::string>> llevados; // anchor key, token
    std::string ancla;
    for (const TokenHerramienta& token : leidos_) {
        if (kClavesConocidas.count(token.clave)) {
            ancla = token.clave;
        } else if (!clavesEscritas.count(token.clave)) {
            // Example: read "Tool=A Foo=1 Type=X" gives Foo=1 right after the generated Tool
            // token.
            const bool anclado = ancla.empty() || clavesEscritas.count(ancla);
            llevados.push_back({anclado ? ancla : std::string("\n"), token.texto()});
        }
    }
    std::string linea;
    auto llevar = [&](const std::string& tras) {
        for (const auto& [a, token] : llevados)
            if (a == tras) linea += token + " ";
    };
    llevar("");
    std::set<std::string, std::less<>> hechas;
    for (const std::string& token : escritos) {
        linea += token + " ";
        const std::string k = clave(token);
        // Carried tokens follow only the first written token of each key, so none is written
        // twice.
        if (hechas.insert(k).second) llevar(k);
    }
    llevar("\n");
    STP = linea;
    return STP;
}

std::vector<FiguraHerramienta> JuegoHerramienta::Figuras() const
{
    std::vector<FiguraHerramienta> figuras;
    auto anadir = [&figuras](Contorno puntos, int pluma, int relleno) {
        figuras.push_back({std::move(puntos), pluma, relleno});
    };
    // Outlines are rebuilt on every call, so a changed dimension shows without another read.
    if (herramienta) herramienta->ConstruirContorno();
    if (mango) mango->ConstruirContorno();
    if (porta) porta->ConstruirContorno();
    if (Tipo == TTipo::TipoFresa) {
        double base = 0;
        if (herramienta) {
            for (const PuntoContorno& p : herramienta->contorno) base = std::max(base, p.y);
            // For a ball tool the base is half the tallest point, rounded. Example: 25 gives 13.
            if (dynamic_cast<const THtaEsfera*>(herramienta.get())) base = std::round(base / 2);
        }
        const double baseMango = base;
        // The holder sits above the shank, whose bottom is at the cutting part's base.
        if (mango && mango->mostrado) base += mango->largo;
        auto subir = [](Contorno puntos, double dy) {
            for (PuntoContorno& p : puntos) p.y += dy;
            return puntos;
        };
        // The list holds holder, shank and cutting part, in that order.
        if (porta && porta->mostrado) anadir(subir(porta->contorno, base), porta->colorPluma, porta->colorRelleno);
        if (mango && mango->mostrado) anadir(subir(mango->contorno, baseMango), mango->colorPluma, mango->colorRelleno);
        if (herramienta && herramienta->mostrada)
            anadir(herramienta->contorno, herramienta->colorPluma, herramienta->colorRelleno);
        return figuras;
    }
    if (porta && porta->mostrado) {
        Contorno puntos = porta->contorno;
        for (PuntoContorno& p : puntos) {
            p = contorno::Cuadrante(p, Cuadrante);
            // The holder is mirrored into the quadrant and then offset by its clearances; quadrant
            // 2 negates the Z clearance and quadrant 7 the X clearance.
            p.x += Cuadrante == 2 ? -porta->holguraZ : porta->holguraZ;
            p.y += Cuadrante == 7 ? -porta->holguraX : porta->holguraX;
        }
        anadir(std::move(puntos), porta->colorPluma, porta->colorRelleno);
    }
    // The cutting part is only mirrored, never offset; a lathe shank is never drawn.
    if (herramienta && herramienta->mostrada) {
        Contorno puntos = herramienta->contorno;
        for (PuntoContorno& p : puntos) p = contorno::Cuadrante(p, Cuadrante);
        anadir(std::move(puntos), herramienta->colorPluma, herramienta->colorRelleno);
    }
    return figuras;
}

} // namespace talvora
