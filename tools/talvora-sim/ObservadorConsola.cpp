/*
 * Reports session events on the console: calculation progress redrawn in place on standard error,
 * only when that is a terminal; notices and engine load or play failures on standard error;
 * programming errors on standard output. Every report except progress first ends a progress line
 * left on screen, so it starts on a line of its own.
 */
#include "ObservadorConsola.h"

#include "TextosSim.h"

#include "common/NumberFormat.h"
#include "common/NumerosMensaje.h"
#include "common/Texts.h"
#include "engine/PdrApi.h"

#include <iostream>
#include <unistd.h>

namespace talvora::sim {

// Whether standard error is a terminal is decided once; when it is not, no progress is written at
// all.
ObservadorConsola::ObservadorConsola() : terminal_(::isatty(STDERR_FILENO) == 1) {}

// A progress line still open when the observer goes is ended here.
ObservadorConsola::~ObservadorConsola() { terminarProgreso(); }

void ObservadorConsola::terminarProgreso()
{
    if (!progresoEnPantalla_) return;
    std::cerr << "\n";
    progresoEnPantalla_ = false;
}

void ObservadorConsola::Calculando(const ProgresoCalculo& progreso)
{
    if (!terminal_) return;
    // "\r" returns to the start of the line and ESC[K erases what is left of it, so a shorter text
    // leaves no trace of a longer earlier one.
    std::cerr << "\r"
              << Mensaje(texto::Calculando, {std::to_string(progreso.bloques), std::to_string(progreso.linea),
                                             formatFixed(progreso.segundos, 1)})
              << "\x1b[K" << std::flush;
    progresoEnPantalla_ = true;
}

void ObservadorConsola::Paso(PasoApertura) { terminarProgreso(); }

void ObservadorConsola::LimiteAlcanzado(int segundos, const ProgresoCalculo& progreso)
{
    terminarProgreso();
    const std::string limit = std::to_string(segundos);
    // With a known program line (above 0) the message names it, else only the limit; both end with
    // the hint about --timeout.
    std::cerr << (progreso.linea > 0 ? Mensaje(msg::LimiteCalculo, {limit, std::to_string(progreso.linea)})
                                     : Mensaje(msg::LimiteLlamada, {limit}))
              << " " << Mensaje(texto::OpcionLimite) << "\n";
}

void ObservadorConsola::EventoMotor(int evento, const std::string& texto)
{
    // Collisions are listed with the summary; load and play failures are the engine's own words.
    if (evento != pdr::event::LoadFailed && evento != pdr::event::PlayFailed) return;
    terminarProgreso();
    std::cerr << "talvora-sim: " << texto << "\n";
}

void ObservadorConsola::Aviso(const std::string& texto)
{
    terminarProgreso();
    std::cerr << texto << "\n";
}

// Shares the error window's layout: the caption, then each line indented by two spaces, flushed at
// once.
void ObservadorConsola::ErroresPrograma(const std::string& titulo, const std::vector<std::string>& lineas)
{
    terminarProgreso();
    std::cout << titulo << "\n";
    for (const std::string& line : lineas) std::cout << "  " << line << "\n";
    std::cout.flush();
}

} // namespace talvora::sim
