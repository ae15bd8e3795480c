/*
 * Tests the input mask for numeric fields. ReglasMascara limits the integer digits, the decimal
 * digits, which sign is allowed and the separator character. PulsarCaracter applies one keystroke
 * to an edit state of text, caret and selection, and returns whether the key was accepted and, if
 * so, the new state. The keystroke test adopts that state only when the key is accepted, as an
 * edit box would, and checks after every key that TextoEnMascara still holds. Delete and paste
 * have separate predicates that answer only whether the edit is allowed.
 */
#include "common/ReglasMascara.h"

#include <gtest/gtest.h>

#include <string>

using namespace talvora;

namespace {

// Builds rules with the given digit limits; by default no sign is allowed and the separator is
// '.'.
ReglasMascara Reglas(int ent, int dec, TSigno signo = TSigno::nada, char separador = '.')
{
    ReglasMascara reglas;
    reglas.DigEnt = ent;
    reglas.DigDec = dec;
    reglas.Signo = signo;
    reglas.separador = separador;
    return reglas;
}

// One scenario: the rules, a starting state (text, caret, selection start and length), the keys to
// type, and the text and caret expected at the end.
struct Caso {
    const char* que;
    ReglasMascara reglas;
    std::string inicial;
    int cursor, inicioSel, largoSel;
    std::string teclas; // typed one after another at the caret
    std::string esperado;
    int cursorEsperado;
};

TEST(ReglasMascara, KeystrokeSequencesKeepTheNumberShape)
{
    const std::string bs(1, kRetroceso);
    // Worked examples: "-" with the caret at 1 and '.' gives "-0." with the caret at 3, then '5'
    // gives "-0.5" at 4. On "1234" with the caret at 1, '.' would leave three decimals against
    // DigDec 2, so it is refused. On "12.45" with the caret at 3, backspace removes the separator,
    // giving "1245" with the caret at 2.
    const Caso casos[] = {
        {"integer digits stop at DigEnt", Reglas(4, 3), "", 0, 0, 0, "12345", "1234", 4},
        {"decimal digits stop at DigDec", Reglas(4, 3), "1234", 4, 0, 0, ".5678", "1234.567", 8},
        {"nega: plus refused, minus only first", Reglas(4, 3, TSigno::nega), "", 0, 0, 0, "+-5-", "-5", 2},
        {"posi: minus refused", Reglas(4, 3, TSigno::posi), "", 0, 0, 0, "-+3", "+3", 2},
        {"ambos: either sign, once", Reglas(4, 3, TSigno::ambos), "", 0, 0, 0, "-+7", "-7", 2},
        {"nada: no sign at all", Reglas(4, 3), "", 0, 0, 0, "+-9", "9", 1},
        {"DigDec 0: no separator", Reglas(4, 0), "", 0, 0, 0, "12.3", "123", 3},
        {"separator into empty text gets a zero", Reglas(4, 3), "", 0, 0, 0, ".", "0.", 2},
        {"separator after a lone sign", Reglas(4, 3, TSigno::nega), "-", 1, 0, 0, ".5", "-0.5", 4},
        {"separator before a lone sign", Reglas(4, 3, TSigno::nega), "-", 0, 0, 0, ".", "-0.", 3},
        {"one separator only", Reglas(4, 3), "1.2", 3, 0, 0, ".3", "1.23", 4},
        {"separator replacing the selected one", Reglas(4, 3), "12.5", 1, 1, 2, ".", "1.5", 2},
        {"nothing in front of a sign", Reglas(4, 3, TSigno::ambos), "-12", 0, 0, 0, "5+.", "-12", 0},
        {"whole text selected replaces the sign", Reglas(4, 3, TSigno::ambos), "-12", 3, 0, 3, "+4", "+4", 2},
        {"sign only at the start", Reglas(4, 3, TSigno::ambos), "12", 1, 0, 0, "-", "12", 1},
        {"letters and blanks dropped", Reglas(4, 3), "1", 1, 0, 0, "a ,e", "1", 1},
        {"comma as separator", Reglas(4, 3, TSigno::nada, ','), "1", 1, 0, 0, ".,5", "1,5", 3},
        {"digit replacing a full selection", Reglas(2, 0), "99", 2, 0, 2, "5", "5", 1},
        {"integer digit with a full integer part", Reglas(2, 2), "12.5", 1, 0, 0, "3", "12.5", 1},
        {"decimal digit with a full integer part", Reglas(2, 2), "12.5", 4, 0, 0, "39", "12.53", 5},
        {"separator pushing digits past DigDec", Reglas(4, 2), "1234", 1, 0, 0, ".", "1234", 1},
        {"separator leaving digits within DigDec", Reglas(4, 2), "1234", 2, 0, 0, ".", "12.34", 3},
        {"backspace joining too many integer digits", Reglas(4, 3), "123.45", 4, 0, 0, bs, "123.45", 4},
        {"backspace joining few enough", Reglas(4, 3), "12.45", 3, 0, 0, bs, "1245", 2},
        {"backspace of a selection with the separator", Reglas(3, 3), "12.34", 5, 1, 3, bs, "14", 1},
        {"backspace of a selection joining too many", Reglas(3, 3), "12.34", 5, 2, 1, bs, "12.34", 5},
        {"backspace at the start does nothing", Reglas(4, 3), "5", 0, 0, 0, bs, "5", 0},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.que);
        EstadoMascara estado{caso.inicial, caso.cursor, caso.inicioSel, caso.largoSel};
        for (char c : caso.teclas) {
            const Pulsacion pulsacion = PulsarCaracter(caso.reglas, estado, c);
            // A refused key leaves the state as it was, so later keys act on the earlier text.
            if (pulsacion.aceptada) estado = pulsacion.resultado;
            // The shape is checked after every key, not only at the end, so no intermediate text
            // may break the mask.
            EXPECT_TRUE(TextoEnMascara(caso.reglas, estado.texto)) << estado.texto;
        }
        EXPECT_EQ(estado.texto, caso.esperado);
        EXPECT_EQ(estado.cursor, caso.cursorEsperado);
    }
}

TEST(ReglasMascara, DeletePasteAndShape)
{
    // Delete takes the character after the caret, or the selection.
    EXPECT_FALSE(SuprimirPermitido(Reglas(4, 3), {"123.45", 3, 0, 0}));
    EXPECT_TRUE(SuprimirPermitido(Reglas(5, 3), {"123.45", 3, 0, 0}));
    EXPECT_TRUE(SuprimirPermitido(Reglas(4, 3), {"123.45", 2, 0, 0}));
    // A selection of "2." turns "12.34" into "134", three integer digits against a limit of 2.
    // Taking "2.3" instead leaves "14", which fits.
    EXPECT_FALSE(SuprimirPermitido(Reglas(2, 3), {"12.34", 0, 1, 2}));
    EXPECT_TRUE(SuprimirPermitido(Reglas(2, 3), {"12.34", 0, 1, 3}));

    struct Pegado {
        ReglasMascara reglas;
        const char* texto;
        bool aceptado;
    };
    // A paste is judged whole: it must fit the mask with no blanks, no letters, and a sign only
    // where the rules allow it and only at the start.
    const Pegado pegados[] = {{Reglas(4, 3), "12.5", true},
                              {Reglas(4, 3), "1a", false},
                              {Reglas(4, 3), "-5", false},
                              {Reglas(4, 3, TSigno::nega), "-5", true},
                              {Reglas(4, 3), "12345", false},
                              {Reglas(4, 3), "1.2345", false},
                              {Reglas(4, 0), "3.0", false},
                              {Reglas(4, 3), " 12", false},
                              {Reglas(4, 3, TSigno::ambos), "5-", false}};
    for (const Pegado& pegado : pegados)
        EXPECT_EQ(PegadoPermitido(pegado.reglas, pegado.texto), pegado.aceptado) << pegado.texto;

    // Partial entries still fit the mask: an empty text, a separator with no integer digits, and a
    // lone sign.
    EXPECT_TRUE(TextoEnMascara(Reglas(4, 3), ""));
    EXPECT_TRUE(TextoEnMascara(Reglas(4, 3), ".5"));
    EXPECT_TRUE(TextoEnMascara(Reglas(4, 3, TSigno::nega), "-"));
    EXPECT_FALSE(TextoEnMascara(Reglas(4, 3), "1.2.3"));
    EXPECT_FALSE(TextoEnMascara(Reglas(4, 3, TSigno::posi), "-1"));
    EXPECT_FALSE(TextoEnMascara(Reglas(4, 3, TSigno::ambos), "1-"));
    EXPECT_EQ(CaracterSeparador(TSeparator::coma), ',');
    EXPECT_EQ(CaracterSeparador(TSeparator::Defecto), '.');
}

} // namespace
