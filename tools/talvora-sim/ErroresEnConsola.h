#pragma once

#include "pipeline/ErrorList.h"

namespace talvora::sim {

// The error window of the command line: the caption, then one error per line.
class ErroresEnConsola : public VentanaErrores {
public:
    void Mostrar(const std::string& titulo, const std::vector<std::string>& lineas) override;
};

} // namespace talvora::sim
