/*
 * Turns machining state into a render scene. fill flushes queued cuts, fills the lathe or the mill
 * stock, then the tool, skipping what is unchanged. The lathe is checked by its stock revision.
 * The mill is checked by saved copies of the column tops and bottoms last read and the tile
 * counters last left. The tool is rebuilt only when its number changes.
 */
#include "SceneFiller.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace talvora::engine {

namespace {
render::ProfilePolygon toProfile(const Polygon2& polygon)
{
    render::ProfilePolygon profile;
    profile.reserve(polygon.size());
    // The polygon's x becomes z along the spindle and its y the radius.
    for (auto p : polygon) profile.push_back({p.x, p.y});
    return profile;
}
} // namespace

void SceneFiller::fill(Machining& machining, Vec3 toolPosition, render::Scene& scene)
{
    // Queued cuts first, so the view shows every move played so far.
    machining.flush();
    if (machining.isLathe())
        fillLathe(machining, scene);
    else
        fillMill(machining, scene);
    fillTool(machining, toolPosition, scene);
}

void SceneFiller::fillLathe(Machining& machining, render::Scene& scene)
{
    scene.machine = render::MachineKind::Lathe;
    auto& stock = machining.latheStock();
    // A fresh scene has revision 0, so it is filled even when this filler already saw the stock's
    // revision.
    if (stock.revision() == latheRevision_ && scene.lathe.revision != 0) return;
    latheRevision_ = stock.revision();
    scene.lathe.polygons.clear();
    for (const auto& polygon : stock.profile()) scene.lathe.polygons.push_back(toProfile(polygon));
    scene.lathe.threads.clear();
    for (const auto& t : machining.threads())
        scene.lathe.threads.push_back({std::min(t.zStart, t.zEnd), std::max(t.zStart, t.zEnd),
                                       t.pitch > 0 ? t.pitch : 1, 2 * t.outerRadius, 2 * t.coreRadius, false});
    ++scene.lathe.revision;
    scene.fixtures = {};
    for (const auto& jaw : stock.chuckCylinders())
        scene.fixtures.cylinders.push_back({{0, 0, jaw.zStart}, {0, 0, 1}, jaw.radius, jaw.length});
}

void SceneFiller::fillMill(const Machining& machining, render::Scene& scene)
{
    scene.machine = render::MachineKind::Mill;
    const HeightField& field = machining.heightField();
    auto& grid = scene.mill;
    const int nx = field.columnsX(), ny = field.columnsY();
    // Only a change of size or origin resets the grid to empty columns with fresh tile counters
    // and rebuilds the fixtures. The floor is the lowest column bottom, or 0 when there is none.
    if (grid.nx != nx || grid.ny != ny || grid.x0 != field.originX() || grid.y0 != field.originY()) {
        float floor = 0;
        if (!field.bottoms().empty()) floor = *std::min_element(field.bottoms().begin(), field.bottoms().end());
        grid.reset(field.originX(), field.originY(), field.cell(), nx, ny, floor, render::HeightField::empty());
        scene.fixtures = {};
        for (const auto& jaw : field.fixtures())
            scene.fixtures.boxes.push_back({{jaw.min.x, jaw.min.y, jaw.min.z}, {jaw.max.x, jaw.max.y, jaw.max.z}});
    }
    // Compare tile by tile: a tile is re-meshed only when one of its columns changed. What the last
    // fill read only stands for this scene when the scene is still as that fill left it.
    const bool known = grid.tileRevision == filledRevisions_ && readTops_.size() == field.tops().size();
    if (!known) {
        readTops_.assign(field.tops().size(), 0);
        readBottoms_.assign(field.bottoms().size(), 0);
    }
    const int tile = render::HeightField::kTileCells;
    std::vector<render::Overhang> overhangs;
    for (int ty = 0; ty < grid.tilesY(); ++ty) {
        for (int tx = 0; tx < grid.tilesX(); ++tx) {
            const int i0 = tx * tile, i1 = std::min(nx, i0 + tile), j0 = ty * tile, j1 = std::min(ny, j0 + tile);
            // Layered columns can change below an unchanged main interval, so they are always looked at.
            if (known && grid.overhangs[grid.tileOf(i0, j0)].empty() && sameAsRead(field, i0, i1, j0, j1)) continue;
            bool changed = false;
            overhangs.clear();
            for (int j = j0; j < j1; ++j) {
                for (int i = i0; i < i1; ++i) {
                    float value = field.hasMaterial(i, j) ? field.top(i, j) : render::HeightField::empty();
                    if (field.layered(i, j)) {
                        // The lowest interval stands on the floor; the ones above it overhang a cavity.
                        const auto& below = field.below(i, j);
                        // The other listed intervals, then the main one from bottom to top, go
                        // into the tile's overhangs.
                        value = below.front().top;
                        for (std::size_t k = 1; k < below.size(); ++k)
                            overhangs.push_back({i, j, below[k].bottom, below[k].top});
                        overhangs.push_back({i, j, field.bottom(i, j), field.top(i, j)});
                    }
                    float& shown = grid.at(i, j);
                    // NaN never equals itself, so two empty columns must be matched with isnan or
                    // they would count as changed on every fill.
                    bool same = (std::isnan(value) && std::isnan(shown)) || value == shown;
                    if (!same) {
                        shown = value;
                        changed = true;
                    }
                }
            }
            auto& shown = grid.overhangs[grid.tileOf(tx * tile, ty * tile)];
            if (shown != overhangs) {
                shown.swap(overhangs);
                changed = true;
            }
            // Marking the tile's first column bumps exactly this tile's counter.
            if (changed) grid.markChanged(tx * tile, ty * tile, tx * tile, ty * tile);
            // Rows are saved even when unchanged, so the next fill can pass the tile over.
            keepRead(field, i0, i1, j0, j1);
        }
    }
    filledRevisions_ = grid.tileRevision;
}

bool SceneFiller::sameAsRead(const HeightField& field, int i0, int i1, int j0, int j1) const
{
    // Byte comparison makes a NaN match the same NaN. A layered column anywhere in the row counts
    // as a change.
    const std::size_t width = std::size_t(i1 - i0) * sizeof(float);
    for (int j = j0; j < j1; ++j) {
        const std::size_t first = std::size_t(j) * std::size_t(field.columnsX()) + std::size_t(i0);
        if (std::memcmp(field.tops().data() + first, readTops_.data() + first, width) != 0 ||
            std::memcmp(field.bottoms().data() + first, readBottoms_.data() + first, width) != 0 ||
            field.layeredInRow(j, i0, i1))
            return false;
    }
    return true;
}

void SceneFiller::keepRead(const HeightField& field, int i0, int i1, int j0, int j1)
{
    for (int j = j0; j < j1; ++j) {
        const std::size_t first = std::size_t(j) * std::size_t(field.columnsX()) + std::size_t(i0);
        std::copy_n(field.tops().begin() + std::ptrdiff_t(first), i1 - i0, readTops_.begin() + std::ptrdiff_t(first));
        std::copy_n(field.bottoms().begin() + std::ptrdiff_t(first), i1 - i0,
                    readBottoms_.begin() + std::ptrdiff_t(first));
    }
}

void SceneFiller::setToolColours(std::vector<ToolColour> colours)
{
    colours_ = std::move(colours);
    // Resetting tool_ makes the next fill rebuild the tool and look up its colour again.
    tool_ = -2;
}

void SceneFiller::fillTool(const Machining& machining, Vec3 at, render::Scene& scene)
{
    auto& tool = scene.tool;
    tool.position = {at.x, at.y, at.z};
    if (machining.tool() == tool_) return;
    tool_ = machining.tool();
    tool.kind = render::ToolKind::None;
    tool.lathe = {};
    tool.mill = {};
    tool.color = render::Tool{}.color;
    const std::string name = machining.toolName();
    for (const auto& c : colours_)
        if (sameToolName(c.name, name)) {
            if (auto drawn = drawnToolColour(c.colour)) tool.color = *drawn;
            break;
        }
    if (const InsertShape* insert = machining.insert()) {
        tool.kind = render::ToolKind::LatheInsert;
        tool.lathe.insert = toProfile(insert->cutting);
        tool.lathe.holder = toProfile(insert->holder);
    } else if (const MillCutter* cutter = machining.cutter()) {
        tool.kind = render::ToolKind::MillCutter;
        const double reach = cutter->reach();
        // Samples the lower surface at 25 radii from 0 to reach, e.g. reach 6 in steps of 0.25.
        // The last point rises to the cutting length unless the samples already reach higher.
        for (int k = 0; k <= 24; ++k) {
            double rho = reach * k / 24;
            tool.mill.profile.push_back({cutter->lowerSurface(rho), rho});
        }
        tool.mill.profile.push_back({std::max(cutter->cuttingLength, tool.mill.profile.back().z), reach});
        tool.mill.shankDiameter = cutter->shankDiameter;
        tool.mill.shankLength = cutter->shankLength;
        tool.mill.holderDiameter = cutter->holderDiameter;
        tool.mill.holderLength = cutter->holderLength;
    }
}

} // namespace talvora::engine
