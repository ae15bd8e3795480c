/*
 * Builds flat cap meshes where a clip plane crosses the stock. It handles either a mill height
 * field, whose columns have a floor-to-top interval plus overhang intervals, or a lathe stock
 * whose profile is split into trapezoids in (z, r). Every vertex gets the normal pointing to the
 * removed side, chosen from keepPositive. On a height field, axis 2 cuts across every column and
 * any other axis cuts one row of cells. On a lathe, axis 1 cuts rings and any other axis cuts the
 * profile bent by its distance from the axis.
 */
#include "engine/render/SectionCap.h"

#include "engine/render/ProfileGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace talvora::render {

namespace {

// Bottom and top heights of one span of material in a column.
struct Interval {
    float bottom, top;
};

// The material intervals of column (ix, iy): floor to top, then its overhangs.
void columnMaterial(const HeightField& field, int ix, int iy, std::vector<Interval>& out)
{
    out.clear();
    const float top = field.at(ix, iy);
    // A NaN height, or one at or below the floor, means the column has no main material; its
    // overhangs are still gathered.
    if (!std::isnan(top) && top > field.floor) out.push_back({field.floor, top});
    // Overhangs are stored per tile, so the column's tile is scanned and only entries with
    // matching ix and iy are kept.
    const auto& overhangs = field.overhangs[field.tileOf(ix, iy)];
    for (const Overhang& o : overhangs)
        if (o.ix == ix && o.iy == iy) out.push_back({o.bottom, o.top});
}

} // namespace

Mesh millSectionCap(const HeightField& field, const ClipPlane& plane)
{
    Mesh mesh;
    // An empty field gives an empty mesh.
    if (field.nx < 1 || field.ny < 1) return mesh;
    const double away = plane.keepPositive ? -1 : 1; // the cap faces the side cut away
    const double c = plane.position;
    std::vector<Interval> material;
    if (plane.axis == 2) {
        // Across Z: every column whose material reaches the plane, in runs along X.
        const Vec3 normal{0, 0, away};
        for (int iy = 0; iy < field.ny; ++iy) {
            int runStart = -1;
            // ix runs one past the last column, where inside stays false, so a run that reaches
            // the field's edge is still closed.
            for (int ix = 0; ix <= field.nx; ++ix) {
                bool inside = false;
                if (ix < field.nx) {
                    columnMaterial(field, ix, iy, material);
                    // A column is inside when any of its intervals spans c, both ends included.
                    inside = std::any_of(material.begin(), material.end(),
                                         [&](const Interval& m) { return m.bottom <= c && c <= m.top; });
                }
                if (inside && runStart < 0) runStart = ix;
                if (!inside && runStart >= 0) {
                    // A run covers columns runStart to ix-1, so its quad spans from runStart's
                    // left edge to ix's left edge; with x0 0 and cell 2, run 3..5 closed at ix 6
                    // gives x from 6 to 12.
                    const double x0 = field.x0 + runStart * field.cell, x1 = field.x0 + ix * field.cell;
                    const double y0 = field.y0 + iy * field.cell, y1 = y0 + field.cell;
                    std::uint32_t i = mesh.add({x0, y0, c}, normal);
                    mesh.add({x1, y0, c}, normal);
                    mesh.add({x1, y1, c}, normal);
                    mesh.add({x0, y1, c}, normal);
                    mesh.quad(i, i + 1, i + 2, i + 3);
                    runStart = -1;
                }
            }
        }
        return mesh;
    }
    // Across X or Y: the one row of columns the plane passes through, each interval a quad.
    const bool acrossX = plane.axis == 0;
    const double origin = acrossX ? field.x0 : field.y0;
    const int count = acrossX ? field.nx : field.ny;
    // Picks the plane's cell by floor division: origin 10, cell 2 and c 15 give floor(2.5) = 2. A
    // plane exactly on a boundary falls into the higher cell, and one outside the field yields no
    // faces.
    const int cell = int(std::floor((c - origin) / field.cell));
    if (cell < 0 || cell >= count) return mesh;
    const Vec3 normal = acrossX ? Vec3{away, 0, 0} : Vec3{0, away, 0};
    const int along = acrossX ? field.ny : field.nx;
    for (int k = 0; k < along; ++k) {
        // Uses column (cell, k) when cutting across X and (k, cell) across Y; s runs along the
        // other horizontal axis.
        columnMaterial(field, acrossX ? cell : k, acrossX ? k : cell, material);
        const double s0 = (acrossX ? field.y0 : field.x0) + k * field.cell, s1 = s0 + field.cell;
        for (const Interval& m : material) {
            auto at = [&](double s, double z) { return acrossX ? Vec3{c, s, z} : Vec3{s, c, z}; };
            // Each interval becomes one quad from bottom to top over the cell's width;
            // neighbouring columns are not merged.
            std::uint32_t i = mesh.add(at(s0, m.bottom), normal);
            mesh.add(at(s1, m.bottom), normal);
            mesh.add(at(s1, m.top), normal);
            mesh.add(at(s0, m.top), normal);
            mesh.quad(i, i + 1, i + 2, i + 3);
        }
    }
    return mesh;
}

Mesh latheSectionCap(const LatheStock& stock, const ClipPlane& plane)
{
    Mesh mesh;
    const double away = plane.keepPositive ? -1 : 1;
    const double c = plane.position;
    // Each trapezoid spans z0..z1, with lower and upper radii given at both ends and interpolated
    // linearly between them.
    const std::vector<Trapezoid> traps = trapezoids(stock.polygons);
    // Adds four vertices sharing one normal and one quad over them.
    auto quad = [&](const Vec3& a, const Vec3& b, const Vec3& d, const Vec3& e, const Vec3& normal) {
        std::uint32_t i = mesh.add(a, normal);
        mesh.add(b, normal);
        mesh.add(d, normal);
        mesh.add(e, normal);
        mesh.quad(i, i + 1, i + 2, i + 3);
    };
    if (plane.axis == 1) {
        // Across the spindle: a ring for every radial interval of material at z = c.
        const Vec3 normal{0, away, 0};
        for (const Trapezoid& t : traps) {
            // Skips trapezoids the plane misses, and those with no z extent, which would otherwise
            // divide by zero.
            if (c < t.z0 || c > t.z1 || t.z1 <= t.z0) continue;
            const double f = (c - t.z0) / (t.z1 - t.z0);
            // Finds the inner and outer radius at z = c: z0 0, z1 10 and c 5 with rLow going from
            // 2 to 4 give r0 = 3.
            const double r0 = t.rLow0 + (t.rLow1 - t.rLow0) * f, r1 = t.rHigh0 + (t.rHigh1 - t.rHigh0) * f;
            if (r1 <= r0) continue;
            // Four segments per unit of outer radius, clamped: r1 5 gives 20 and so 48, r1 30
            // gives 120, and r1 100 gives 256.
            const int segments = std::clamp(int(r1 * 4), 48, 256);
            for (int k = 0; k < segments; ++k) {
                const double a = 2 * std::numbers::pi * k / segments, b = 2 * std::numbers::pi * (k + 1) / segments;
                // The ring lies at height c, with x = r sin θ and z = r cos θ.
                auto at = [&](double r, double theta) { return Vec3{r * std::sin(theta), c, r * std::cos(theta)}; };
                quad(at(r0, a), at(r1, a), at(r1, b), at(r0, b), normal);
            }
        }
        return mesh;
    }
    // Along the spindle at distance |c| from it: material of radius r lies at u = ±sqrt(r² - c²).
    const Vec3 normal = plane.axis == 0 ? Vec3{away, 0, 0} : Vec3{0, 0, away};
    // Where r ≤ |c| the material does not reach the plane and the half-width is 0; c 3 and r 5
    // give 4.
    auto across = [&](double r) { return r > std::fabs(c) ? std::sqrt(r * r - c * c) : 0.0; };
    auto at = [&](double u, double z) { return plane.axis == 0 ? Vec3{c, z, u} : Vec3{u, z, c}; };
    // Off the axis the bend is not linear in z: a few steps per trapezoid follow it.
    const int steps = c == 0 ? 1 : 8;
    for (const Trapezoid& t : traps) {
        for (int k = 0; k < steps; ++k) {
            const double f0 = double(k) / steps, f1 = double(k + 1) / steps;
            const double za = t.z0 + (t.z1 - t.z0) * f0, zb = t.z0 + (t.z1 - t.z0) * f1;
            const double lowA = across(t.rLow0 + (t.rLow1 - t.rLow0) * f0);
            const double lowB = across(t.rLow0 + (t.rLow1 - t.rLow0) * f1);
            const double highA = across(t.rHigh0 + (t.rHigh1 - t.rHigh0) * f0);
            const double highB = across(t.rHigh0 + (t.rHigh1 - t.rHigh0) * f1);
            // If the outer half-width is no larger than the inner one at both ends, the slice has
            // no material in the plane.
            if (highA <= lowA && highB <= lowB) continue;
            // The slice is mirrored to both sides of the axis.
            for (double side : {1.0, -1.0})
                quad(at(side * lowA, za), at(side * lowB, zb), at(side * highB, zb), at(side * highA, za), normal);
        }
    }
    return mesh;
}

} // namespace talvora::render
