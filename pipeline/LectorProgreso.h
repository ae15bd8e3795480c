#pragma once

#include "ObservadorSesion.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace talvora {

// Follows a work file while the calculator writes it: each call reads what was added since the last
// one and counts its blocks (a block's field line starts with its label "N" and names its program
// line with "l"). The calculator writes through a buffer, so the figures trail it a little.
class LectorProgreso {
public:
    LectorProgreso(std::filesystem::path trabajo, int primeraLinea);
    // Reads what the calculator added; true when the figures changed.
    bool Leer();
    const ProgresoCalculo& progreso() const { return progreso_; }

private:
    void tomarLinea(std::string_view linea);

    std::filesystem::path trabajo_;
    int primeraLinea_;
    std::uintmax_t leido_ = 0;
    std::string resto_;
    ProgresoCalculo progreso_;
};

} // namespace talvora
