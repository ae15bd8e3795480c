/*
 * Keeps the registered editor launcher in a function-local static; RegistrarEditor replaces it and
 * EditorRegistrado reads it.
 */
#include "LanzadorEditor.h"

namespace talvora {

namespace {

MostrarEditor& registrado()
{
    static MostrarEditor editor;
    return editor;
}

} // namespace

void RegistrarEditor(MostrarEditor mostrar) { registrado() = std::move(mostrar); }

const MostrarEditor& EditorRegistrado() { return registrado(); }

} // namespace talvora
