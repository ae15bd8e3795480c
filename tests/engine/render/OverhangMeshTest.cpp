// Faces of the material left above cavities, on a small field made by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/render/HeightFieldMesher.h"
#include "engine/render/OverhangMesher.h"

using namespace talvora::render;

namespace {

// A slot along X through a block 70 x 12 (z -10..0) at 1 mm columns: a neck
// in rows 5 and 6 down to z -8, under the top a dovetail whose ceiling is -4
// in rows 4 and 7 and -6 in rows 3 and 8. The slot crosses the border
// between tiles 0 and 1 at x 64.
HeightField dovetailField()
{
    HeightField f;
    f.reset(0, 0, 1, 70, 12, -10, 0);
    for (int ix = 0; ix < f.nx; ++ix)
        for (int iy = 3; iy <= 8; ++iy) {
            f.at(ix, iy) = -8;
            if (iy == 5 || iy == 6) continue;
            const float ceiling = (iy == 4 || iy == 7) ? -4 : -6;
            f.overhangs[f.tileOf(ix, iy)].push_back({ix, iy, ceiling, 0});
        }
    // Keep each tile's list in row, column order.
    for (auto& list : f.overhangs)
        std::sort(list.begin(), list.end(),
                  [](const Overhang& a, const Overhang& b) { return std::tie(a.iy, a.ix) < std::tie(b.iy, b.ix); });
    return f;
}

// Area of the faces by the way they face and the plane they lie in: key
// (axis of the normal, its sign, coordinate of the plane, low z, high z),
// with z only for walls.
using Faces = std::map<std::tuple<int, int, double, double, double>, double>;

Faces facesOf(const Mesh& m)
{
    Faces faces;
    for (std::size_t i = 0; i < m.indices.size(); i += 3) {
        const Vertex& a = m.vertices[m.indices[i]];
        const Vertex& b = m.vertices[m.indices[i + 1]];
        const Vertex& c = m.vertices[m.indices[i + 2]];
        const double n[3] = {a.nx, a.ny, a.nz};
        const int axis =
            int(std::max_element(n, n + 3, [](double p, double q) { return std::fabs(p) < std::fabs(q); }) - n);
        const double plane = axis == 0 ? a.px : axis == 1 ? a.py : a.pz;
        const double low = axis == 2 ? 0 : std::min({a.pz, b.pz, c.pz});
        const double high = axis == 2 ? 0 : std::max({a.pz, b.pz, c.pz});
        Vec3 e1{b.px - a.px, b.py - a.py, b.pz - a.pz}, e2{c.px - a.px, c.py - a.py, c.pz - a.pz};
        faces[{axis, n[axis] > 0 ? 1 : -1, plane, low, high}] += length(cross(e1, e2)) / 2;
    }
    return faces;
}

} // namespace

TEST(OverhangMesh, CeilingsTopsAndWallsOfADovetailSlot)
{
    const HeightField f = dovetailField();
    Faces faces = facesOf(meshOverhangs(f, 0, 0, 0).mesh);
    for (const auto& [key, area] : facesOf(meshOverhangs(f, 1, 0, 0).mesh)) faces[key] += area;
    // Overhangs end at the centres of the outermost columns, as the ground does.
    const double length = 69;
    const Faces expected{
        // The top over the overhangs, and ledges beside rows 3 and 8 over the
        // groove the ground's mesh leaves: to the centre of the last row as
        // high as the top, 2.5 wide.
        {{2, 1, 0, 0, 0}, 4 * length + 2 * 2.5 * length},
        {{2, -1, -4, 0, 0}, 2 * length}, // ceilings next to the neck
        {{2, -1, -6, 0, 0}, 2 * length}, // ceilings further out
        {{1, 1, 5, -4, 0}, 4 * length},  // the neck's sides, 4 high
        {{1, -1, 7, -4, 0}, 4 * length},
        {{1, 1, 4, -6, -4}, 2 * length}, // steps between the two ceilings
        {{1, -1, 8, -6, -4}, 2 * length},
        {{1, -1, 3, -6, 0}, 6 * length}, // against the plain stock outside
        {{1, 1, 9, -6, 0}, 6 * length},
        {{0, -1, 0.5, -6, 0}, 2 * 6.0 + 2 * 15.0}, // the slot's ends and the ledges' caps
        {{0, -1, 0.5, -4, 0}, 2 * 4.0},
        {{0, 1, 69.5, -6, 0}, 2 * 6.0 + 2 * 15.0},
        {{0, 1, 69.5, -4, 0}, 2 * 4.0},
    };
    ASSERT_EQ(faces.size(), expected.size());
    for (const auto& [key, area] : expected) {
        auto [axis, sign, plane, low, high] = key;
        SCOPED_TRACE(testing::Message() << "axis " << axis << " sign " << sign << " at " << plane << " z " << low
                                        << ".." << high);
        ASSERT_TRUE(faces.count(key));
        EXPECT_NEAR(faces[key], area, 1e-3);
    }
    // Equal neighbouring cells make one quad: in tile 0, the two tops, four
    // ceilings, six long walls and four ends, then two ledges and their caps.
    const OverhangMesh tile0 = meshOverhangs(f, 0, 0, 0);
    EXPECT_EQ(tile0.mesh.triangleCount(), 2u * 20);
    EXPECT_EQ(tile0.ledgeIndices, 6u * 16);
}

TEST(OverhangMesh, CoarserLevelsDrawBlocksAsTheirMiddleColumn)
{
    const HeightField f = dovetailField();
    // At level 1, rows 2-3 are drawn as row 3 and rows 6-7 as row 7; rows 4
    // and 8 are left out, so ledges cover them at the top.
    Faces faces = facesOf(meshOverhangs(f, 0, 0, 1).mesh);
    for (const auto& [key, area] : facesOf(meshOverhangs(f, 1, 0, 1).mesh)) faces[key] += area;
    const double length = 69;
    EXPECT_NEAR((faces[{2, -1, -6, 0, 0}]), 2 * length, 1e-3);
    EXPECT_NEAR((faces[{2, -1, -4, 0, 0}]), 2 * length, 1e-3);
    // Tops of both blocks, 2 wide; ledges from y 2 to the centre of row 0
    // (1.5 wide), over row 4 (0.5) and from y 8 over rows 8 to 11 (3.5).
    EXPECT_NEAR((faces[{2, 1, 0, 0, 0}]), (2 + 2 + 1.5 + 0.5 + 3.5) * length, 1e-3);
}

TEST(OverhangMesh, GroundUnderTheOverhangIsTheCavityFloor)
{
    const HeightField f = dovetailField();
    // Row 4's column centres are at y 4.5: its ground stops at the cavity's
    // floor, so the block's top is not drawn there by the ground mesh.
    const TileMesh ground = meshTile(f, 0, 0, 0);
    int onRow = 0;
    for (const Vertex& v : ground.mesh.vertices) {
        if (std::fabs(v.py - 4.5) > 1e-6) continue;
        ++onRow;
        EXPECT_TRUE(v.pz == -8 || v.pz == -10) << v.px << " " << v.pz;
    }
    EXPECT_GT(onRow, 0);
}

TEST(OverhangMesh, StackedOverhangsAndASingleColumn)
{
    HeightField f;
    f.reset(10, 20, 0.5, 8, 8, -5, -4);
    // Column (2, 2) has two overhangs, each above a cavity; its neighbour
    // (3, 2) has one level with the upper one. (5, 5) stands alone.
    f.overhangs[0] = {{2, 2, -3, -2}, {2, 2, -1, 0}, {3, 2, -1, 0}, {5, 5, -2, -1}};
    const Faces faces = facesOf(meshOverhangs(f, 0, 0, 0).mesh);
    struct Case {
        const char* what;
        std::tuple<int, int, double, double, double> key;
        double area;
    } cases[] = {
        {"lower overhang's side towards the neighbour", {0, 1, 11.5, -3, -2}, 0.5},
        {"no side between the level overhangs", {0, 1, 11.5, -1, 0}, 0},
        {"nor the other way", {0, -1, 11.5, -1, 0}, 0},
        {"tops of the upper overhangs", {2, 1, 0, 0, 0}, 0.5},
        {"their ceilings", {2, -1, -1, 0, 0}, 0.5},
        {"top of the lower overhang", {2, 1, -2, 0, 0}, 0.25},
        {"its ceiling", {2, -1, -3, 0, 0}, 0.25},
        {"single column: top", {2, 1, -1, 0, 0}, 0.25},
        {"bottom", {2, -1, -2, 0, 0}, 0.25},
        {"side -x", {0, -1, 12.5, -2, -1}, 0.5},
        {"side +x", {0, 1, 13, -2, -1}, 0.5},
        {"side -y", {1, -1, 22.5, -2, -1}, 0.5},
        {"side +y", {1, 1, 23, -2, -1}, 0.5},
    };
    for (const auto& c : cases) {
        auto it = faces.find(c.key);
        EXPECT_NEAR(it == faces.end() ? 0.0 : it->second, c.area, 1e-6) << c.what;
    }
    const Bounds b = overhangBounds(f, 0, 0);
    EXPECT_DOUBLE_EQ(b.min.z, -3);
    EXPECT_DOUBLE_EQ(b.max.z, 0);
    EXPECT_DOUBLE_EQ(b.min.x, 11);
    EXPECT_DOUBLE_EQ(b.max.x, 13);
    EXPECT_TRUE(meshOverhangs(f, 1, 0, 0).mesh.empty()); // outside the grid
}
