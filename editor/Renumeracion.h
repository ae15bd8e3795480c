#pragma once

#include "common/Errors.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace talvora::editor {

// Block number as written by renumbering: "N" and the last four digits, zero-padded (N0010, 10010 -> N0010).
std::string NumeroBloque(std::int64_t numero);

// Called after every line of both passes with the progress in tenths (0, 10 ... 100); false cancels.
using ProgresoRenumeracion = std::function<bool(int porcentaje)>;

struct ResultadoRenumeracion {
    enum class Estado { Hecho, Cancelado, ReferenciaInexistente };
    Estado estado = Estado::Hecho;
    // The renumbered text; empty unless done (the caller keeps its text otherwise).
    std::vector<std::string> lineas;
    // For a missing reference: the block number as written in the reference and its 1-based line.
    std::string referencia;
    int linea = 0;

    // The message for a missing reference (number and line).
    NumberedError aviso() const;
};

// Gives every non-blank line the block number inicio + paso * its position, after translating the jump
// references (G25N...G29N, Na.b.r) and the profile references of G66/G68/G69 (P13=K, P14=K) to the new
// numbers. Blank lines are dropped. Works in memory: the caller's text is never touched.
// Throws std::invalid_argument for a negative start or a step that is not positive.
ResultadoRenumeracion Renumerar(const std::vector<std::string>& lineas, int inicio, int paso,
                                const ProgresoRenumeracion& progreso = {});

} // namespace talvora::editor
