/*
 * Keeps two stacks of saved engine states and throws on any operation once both hold states at the
 * same time.
 */
#include "HistorialZoom.h"

#include "common/Errors.h"
#include "common/NumerosMensaje.h"

namespace talvora {

void HistorialZoom::comprobar() const
{
    if (!acercados_.empty() && !alejados_.empty()) throw NumberedError(msg::HistorialZoomDoble);
}

void HistorialZoom::AntesDeAcercar(const EstadoZoom& actual)
{
    comprobar();
    // After steps out, a zoom in is not recorded, so alejados_ keeps the oldest state for Inicial.
    if (alejados_.empty()) acercados_.push_back(actual);
}

std::optional<EstadoZoom> HistorialZoom::Alejar(const EstadoZoom& actual)
{
    comprobar();
    if (acercados_.empty()) {
        // With no zoom in to undo, the state is saved and the caller lets the engine step out by
        // itself.
        alejados_.push_back(actual);
        return std::nullopt;
    }
    EstadoZoom anterior = acercados_.back();
    acercados_.pop_back();
    return anterior;
}

std::optional<EstadoZoom> HistorialZoom::Inicial()
{
    std::optional<EstadoZoom> inicial;
    // front() is the state from before the first zoom; both stacks are emptied whatever is
    // returned.
    if (!acercados_.empty())
        inicial = acercados_.front();
    else if (!alejados_.empty())
        inicial = alejados_.front();
    acercados_.clear();
    alejados_.clear();
    return inicial;
}

} // namespace talvora
