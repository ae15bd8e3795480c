#include "engine/render/OverhangMesher.h"

#include <algorithm>
#include <tuple>
#include <vector>

namespace talvora::render {

namespace {

// Cell edges, kept within the centres of the outermost columns where the
// ground's mesh ends, so overhangs end flush with the stock's outer walls.
double edgeX(const HeightField& f, int i)
{
    return std::clamp(f.x0 + i * f.cell, f.x0 + 0.5 * f.cell, f.x0 + (f.nx - 0.5) * f.cell);
}
double edgeY(const HeightField& f, int i)
{
    return std::clamp(f.y0 + i * f.cell, f.y0 + 0.5 * f.cell, f.y0 + (f.ny - 0.5) * f.cell);
}

void addQuad(Mesh& mesh, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec3& normal)
{
    std::uint32_t i = mesh.add(a, normal);
    mesh.add(b, normal);
    mesh.add(c, normal);
    mesh.add(d, normal);
    mesh.quad(i, i + 1, i + 2, i + 3);
}

// A top (up = 1) or bottom (up = -1) face of one cell.
struct CellFace {
    int up;
    float z;
    int iy, ix;
    auto key() const { return std::tie(up, z, iy, ix); }
};

// A side of one cell over [low, high]: in the plane x = edge (across = 0) or
// y = edge (across = 1), facing the lower (-1) or higher (+1) neighbour;
// `along` is the cell's row or column along that plane. Ledges reach
// `columns` columns beyond the edge.
struct CellWall {
    int across, facing, edge;
    float low, high;
    int columns;
    int along;
    auto key() const { return std::tie(across, facing, edge, low, high, columns, along); }
};

// Runs of cell sides in one plane over the same heights, as [first, end) of
// `along`, in the order of their key.
template <typename Emit>
void mergeRuns(std::vector<CellWall>& sides, Emit emit)
{
    std::sort(sides.begin(), sides.end(), [](const CellWall& a, const CellWall& b) { return a.key() < b.key(); });
    for (std::size_t first = 0; first < sides.size();) {
        const CellWall& w = sides[first];
        std::size_t last = first + 1;
        while (last < sides.size() &&
               std::tie(sides[last].across, sides[last].facing, sides[last].edge, sides[last].low, sides[last].high,
                        sides[last].columns) == std::tie(w.across, w.facing, w.edge, w.low, w.high, w.columns) &&
               sides[last].along == sides[last - 1].along + 1)
            ++last;
        emit(w, w.along, sides[last - 1].along + 1);
        first = last;
    }
}

struct Rect {
    int ix0, ix1, iy0, iy1; // inclusive
};

// Rectangles covering the cells of one plane, given row by row with columns
// ascending: runs along x, stacked along y where they match exactly.
template <typename Emit>
void mergeCells(const std::vector<CellFace>& faces, std::size_t first, std::size_t last, Emit emit)
{
    std::vector<Rect> open, next;
    std::size_t k = first;
    while (k < last) {
        const int row = faces[k].iy;
        next.clear();
        std::size_t o = 0;
        while (k < last && faces[k].iy == row) {
            Rect run{faces[k].ix, faces[k].ix, row, row};
            while (k + 1 < last && faces[k + 1].iy == row && faces[k + 1].ix == faces[k].ix + 1) ++k;
            run.ix1 = faces[k].ix;
            ++k;
            while (o < open.size() && open[o].ix0 < run.ix0) emit(open[o++]);
            if (o < open.size() && open[o].iy1 == row - 1 && open[o].ix0 == run.ix0 && open[o].ix1 == run.ix1) {
                run.iy0 = open[o].iy0;
                ++o;
            }
            next.push_back(run);
        }
        while (o < open.size()) emit(open[o++]);
        std::swap(open, next);
    }
    for (const Rect& r : open) emit(r);
}

// [low, high] minus the (ordered, disjoint) overhangs of a neighbour.
template <typename Emit>
void uncovered(float low, float high, std::span<const Overhang> cover, Emit emit)
{
    for (const Overhang& c : cover) {
        if (c.top <= low) continue;
        if (c.bottom >= high) break;
        if (c.bottom > low) emit(low, c.bottom);
        low = std::max(low, c.top);
        if (low >= high) return;
    }
    if (high > low) emit(low, high);
}

} // namespace

std::span<const Overhang> overhangsAt(const HeightField& field, int ix, int iy)
{
    if (ix < 0 || iy < 0 || ix >= field.nx || iy >= field.ny) return {};
    const std::size_t tile = field.tileOf(ix, iy);
    if (tile >= field.overhangs.size()) return {};
    const auto& list = field.overhangs[tile];
    if (list.empty()) return {};
    auto before = [](const Overhang& o, std::pair<int, int> at) { return std::pair(o.iy, o.ix) < at; };
    auto first = std::lower_bound(list.begin(), list.end(), std::pair(iy, ix), before);
    auto last = first;
    while (last != list.end() && last->ix == ix && last->iy == iy) ++last;
    return {first, last};
}

OverhangMesh meshOverhangs(const HeightField& field, int tx, int ty, int level)
{
    OverhangMesh out;
    Mesh& mesh = out.mesh;
    if (tx < 0 || ty < 0 || tx >= field.tilesX() || ty >= field.tilesY()) return out;
    const std::size_t tile = std::size_t(ty) * std::size_t(field.tilesX()) + std::size_t(tx);
    if (tile >= field.overhangs.size() || field.overhangs[tile].empty()) return out;

    // Blocks of step x step columns, aligned with the tiles, each standing for
    // the column nearest its middle; at level 0 every column is a block.
    const int step = 1 << std::clamp(level, 0, kCoarsestOverhangLevel);
    const int blocksX = (field.nx + step - 1) / step, blocksY = (field.ny + step - 1) / step;
    auto sampleX = [&](int bx) { return std::min(bx * step + step / 2, field.nx - 1); };
    auto sampleY = [&](int by) { return std::min(by * step + step / 2, field.ny - 1); };
    auto blockOverhangs = [&](int bx, int by) -> std::span<const Overhang> {
        if (bx < 0 || by < 0 || bx >= blocksX || by >= blocksY) return {};
        return overhangsAt(field, sampleX(bx), sampleY(by));
    };

    std::vector<CellFace> faces;
    std::vector<CellWall> walls;
    // Where the neighbour's ground reaches up beside an overhang, the ground's
    // mesh climbs from this column's centre to the next vertex beyond and
    // leaves a groove along the cell edge, as wide as the ground's level of
    // detail makes it. A ledge at the height of the ground closes it: from the
    // edge over the columns that are at least that high, as far as the
    // coarsest level's quads reach, where it lies in the ground's own top.
    // Where the stock's outer walls cut it, it is capped like the overhangs.
    std::vector<CellWall> ledges;
    const int bx0 = tx * HeightField::kTileCells / step, by0 = ty * HeightField::kTileCells / step;
    const int bx1 = std::min(blocksX, (tx + 1) * HeightField::kTileCells / step);
    const int by1 = std::min(blocksY, (ty + 1) * HeightField::kTileCells / step);
    for (int by = by0; by < by1; ++by)
        for (int bx = bx0; bx < bx1; ++bx)
            for (const Overhang& o : blockOverhangs(bx, by)) {
                if (!(o.top > o.bottom)) continue;
                faces.push_back({1, o.top, by, bx});
                faces.push_back({-1, o.bottom, by, bx});
                const struct {
                    int dx, dy;
                } sides[4] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
                for (auto [dx, dy] : sides) {
                    const int across = dx != 0 ? 0 : 1;
                    const int facing = dx + dy;
                    const int edge = across == 0 ? bx + (dx > 0) : by + (dy > 0);
                    const int along = across == 0 ? by : bx;
                    uncovered(o.bottom, o.top, blockOverhangs(bx + dx, by + dy), [&](float low, float high) {
                        walls.push_back({across, facing, edge, low, high, 0, along});
                    });
                    // The k-th column beyond the block's edge, in its middle row or column.
                    auto beyond = [&](int k, int& x, int& y) {
                        x = across == 0 ? (dx > 0 ? edge * step + k - 1 : edge * step - k) : sampleX(bx);
                        y = across == 1 ? (dy > 0 ? edge * step + k - 1 : edge * step - k) : sampleY(by);
                        return x >= 0 && y >= 0 && x < field.nx && y < field.ny;
                    };
                    // Columns of the undercut that this level leaves out, since their
                    // blocks stand for columns without overhangs, are covered too.
                    int x, y, columns = 0;
                    while (columns < HeightField::kTileCells && beyond(columns + 1, x, y) &&
                           !overhangsAt(field, x, y).empty() && blockOverhangs(x / step, y / step).empty())
                        ++columns;
                    float z = o.top;
                    if (columns < HeightField::kTileCells && beyond(columns + 1, x, y) && field.at(x, y) > o.bottom) {
                        z = std::min(field.at(x, y), o.top);
                        ++columns;
                        while (columns < HeightField::kTileCells && beyond(columns + 1, x, y) && field.at(x, y) >= z)
                            ++columns;
                    }
                    if (columns > 0) ledges.push_back({across, facing, edge, o.bottom, z, columns, along});
                }
            }

    std::sort(faces.begin(), faces.end(), [](const CellFace& a, const CellFace& b) { return a.key() < b.key(); });
    for (std::size_t first = 0; first < faces.size();) {
        std::size_t last = first + 1;
        while (last < faces.size() && faces[last].up == faces[first].up && faces[last].z == faces[first].z) ++last;
        const double z = faces[first].z;
        const Vec3 normal{0, 0, double(faces[first].up)};
        mergeCells(faces, first, last, [&](const Rect& r) {
            const double x0 = edgeX(field, r.ix0 * step), x1 = edgeX(field, (r.ix1 + 1) * step);
            const double y0 = edgeY(field, r.iy0 * step), y1 = edgeY(field, (r.iy1 + 1) * step);
            addQuad(mesh, {x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y1, z}, normal);
        });
        first = last;
    }

    mergeRuns(walls, [&](const CellWall& w, int a0, int a1) {
        if (w.across == 0) {
            const double x = edgeX(field, w.edge * step), y0 = edgeY(field, a0 * step), y1 = edgeY(field, a1 * step);
            addQuad(mesh, {x, y0, w.low}, {x, y1, w.low}, {x, y1, w.high}, {x, y0, w.high}, {double(w.facing), 0, 0});
        } else {
            const double y = edgeY(field, w.edge * step), x0 = edgeX(field, a0 * step), x1 = edgeX(field, a1 * step);
            addQuad(mesh, {x0, y, w.low}, {x1, y, w.low}, {x1, y, w.high}, {x0, y, w.high}, {0, double(w.facing), 0});
        }
    });

    // Ledges are capped where they meet the stock's outer walls, which are
    // cut off between column centres like the ground.
    out.ledgeIndices = mesh.indices.size();
    mergeRuns(ledges, [&](const CellWall& w, int a0, int a1) {
        const double z = w.high, reach = (w.columns - 0.5) * field.cell;
        if (w.across == 0) {
            const double x = edgeX(field, w.edge * step), xn = x + w.facing * reach;
            const double y0 = edgeY(field, a0 * step), y1 = edgeY(field, a1 * step);
            addQuad(mesh, {x, y0, z}, {xn, y0, z}, {xn, y1, z}, {x, y1, z}, {0, 0, 1});
            if (a0 == 0) addQuad(mesh, {x, y0, w.low}, {xn, y0, w.low}, {xn, y0, z}, {x, y0, z}, {0, -1, 0});
            if (a1 == blocksY) addQuad(mesh, {x, y1, w.low}, {xn, y1, w.low}, {xn, y1, z}, {x, y1, z}, {0, 1, 0});
        } else {
            const double y = edgeY(field, w.edge * step), yn = y + w.facing * reach;
            const double x0 = edgeX(field, a0 * step), x1 = edgeX(field, a1 * step);
            addQuad(mesh, {x0, y, z}, {x1, y, z}, {x1, yn, z}, {x0, yn, z}, {0, 0, 1});
            if (a0 == 0) addQuad(mesh, {x0, y, w.low}, {x0, yn, w.low}, {x0, yn, z}, {x0, y, z}, {-1, 0, 0});
            if (a1 == blocksX) addQuad(mesh, {x1, y, w.low}, {x1, yn, w.low}, {x1, yn, z}, {x1, y, z}, {1, 0, 0});
        }
    });
    return out;
}

Bounds overhangBounds(const HeightField& field, int tx, int ty)
{
    Bounds b;
    if (tx < 0 || ty < 0 || tx >= field.tilesX() || ty >= field.tilesY()) return b;
    const std::size_t tile = std::size_t(ty) * std::size_t(field.tilesX()) + std::size_t(tx);
    if (tile >= field.overhangs.size()) return b;
    for (const Overhang& o : field.overhangs[tile]) {
        b.add({edgeX(field, o.ix), edgeY(field, o.iy), o.bottom});
        b.add({edgeX(field, o.ix + 1), edgeY(field, o.iy + 1), o.top});
    }
    return b;
}

} // namespace talvora::render
