#pragma once

namespace talvora {

// Opens the help page of `contexto` (PaginasAyuda.h) in the desktop's browser, in the user's language;
// tells the user and returns false when the page is missing or no browser takes it.
bool MostrarAyuda(int contexto);

} // namespace talvora
