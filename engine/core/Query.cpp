/*
 * Read-only queries on an engine's machining. Each function flushes the queued work first, so the
 * answer covers every move so far. It returns an empty result when there is no machining, or, for
 * the profile and the grid, when the job is of the other machine kind.
 */
#include "Query.h"

#include <limits>

namespace talvora::engine {

std::vector<Polygon2> latheProfile(Engine& engine)
{
    Machining* machining = engine.machining();
    if (!machining || !machining->isLathe()) return {};
    machining->flush();
    return machining->latheStock().profile();
}

HeightGrid heightGrid(Engine& engine)
{
    HeightGrid grid;
    Machining* machining = engine.machining();
    if (!machining || machining->isLathe()) return grid;
    machining->flush();
    const HeightField& field = machining->heightField();
    grid.x0 = field.originX();
    grid.y0 = field.originY();
    grid.cell = field.cell();
    grid.nx = field.columnsX();
    grid.ny = field.columnsY();
    grid.top.resize(static_cast<size_t>(grid.nx) * grid.ny);
    for (int j = 0; j < grid.ny; ++j)
        for (int i = 0; i < grid.nx; ++i)
            grid.top[static_cast<size_t>(j) * grid.nx + i] =
                field.hasMaterial(i, j) ? field.top(i, j) : std::numeric_limits<float>::quiet_NaN();
    return grid;
}

std::vector<Collision> collisionList(Engine& engine)
{
    Machining* machining = engine.machining();
    if (!machining) return {};
    machining->flush();
    return machining->collisions();
}

} // namespace talvora::engine
