// What the views draw: a plain snapshot of the machining scene, filled by the
// engine from its cutting state and read by the renderer. No Qt here so the
// engine can fill it from any thread it likes and hand it over by copy or swap.
//
// Units are millimetres. Mill scenes use machine coordinates (X, Y, Z up).
// Lathe scenes are given in the (z, r) half-plane of the spindle: z along the
// spindle axis, r the radius (not the diameter); the renderer revolves them.
#pragma once

#include <atomic>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace talvora::render {

struct Vec3 {
    double x = 0, y = 0, z = 0;

    bool operator==(const Vec3&) const = default;
};

struct Rgb {
    float r = 0.7f, g = 0.7f, b = 0.7f;

    bool operator==(const Rgb&) const = default;
};

enum class MachineKind { Lathe, Mill };

// Lathe parts are drawn whole, or with the quarter facing the viewer of the
// front (XZ) view cut away so bores and grooves can be seen in section.
enum class LatheSection { Whole, ThreeQuarter };

struct ProfilePoint {
    double z = 0;
    double r = 0;

    bool operator==(const ProfilePoint&) const = default;
};

// A closed polygon in the (z, r) half-plane; the last point joins the first.
// Orientation does not matter; holes are polygons of their own and the
// material is what an even-odd rule over all polygons encloses.
using ProfilePolygon = std::vector<ProfilePoint>;

// Threading passes are kept as a feature instead of being turned into the
// profile: a thread is not axisymmetric and is drawn as a helical surface
// between the minor and the major diameter over [zStart, zEnd].
struct ThreadFeature {
    double zStart = 0;
    double zEnd = 0;
    double pitch = 1;
    double majorDiameter = 0;
    double minorDiameter = 0;
    bool internal = false; // cut in a bore rather than on the outside

    bool operator==(const ThreadFeature&) const = default;
};

struct LatheStock {
    std::vector<ProfilePolygon> polygons;
    std::vector<ThreadFeature> threads;
    // Bumped by the engine whenever polygons or threads change, so the
    // renderer re-meshes only when there is something new.
    std::uint64_t revision = 0;
};

// Material an undercut cutter left standing above a cavity: one more interval
// [bottom, top] of column (ix, iy), above the column's ground.
struct Overhang {
    int ix = 0, iy = 0;
    float bottom = 0, top = 0;

    bool operator==(const Overhang&) const = default;
};

// Mill stock: one material interval per column, from `floor` up to the
// column's top. Column (ix, iy) covers [x0 + ix*cell, x0 + (ix+1)*cell) and
// likewise in y; its top is stored at top[iy*nx + ix]. A NaN top is an empty
// column (outside a cylinder, or cut through).
//
// Under an overhang `top` is the floor of the cavity (NaN when the cavity
// reaches through the bottom) and the material above it is listed in
// `overhangs`, so the few columns an undercut reaches cost nothing to the
// many that it does not.
struct HeightField {
    static constexpr int kTileCells = 64;

    double x0 = 0;
    double y0 = 0;
    double cell = 1;
    int nx = 0;
    int ny = 0;
    float floor = 0;
    std::vector<float> top;
    // One counter per tile of kTileCells x kTileCells columns, row-major by
    // tile; the renderer re-meshes a tile only when its counter moved. reset()
    // starts them at values no other field of this program module has used,
    // so a renderer that saw an earlier field of the same size never takes
    // the new one for it.
    std::vector<std::uint64_t> tileRevision;
    // Per tile (as tileRevision), the overhangs of the tile's own columns
    // (ix / kTileCells, iy / kTileCells), ordered by row, column, then height.
    // Changing them counts as changing the tile's columns.
    std::vector<std::vector<Overhang>> overhangs;

    static constexpr float empty() { return std::numeric_limits<float>::quiet_NaN(); }

    int tilesX() const { return (nx + kTileCells - 1) / kTileCells; }
    int tilesY() const { return (ny + kTileCells - 1) / kTileCells; }

    // Sizes the grid and sets every column to `height` (use empty() for none).
    void reset(double originX, double originY, double cellSize, int columnsX, int columnsY, float floorZ, float height)
    {
        x0 = originX;
        y0 = originY;
        cell = cellSize;
        nx = columnsX > 0 ? columnsX : 0;
        ny = columnsY > 0 ? columnsY : 0;
        floor = floorZ;
        top.assign(static_cast<std::size_t>(nx) * static_cast<std::size_t>(ny), height);
        static std::atomic<std::uint64_t> fields{0};
        tileRevision.assign(static_cast<std::size_t>(tilesX()) * static_cast<std::size_t>(tilesY()), (++fields) << 32);
        overhangs.assign(tileRevision.size(), {});
    }

    // The tile that owns column (ix, iy), as an index into tileRevision.
    std::size_t tileOf(int ix, int iy) const
    {
        return std::size_t(iy / kTileCells) * std::size_t(tilesX()) + std::size_t(ix / kTileCells);
    }

    float at(int ix, int iy) const { return top[static_cast<std::size_t>(iy) * nx + ix]; }
    float& at(int ix, int iy) { return top[static_cast<std::size_t>(iy) * nx + ix]; }

    // Call after changing columns in [ix0, ix1] x [iy0, iy1] (inclusive,
    // clamped to the grid).
    void markChanged(int ix0, int iy0, int ix1, int iy1)
    {
        if (nx <= 0 || ny <= 0) return;
        ix0 = ix0 < 0 ? 0 : ix0;
        iy0 = iy0 < 0 ? 0 : iy0;
        ix1 = ix1 >= nx ? nx - 1 : ix1;
        iy1 = iy1 >= ny ? ny - 1 : iy1;
        if (ix0 > ix1 || iy0 > iy1) return; // nothing of the grid
        for (int ty = iy0 / kTileCells; ty <= iy1 / kTileCells; ++ty)
            for (int tx = ix0 / kTileCells; tx <= ix1 / kTileCells; ++tx)
                ++tileRevision[static_cast<std::size_t>(ty) * tilesX() + tx];
    }
};

enum class ToolKind { None, LatheInsert, MillCutter };

// A lathe tool lies in the plane of the spindle axis. Its outlines are closed
// polygons in (z, r) relative to the tool's position (the point the command
// stream moves), drawn as plates `thickness` thick.
struct LatheToolShape {
    ProfilePolygon insert;
    ProfilePolygon holder;
    double thickness = 5;

    bool operator==(const LatheToolShape&) const = default;
};

// A mill cutter stands on its tip. `profile` runs from the tip upwards as
// (height above the tip, radius) and is revolved about the tool axis (Z);
// shank and holder are cylinders stacked above the cutting part.
struct MillToolShape {
    std::vector<ProfilePoint> profile; // z = height above the tip, r = radius
    double shankDiameter = 0;
    double shankLength = 0;
    double holderDiameter = 0;
    double holderLength = 0;

    bool operator==(const MillToolShape&) const = default;
};

struct Tool {
    ToolKind kind = ToolKind::None;
    LatheToolShape lathe;
    MillToolShape mill;
    // Mill: the tip in machine X, Y, Z. Lathe: z along the spindle and the
    // radius in x (y unused).
    Vec3 position;
    Rgb color{0.85f, 0.65f, 0.15f};
    bool showHolder = true;

    bool operator==(const Tool&) const = default;
};

// Fixtures in machine coordinates (for the lathe: x radial, z along the
// spindle, y across), drawn solid.
struct FixtureBox {
    Vec3 min;
    Vec3 max;

    bool operator==(const FixtureBox&) const = default;
};

struct FixtureCylinder {
    Vec3 base;          // centre of one end face
    Vec3 axis{0, 0, 1}; // direction, need not be unit length
    double radius = 0;
    double length = 0;

    bool operator==(const FixtureCylinder&) const = default;
};

struct Fixtures {
    std::vector<FixtureBox> boxes;          // vise jaws, chuck jaws
    std::vector<FixtureCylinder> cylinders; // chuck bodies, tailstock

    bool operator==(const Fixtures&) const = default;
};

struct Axes {
    bool visible = true;
    Vec3 origin; // the work origin
    double length = 20;
};

struct Scene {
    MachineKind machine = MachineKind::Mill;
    LatheStock lathe;
    HeightField mill;
    Tool tool;
    Fixtures fixtures;
    Axes axes;
    LatheSection section = LatheSection::Whole;
    bool transparentStock = false;
    Rgb stockColor{0.62f, 0.66f, 0.72f};
    Rgb fixtureColor{0.35f, 0.38f, 0.45f};
};

} // namespace talvora::render
