/*
 * Brings a view's scene up to the engine's scene, copying only what differs. The lathe stock is
 * copied whole, the mill grid only in tiles whose counters differ, and the tool and fixtures when
 * they are unequal. The view's own holder setting survives because the tool is compared as a copy
 * that already carries it.
 */
#include "SceneCopy.h"

#include <algorithm>

namespace talvora::engine {

namespace {

bool sameGrid(const render::HeightField& a, const render::HeightField& b)
{
    return a.nx == b.nx && a.ny == b.ny && a.x0 == b.x0 && a.y0 == b.y0 && a.cell == b.cell && a.floor == b.floor &&
           a.tileRevision.size() == b.tileRevision.size();
}

bool copyMill(const render::HeightField& from, render::HeightField& to)
{
    // With a different size, origin, cell or floor, tiles cannot be matched one to one, so the
    // whole field is taken.
    if (!sameGrid(from, to)) {
        to = from;
        return true;
    }
    bool changed = false;
    const int tile = render::HeightField::kTileCells;
    for (std::size_t t = 0; t < from.tileRevision.size(); ++t) {
        if (to.tileRevision[t] == from.tileRevision[t]) continue;
        // With 3 tiles across, t 4 is tx 1, ty 1, covering columns 64 to 127, clipped to nx.
        const int tx = int(t) % from.tilesX(), ty = int(t) / from.tilesX();
        const int x0 = tx * tile, x1 = std::min(from.nx, x0 + tile);
        for (int iy = ty * tile; iy < std::min(from.ny, (ty + 1) * tile); ++iy) {
            const std::size_t row = std::size_t(iy) * std::size_t(from.nx);
            std::copy(from.top.begin() + std::ptrdiff_t(row + x0), from.top.begin() + std::ptrdiff_t(row + x1),
                      to.top.begin() + std::ptrdiff_t(row + x0));
        }
        to.overhangs[t] = from.overhangs[t];
        to.tileRevision[t] = from.tileRevision[t];
        changed = true;
    }
    return changed;
}

} // namespace

bool copySceneChanges(const render::Scene& from, render::Scene& to)
{
    bool changed = to.machine != from.machine;
    to.machine = from.machine;
    // A new job may count its profile's revisions from where the last one did.
    if (to.lathe.revision != from.lathe.revision || to.lathe.polygons != from.lathe.polygons ||
        to.lathe.threads != from.lathe.threads) {
        to.lathe = from.lathe;
        changed = true;
    }
    // copyMill is called before the || so it still runs when changed is already true.
    changed = copyMill(from.mill, to.mill) || changed;
    render::Tool tool = from.tool;
    tool.showHolder = to.tool.showHolder;
    if (!(to.tool == tool)) {
        to.tool = tool;
        changed = true;
    }
    if (!(to.fixtures == from.fixtures)) {
        to.fixtures = from.fixtures;
        changed = true;
    }
    return changed;
}

} // namespace talvora::engine
