/*
 * Joins the numbered texts FiltroPrimero to FiltroUltimo into the project dialogs' filter.
 */
#include "FiltroFicheros.h"

#include "TextosMain.h"

namespace talvora {

std::string FiltroProyectos() { return FiltroNumerado(txt::FiltroPrimero, txt::FiltroUltimo); }

} // namespace talvora
