#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace talvora::editor {

// The analysers take a line in a 256-byte buffer: 255 characters and the closing NUL.
constexpr std::size_t kLargoMaximoLinea = 255;
// The calculator numbers the lines it makes itself from 1,000,000 on: a program's own lines stay below.
constexpr std::size_t kLineasMaximas = 999999;

// A line longer than the analysers take: its line in the edit area (from 1) and its length in bytes.
struct LineaLarga {
    int linea;
    std::size_t largo;
};

// The lines of `lineas` longer than kLargoMaximoLinea, in order.
std::vector<LineaLarga> LineasDemasiadoLargas(const std::vector<std::string>& lineas);

} // namespace talvora::editor
