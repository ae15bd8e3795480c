#include "engine/render/HeightFieldMesher.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace talvora::render {

namespace {

// Vertex offsets along one side of a tile at a step: multiples of the step
// and always the far end.
std::vector<int> levelCoordinates(int span, int step)
{
    std::vector<int> c;
    for (int i = 0; i < span; i += step) c.push_back(i);
    c.push_back(span);
    return c;
}

double columnX(const HeightField& f, int ix) { return f.x0 + (ix + 0.5) * f.cell; }
double columnY(const HeightField& f, int iy) { return f.y0 + (iy + 0.5) * f.cell; }

// Slope of the surface from the neighbouring columns. Across a wall or the
// edge of the stock the gentler side is taken, so faces next to a sharp edge
// keep their own shading instead of leaning into the wall. Coarse levels use
// normals averaged over the patch each vertex stands for (patchNormal).
double slope(float below, float here, float above, double run)
{
    double back = std::isnan(below) ? std::nan("") : (here - below) / run;
    double ahead = std::isnan(above) ? std::nan("") : (above - here) / run;
    if (std::isnan(back)) return std::isnan(ahead) ? 0 : ahead;
    if (std::isnan(ahead)) return back;
    const double difference = std::fabs(back - ahead);
    const bool smooth =
        difference < 0.15 || (back * ahead > 0 && difference <= 0.5 * std::max(std::fabs(back), std::fabs(ahead)));
    if (smooth) return (back + ahead) / 2;
    return std::fabs(back) < std::fabs(ahead) ? back : ahead;
}

Vec3 surfaceNormal(const HeightField& f, int ix, int iy)
{
    auto sample = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= f.nx || y >= f.ny) return std::numeric_limits<float>::quiet_NaN();
        return f.at(x, y);
    };
    const float h = f.at(ix, iy);
    double dx = slope(sample(ix - 1, iy), h, sample(ix + 1, iy), f.cell);
    double dy = slope(sample(ix, iy - 1), h, sample(ix, iy + 1), f.cell);
    return normalized({-dx, -dy, 1});
}

// At coarse levels a vertex stands for a patch of columns `step` wide; its
// normal is the mean of the patch's normals, so that detail finer than the
// mesh shades as its average instead of as whatever one column happens to be.
Vec3 patchNormal(const HeightField& f, int ix, int iy, int step)
{
    if (step <= 1) return surfaceNormal(f, ix, iy);
    const int half = step / 2;
    Vec3 sum{};
    for (int dy = -half; dy <= half; ++dy)
        for (int dx = -half; dx <= half; ++dx) {
            int x = ix + dx, y = iy + dy;
            if (x < 0 || y < 0 || x >= f.nx || y >= f.ny || std::isnan(f.at(x, y))) continue;
            sum = sum + surfaceNormal(f, x, y);
        }
    return normalized(sum);
}

} // namespace

TileExtent tileExtent(const HeightField& field, int tx, int ty)
{
    TileExtent e;
    e.ix0 = tx * HeightField::kTileCells;
    e.iy0 = ty * HeightField::kTileCells;
    e.spanX = std::min(HeightField::kTileCells, field.nx - 1 - e.ix0);
    e.spanY = std::min(HeightField::kTileCells, field.ny - 1 - e.iy0);
    return e;
}

LevelErrors tileLevelErrors(const HeightField& field, int tx, int ty)
{
    LevelErrors errors{};
    TileExtent e = tileExtent(field, tx, ty);
    if (e.empty()) return errors;
    for (int level = 1; level <= kCoarsestLevel; ++level) {
        int step = levelStep(level);
        float wallShift = float(step * field.cell * 1.5);
        float worst = 0;
        for (int j = 0; j <= e.spanY && worst < wallShift; ++j) {
            int j0 = std::min(j / step * step, (e.spanY - 1) / step * step);
            int j1 = std::min(j0 + step, e.spanY);
            double v = j1 > j0 ? double(j - j0) / (j1 - j0) : 0;
            for (int i = 0; i <= e.spanX; ++i) {
                int i0 = std::min(i / step * step, (e.spanX - 1) / step * step);
                int i1 = std::min(i0 + step, e.spanX);
                double u = i1 > i0 ? double(i - i0) / (i1 - i0) : 0;
                float h = field.at(e.ix0 + i, e.iy0 + j);
                float c00 = field.at(e.ix0 + i0, e.iy0 + j0), c10 = field.at(e.ix0 + i1, e.iy0 + j0);
                float c01 = field.at(e.ix0 + i0, e.iy0 + j1), c11 = field.at(e.ix0 + i1, e.iy0 + j1);
                bool coarseEmpty = std::isnan(c00) || std::isnan(c10) || std::isnan(c01) || std::isnan(c11);
                if (std::isnan(h) || coarseEmpty) {
                    if (std::isnan(h) != coarseEmpty || !std::isnan(h)) worst = wallShift;
                    continue;
                }
                double interp = (1 - v) * ((1 - u) * c00 + u * c10) + v * ((1 - u) * c01 + u * c11);
                worst = std::max(worst, float(std::fabs(h - interp)));
                if (worst >= wallShift) break;
            }
        }
        errors[level] = std::min(worst, wallShift);
    }
    // A coarser level never claims to be better than a finer one.
    for (int level = 1; level <= kCoarsestLevel; ++level) errors[level] = std::max(errors[level], errors[level - 1]);
    return errors;
}

std::size_t tileTriangleEstimate(const TileExtent& extent, int level)
{
    if (extent.empty()) return 0;
    int step = levelStep(level);
    std::size_t qx = std::size_t((extent.spanX + step - 1) / step);
    std::size_t qy = std::size_t((extent.spanY + step - 1) / step);
    return 2 * qx * qy + 4 * (qx + qy) + 2;
}

Bounds tileBounds(const HeightField& field, int tx, int ty)
{
    Bounds b;
    TileExtent e = tileExtent(field, tx, ty);
    if (e.empty()) return b;
    float top = field.floor;
    for (int j = 0; j <= e.spanY; ++j)
        for (int i = 0; i <= e.spanX; ++i) {
            float h = field.at(e.ix0 + i, e.iy0 + j);
            if (!std::isnan(h)) top = std::max(top, h);
        }
    b.add({columnX(field, e.ix0), columnY(field, e.iy0), field.floor});
    b.add({columnX(field, e.ix0 + e.spanX), columnY(field, e.iy0 + e.spanY), top});
    return b;
}

TileMesh meshTile(const HeightField& field, int tx, int ty, int level)
{
    TileMesh out;
    Mesh& mesh = out.mesh;
    TileExtent e = tileExtent(field, tx, ty);
    if (e.empty()) return out;
    const int step = levelStep(std::clamp(level, 0, kCoarsestLevel));
    const auto xs = levelCoordinates(e.spanX, step);
    const auto ys = levelCoordinates(e.spanY, step);
    const int cols = int(xs.size()), rows = int(ys.size());
    const double floorZ = field.floor;
    const double run = step * field.cell;

    // Top vertices, shared by the quads around them.
    constexpr std::uint32_t kNone = ~0u;
    std::vector<std::uint32_t> top(std::size_t(cols) * rows, kNone);
    std::vector<Vec3> position(top.size());
    for (int b = 0; b < rows; ++b)
        for (int a = 0; a < cols; ++a) {
            int ix = e.ix0 + xs[a], iy = e.iy0 + ys[b];
            float h = field.at(ix, iy);
            if (std::isnan(h)) continue;
            std::size_t k = std::size_t(b) * cols + a;
            position[k] = {columnX(field, ix), columnY(field, iy), h};
            top[k] = mesh.add(position[k], patchNormal(field, ix, iy, step));
        }
    auto vertex = [&](int a, int b) { return top[std::size_t(b) * cols + a]; };
    auto drawn = [&](int a, int b) {
        return a >= 0 && b >= 0 && a < cols - 1 && b < rows - 1 && vertex(a, b) != kNone && vertex(a + 1, b) != kNone &&
               vertex(a + 1, b + 1) != kNone && vertex(a, b + 1) != kNone;
    };
    auto wall = [&](Mesh& into, int a0, int b0, int a1, int b1) {
        Vec3 p = position[std::size_t(b0) * cols + a0], q = position[std::size_t(b1) * cols + a1];
        if (p.z <= floorZ && q.z <= floorZ) return;
        into.flatQuad(p, q, {q.x, q.y, floorZ}, {p.x, p.y, floorZ});
    };
    // Across a tile side, whether the neighbour tile at this level has a quad
    // against the edge from column (ixA, iyA) to (ixB, iyB). `dx`, `dy` point
    // across; -1 means the stock ends there.
    auto acrossDrawn = [&](int ixA, int iyA, int ixB, int iyB, int dx, int dy) {
        auto across = [&](int i, int n, int d) {
            if (d < 0) return i - step >= 0 ? i - step : -1;
            return i + 1 <= n - 1 ? std::min(i + step, n - 1) : -1;
        };
        int jxA = dx ? across(ixA, field.nx, dx) : ixA, jyA = dy ? across(iyA, field.ny, dy) : iyA;
        int jxB = dx ? across(ixB, field.nx, dx) : ixB, jyB = dy ? across(iyB, field.ny, dy) : iyB;
        if (jxA < 0 || jyA < 0 || jxB < 0 || jyB < 0) return false;
        return !std::isnan(field.at(jxA, jyA)) && !std::isnan(field.at(jxB, jyB));
    };
    // Skirts along the tile's sides hide cracks against neighbours meshed at
    // other levels; where nothing is across they are the stock's wall.
    Mesh skirt[4];
    auto side = [&](int which, int a0, int b0, int a1, int b1, int dx, int dy) {
        int ixA = e.ix0 + xs[a0], iyA = e.iy0 + ys[b0], ixB = e.ix0 + xs[a1], iyB = e.iy0 + ys[b1];
        wall(acrossDrawn(ixA, iyA, ixB, iyB, dx, dy) ? skirt[which] : mesh, a0, b0, a1, b1);
    };

    bool full = true;
    for (int b = 0; b + 1 < rows; ++b)
        for (int a = 0; a + 1 < cols; ++a) {
            if (!drawn(a, b)) {
                full = false;
                continue;
            }
            const Vec3& p00 = position[std::size_t(b) * cols + a];
            const Vec3& p10 = position[std::size_t(b) * cols + a + 1];
            const Vec3& p11 = position[std::size_t(b + 1) * cols + a + 1];
            const Vec3& p01 = position[std::size_t(b + 1) * cols + a];
            double lo = std::min({p00.z, p10.z, p11.z, p01.z}), hi = std::max({p00.z, p10.z, p11.z, p01.z});
            if (hi - lo > run) {
                // A quad that climbs a wall is shaded as the wall it is, not
                // smoothed into the faces beside it.
                mesh.flatTriangle(p00, p10, p11);
                mesh.flatTriangle(p00, p11, p01);
            } else {
                mesh.quad(vertex(a, b), vertex(a + 1, b), vertex(a + 1, b + 1), vertex(a, b + 1));
            }
            // Walls on every side without a drawn neighbour.
            if (b == 0)
                side(kSideLowY, a, b, a + 1, b, 0, -1);
            else if (!drawn(a, b - 1))
                wall(mesh, a, b, a + 1, b);
            if (a + 2 == cols)
                side(kSideHighX, a + 1, b, a + 1, b + 1, 1, 0);
            else if (!drawn(a + 1, b))
                wall(mesh, a + 1, b, a + 1, b + 1);
            if (b + 2 == rows)
                side(kSideHighY, a + 1, b + 1, a, b + 1, 0, 1);
            else if (!drawn(a, b + 1))
                wall(mesh, a + 1, b + 1, a, b + 1);
            if (a == 0)
                side(kSideLowX, a, b + 1, a, b, -1, 0);
            else if (!drawn(a - 1, b))
                wall(mesh, a, b + 1, a, b);
        }

    const Vec3 down{0, 0, -1};
    auto bottomQuad = [&](int a0, int b0, int a1, int b1) {
        double x0 = columnX(field, e.ix0 + xs[a0]), x1 = columnX(field, e.ix0 + xs[a1]);
        double y0 = columnY(field, e.iy0 + ys[b0]), y1 = columnY(field, e.iy0 + ys[b1]);
        std::uint32_t i = mesh.add({x0, y0, floorZ}, down);
        mesh.add({x0, y1, floorZ}, down);
        mesh.add({x1, y1, floorZ}, down);
        mesh.add({x1, y0, floorZ}, down);
        mesh.quad(i, i + 1, i + 2, i + 3);
    };
    if (full) {
        bottomQuad(0, 0, cols - 1, rows - 1);
    } else {
        for (int b = 0; b + 1 < rows; ++b)
            for (int a = 0; a + 1 < cols; ++a)
                if (drawn(a, b)) bottomQuad(a, b, a + 1, b + 1);
    }
    out.coreIndices = mesh.indices.size();
    for (int k = 0; k < 4; ++k) {
        out.sides[k] = {mesh.indices.size(), skirt[k].indices.size()};
        mesh.append(skirt[k]);
    }
    return out;
}

} // namespace talvora::render
