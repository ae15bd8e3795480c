/*
 * Converts the stock page's values to and from the project's TBruto text fields and checks them
 * before a save. ValoresDe reads the four list fields as integers and copies the six dimension
 * texts; Almacenar writes them back as decimal text. ValidarBruto checks the lists first, then
 * picks the rules for a lathe, a mill box or any other mill shape, and returns the first failing
 * message number.
 */
#include "ValoresBruto.h"

#include "NumeroGestor.h"

#include "common/NumberFormat.h"
#include "common/TextHelpers.h"

namespace talvora::gestor {

namespace {
// A field that parseInteger rejects reads as -1, the same as the page's "nothing chosen".
int entero(const std::string& texto) { return parseInteger(texto).value_or(-1); }
} // namespace

ValoresBruto ValoresDe(const TBruto& b)
{
    return {entero(b.Forma), entero(b.CodForma), entero(b.Fijacion), entero(b.CodFijacion), b.Dimensiones};
}

void Almacenar(const ValoresBruto& v, TBruto& b)
{
    b.Forma = std::to_string(v.forma);
    b.CodForma = std::to_string(v.codigoForma);
    b.Fijacion = std::to_string(v.fijacion);
    b.CodFijacion = std::to_string(v.codigoFijacion);
    b.Dimensiones = v.cotas;
}

int ValidarBruto(const ValoresBruto& v, TipoMaquina clase, char separador)
{
    const auto& c = v.cotas;
    auto vacio = [&](int i) { return trim(c[i]).empty(); };
    // A value that is not a number fails the rule that compares it.
    auto numero = [&](int i) { return NumeroGestor(c[i], separador); };
    // Both sides must be numbers, so mayor(nullopt, 0.0) is false and the rule fails.
    auto mayor = [](std::optional<double> a, std::optional<double> b) { return a && b && *a > *b; };
    if (v.forma < 0) return 545;
    if (v.fijacion < 0) return 546;
    // Lathe edits: 0 Z minimum, 1 Z maximum, 2 outer diameter, 3 bore length, 4 bore diameter; the
    // sixth edit is not checked.
    if (clase == TipoMaquina::Torno) {
        for (int i = 0; i < 5; ++i)
            if (vacio(i)) return 556 + i;
        // Z minimum 10 and Z maximum 110 give a length of 100; a non-number on either side gives
        // nullopt, which fails the next rule.
        const auto longitud = numero(1) && numero(0) ? std::optional(*numero(1) - *numero(0)) : std::nullopt;
        if (!mayor(longitud, 0.0)) return 561;
        if (!mayor(numero(2), 0.0)) return 562;
        // The length is known to be a number here because the previous rule passed; with a length
        // of 100, a bore length of 120 fails.
        if (!numero(3) || *numero(3) > *longitud) return 563;
        // The outer diameter must be strictly greater, so 40 against a bore of 40 fails.
        if (!mayor(numero(2), numero(4))) return 564;
        return 0;
    }
    if (v.codigoForma == CodigoCubo) {
        for (int i = 0; i < 6; ++i)
            if (vacio(i)) return 547 + i;
        // Each maximum must exceed its minimum; for i = 0, X maximum (edit 3) is compared with X
        // minimum (edit 0), and a failure gives message 553.
        for (int i = 0; i < 3; ++i)
            if (!mayor(numero(i + 3), numero(i))) return 553 + i;
        return 0;
    }
    // Any other shape code counts as a mill cylinder; the origin edits are only checked for being
    // non-empty.
    static const int kVacias[] = {547, 548, 549, 594, 595};
    for (int i = 0; i < 5; ++i)
        if (vacio(i)) return kVacias[i];
    if (!mayor(numero(3), 0.0)) return 565;
    if (!mayor(numero(4), 0.0)) return 566;
    return 0;
}

} // namespace talvora::gestor
