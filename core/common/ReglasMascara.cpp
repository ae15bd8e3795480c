/*
 * Filters keystrokes for a numeric edit: each candidate edit is built on a copy of the text by
 * reemplazar, counted by contar, and checked against the digit limits, sign kind and single
 * separator of ReglasMascara. PulsarCaracter judges one key and returns the new text and caret.
 * SuprimirPermitido and PegadoPermitido reuse its pieces for Delete and paste, and TextoEnMascara
 * checks a finished text without any caret.
 */
#include "ReglasMascara.h"

#include <algorithm>

namespace talvora {

namespace {

bool esSigno(char c) { return c == '+' || c == '-'; }
bool esDigito(char c) { return c >= '0' && c <= '9'; }

bool signoPermitido(TSigno signo, char c)
{
    switch (signo) {
    case TSigno::ambos: return true;
    case TSigno::posi: return c == '+';
    case TSigno::nega: return c == '-';
    case TSigno::nada: return false;
    }
    // Reached only with a value outside the enumerators.
    return false;
}

// The digits before and after the separator of a text, a leading sign aside.
struct Cifras {
    int enteras = 0;
    int decimales = 0;
    int separadores = 0;
};

Cifras contar(std::string_view texto, char separador)
{
    Cifras cifras;
    // Digits count as integer digits until the first separator is seen; signs and other characters
    // are not counted.
    for (char c : texto) {
        if (c == separador)
            ++cifras.separadores;
        else if (esDigito(c))
            ++(cifras.separadores ? cifras.decimales : cifras.enteras);
    }
    return cifras;
}

// The range of characters an edit replaces: the selection, or the empty range at the caret.
std::pair<int, int> rango(const EstadoMascara& estado)
{
    const int largo = static_cast<int>(estado.texto.size());
    if (estado.largoSel > 0) {
        // The selection is clamped into the text, and so is the caret below; with texto "12", a
        // caret or selection start of 5 gives the empty range 2..2, an insertion at the end.
        const int inicio = std::clamp(estado.inicioSel, 0, largo);
        return {inicio, std::min(largo, inicio + estado.largoSel)};
    }
    const int cursor = std::clamp(estado.cursor, 0, largo);
    return {cursor, cursor};
}

EstadoMascara reemplazar(const EstadoMascara& estado, int desde, int hasta, std::string_view nuevo)
{
    // The result has no selection, and the caret sits just after the inserted text.
    EstadoMascara resultado;
    resultado.texto = estado.texto.substr(0, desde);
    resultado.texto += nuevo;
    resultado.texto += estado.texto.substr(hasta);
    resultado.cursor = desde + static_cast<int>(nuevo.size());
    return resultado;
}

// Removing [desde, hasta) must not join more integer digits than allowed by taking the separator away.
bool borradoPermitido(const ReglasMascara& reglas, const EstadoMascara& estado, int desde, int hasta)
{
    const std::string_view quitado = std::string_view(estado.texto).substr(desde, hasta - desde);
    // Only removing a separator can merge digits. With DigEnt 2, deleting the dot of 12.34 gives
    // 1234, which has four integer digits, so the deletion is refused.
    if (quitado.find(reglas.separador) == std::string_view::npos) return true;
    const EstadoMascara despues = reemplazar(estado, desde, hasta, "");
    return contar(despues.texto, reglas.separador).enteras <= reglas.DigEnt;
}

} // namespace

// Punto and Defecto both give a dot; only coma gives a comma.
char CaracterSeparador(TSeparator separator) { return separator == TSeparator::coma ? ',' : '.'; }

Pulsacion PulsarCaracter(const ReglasMascara& reglas, const EstadoMascara& estado, char c)
{
    Pulsacion pulsacion;
    auto [desde, hasta] = rango(estado);
    // Enter is accepted and leaves the state as it was.
    if (c == kIntro) {
        pulsacion.aceptada = true;
        pulsacion.resultado = estado;
        return pulsacion;
    }
    if (c == kRetroceso) {
        // Backspace with no selection removes the character before the caret; at the start the
        // range stays empty and the text is unchanged.
        if (desde == hasta) desde = std::max(0, desde - 1);
        if (!borradoPermitido(reglas, estado, desde, hasta)) return pulsacion;
        pulsacion.aceptada = true;
        pulsacion.resultado = reemplazar(estado, desde, hasta, "");
        return pulsacion;
    }
    const bool separador = c == reglas.separador;
    // Anything other than a digit, a sign or this rule's separator is refused outright.
    if (!separador && !esSigno(c) && !esDigito(c)) return pulsacion;
    if (separador && reglas.DigDec <= 0) return pulsacion;
    if (esSigno(c) && !signoPermitido(reglas.Signo, c)) return pulsacion;

    EstadoMascara antes = estado;
    const bool soloSigno = estado.texto.empty() || (estado.texto.size() == 1 && esSigno(estado.texto[0]));
    // Example: typing . into "-" first turns the text into "-0", moves the range to its end, and
    // so yields "-0.".
    if (separador && soloSigno && desde <= 1 && hasta <= 1) {
        antes.texto += '0';
        antes.largoSel = 0;
        antes.cursor = static_cast<int>(antes.texto.size());
        desde = hasta = antes.cursor;
        pulsacion.ceroDelante = true;
    }
    // Nothing goes in front of a sign that stays.
    if (hasta == 0 && !antes.texto.empty() && esSigno(antes.texto[0])) return pulsacion;
    // A sign may go only at the start of the text.
    if (esSigno(c) && desde != 0) return pulsacion;
    const EstadoMascara despues = reemplazar(antes, desde, hasta, std::string_view(&c, 1));
    const Cifras cifras = contar(despues.texto, reglas.separador);
    if (cifras.separadores > 1) return pulsacion;
    if (esDigito(c) || separador) {
        // enDecimales is true when the insertion point lies after the separator. With DigEnt 4 and
        // DigDec 2, typing 5 after 12.34 gives three decimals and is refused; typing . at position
        // 1 of 123 makes 1.23 and is accepted, but at position 0 it would make three decimals and
        // is refused.
        const size_t posicionSeparador = despues.texto.find(reglas.separador);
        const bool enDecimales = posicionSeparador != std::string::npos && static_cast<int>(posicionSeparador) < desde;
        // A separator typed in front of digits makes them decimals: they must fit there.
        if (esDigito(c) && !enDecimales && cifras.enteras > reglas.DigEnt) return pulsacion;
        if ((enDecimales || separador) && cifras.decimales > reglas.DigDec) return pulsacion;
    }
    pulsacion.aceptada = true;
    pulsacion.resultado = despues;
    return pulsacion;
}

bool SuprimirPermitido(const ReglasMascara& reglas, const EstadoMascara& estado)
{
    auto [desde, hasta] = rango(estado);
    // Delete with no selection covers the character after the caret, or nothing at the end of the
    // text.
    if (desde == hasta) hasta = std::min(static_cast<int>(estado.texto.size()), hasta + 1);
    return borradoPermitido(reglas, estado, desde, hasta);
}

bool PegadoPermitido(const ReglasMascara& reglas, std::string_view texto)
{
    EstadoMascara estado;
    for (char c : texto) {
        // Backspace and Enter inside pasted text are refused rather than acted on.
        if (c == kRetroceso || c == kIntro) return false;
        // Each character is typed at the caret the previous step left, starting from an empty
        // text, so a paste passes exactly when the same keys typed one by one would; the
        // leading-zero rule may add a 0 on the way.
        const Pulsacion pulsacion = PulsarCaracter(reglas, estado, c);
        if (!pulsacion.aceptada) return false;
        estado = pulsacion.resultado;
    }
    return true;
}

bool TextoEnMascara(const ReglasMascara& reglas, std::string_view texto)
{
    // An empty text, or an allowed sign standing alone, passes here.
    if (!texto.empty() && esSigno(texto[0])) {
        if (!signoPermitido(reglas.Signo, texto[0])) return false;
        texto.remove_prefix(1);
    }
    for (char c : texto)
        if (!esDigito(c) && c != reglas.separador) return false;
    const Cifras cifras = contar(texto, reglas.separador);
    // With DigDec 0 no separator is allowed at all; otherwise at most one is.
    if (cifras.separadores > (reglas.DigDec > 0 ? 1 : 0)) return false;
    return cifras.enteras <= reglas.DigEnt && cifras.decimales <= reglas.DigDec;
}

} // namespace talvora
