#pragma once

#include <string>
#include <string_view>

namespace talvora {

// The sign a masked numeric edit allows: either, none, only "+", only "-".
enum class TSigno { ambos, nada, posi, nega };
// Its decimal separator: ".", ",", or the one in force in the process.
enum class TSeparator { Punto, coma, Defecto };

// What a masked numeric edit lets through: at most `DigEnt` digits before the separator and `DigDec`
// after it (0 forbids the separator), one leading sign of the allowed kind.
struct ReglasMascara {
    int DigEnt = 4;
    int DigDec = 4;
    TSigno Signo = TSigno::nada;
    char separador = '.';
};

// The separator character for a setting; `Defecto` is the process's own, which is always ".".
char CaracterSeparador(TSeparator separator);

// The edit's text, caret and selection (positions in characters; the selection may be empty).
struct EstadoMascara {
    std::string texto;
    int cursor = 0;
    int inicioSel = 0;
    int largoSel = 0;
};

struct Pulsacion {
    bool aceptada = false;
    // A separator typed into an empty or sign-only text: a "0" goes in front of it first.
    bool ceroDelante = false;
    EstadoMascara resultado; // the text and caret once the edit has taken the character
};

constexpr char kRetroceso = '\b';
constexpr char kIntro = '\r';

// One typed character (a digit, a sign, a separator, Backspace or Enter) through the keystroke filter.
Pulsacion PulsarCaracter(const ReglasMascara& reglas, const EstadoMascara& estado, char c);
// Delete: whether removing the selection, or the character after the caret, keeps the integer digits
// within bounds when it takes the separator away.
bool SuprimirPermitido(const ReglasMascara& reglas, const EstadoMascara& estado);
// Pasted or dropped text: accepted only when every character of it could be typed into an empty edit.
bool PegadoPermitido(const ReglasMascara& reglas, std::string_view texto);
// The shape every text the filter reaches has: optional allowed sign, digits, at most one separator,
// digits, each side within bounds.
bool TextoEnMascara(const ReglasMascara& reglas, std::string_view texto);

} // namespace talvora
