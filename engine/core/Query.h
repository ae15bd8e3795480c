#pragma once
// Read-only views of an engine's state for tests and the command line.
#include "Engine.h"

#include <vector>

namespace talvora::engine {

// The lathe profile: outer boundaries and holes in (Z, radius), mm. Empty for a mill job.
std::vector<Polygon2> latheProfile(Engine& engine);

// The mill height field: column tops, NaN where a column holds no material.
struct HeightGrid {
    double x0 = 0, y0 = 0, cell = 0;
    int nx = 0, ny = 0;
    std::vector<float> top; // row-major, top[j * nx + i] at the centre x0 + (i + 0.5) cell, y0 + (j + 0.5) cell
};
HeightGrid heightGrid(Engine& engine);

std::vector<Collision> collisionList(Engine& engine);

} // namespace talvora::engine
