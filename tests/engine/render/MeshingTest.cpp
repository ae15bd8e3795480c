#include <gtest/gtest.h>

#include <cmath>

#include "SampleScenes.h"
#include "engine/render/HeightFieldMesher.h"
#include "engine/render/LatheMesher.h"
#include "engine/render/ShapeMesher.h"

using namespace talvora::render;

namespace {

// Radius about the spindle (world Y) and angle from the machine X direction.
double radiusOf(const Vertex& v) { return std::hypot(v.px, v.pz); }

} // namespace

TEST(LatheMesh, RevolvedSurfaceStaysOnTheProfile)
{
    Scene s = samples::tube(LatheSection::Whole);
    LatheMeshes m = meshLatheStock(s.lathe, {48, 0.001, LatheSection::Whole});
    ASSERT_FALSE(m.surface.empty());
    EXPECT_TRUE(m.cut.empty());
    for (const auto& v : m.surface.vertices) {
        double r = radiusOf(v);
        // Every vertex is on the bore, the outside or an end face.
        bool onProfile = std::fabs(r - 10) < 1e-4 || std::fabs(r - 20) < 1e-4 || std::fabs(v.py) < 1e-4 ||
                         std::fabs(v.py + 50) < 1e-4;
        ASSERT_TRUE(onProfile) << v.px << " " << v.py << " " << v.pz;
        ASSERT_GE(r, 10 - 1e-4);
        ASSERT_LE(r, 20 + 1e-4);
    }
}

TEST(LatheMesh, ThreeQuarterSectionLeavesTheQuarterOpenAndCapsTheCut)
{
    Scene s = samples::tube(LatheSection::ThreeQuarter);
    LatheMeshes m = meshLatheStock(s.lathe, {48, 0.001, LatheSection::ThreeQuarter});
    // Nothing lies in the open quarter between machine +X (world +Z) and
    // world +X.
    for (const auto& v : m.surface.vertices) ASSERT_FALSE(v.px > 1e-4 && v.pz > 1e-4);
    ASSERT_FALSE(m.cut.empty());
    double area = 0;
    for (std::size_t i = 0; i < m.cut.indices.size(); i += 3) {
        const Vertex& a = m.cut.vertices[m.cut.indices[i]];
        const Vertex& b = m.cut.vertices[m.cut.indices[i + 1]];
        const Vertex& c = m.cut.vertices[m.cut.indices[i + 2]];
        // Each cut face lies in one of the two planes of the cut.
        bool inX0 = std::fabs(a.px) < 1e-4 && std::fabs(b.px) < 1e-4 && std::fabs(c.px) < 1e-4;
        bool inZ0 = std::fabs(a.pz) < 1e-4 && std::fabs(b.pz) < 1e-4 && std::fabs(c.pz) < 1e-4;
        ASSERT_TRUE(inX0 || inZ0);
        Vec3 e1{b.px - a.px, b.py - a.py, b.pz - a.pz}, e2{c.px - a.px, c.py - a.py, c.pz - a.pz};
        area += length(cross(e1, e2)) / 2;
    }
    EXPECT_NEAR(area, 2 * 50 * 10, 1e-6); // the wall section, twice
}

TEST(LatheMesh, ThreadIsAHelixBetweenItsDiameters)
{
    Scene s = samples::turnedPart();
    s.lathe.threads.push_back({-15, -2, 1.5, 30, 28.16, false});
    LatheMeshes m = meshLatheStock(s.lathe, {64, 0.001, LatheSection::Whole});
    int onThread = 0;
    double rMin = 1e9, rMax = 0;
    for (const auto& v : m.surface.vertices) {
        if (v.py <= -15 + 1e-6 || v.py >= -2 - 1e-6) continue;
        double r = radiusOf(v);
        rMin = std::min(rMin, r);
        rMax = std::max(rMax, r);
        ++onThread;
    }
    ASSERT_GT(onThread, 1000);
    // The plain turned diameter is replaced by the flanks, root to crest.
    EXPECT_NEAR(rMin, 14.08, 0.01);
    EXPECT_NEAR(rMax, 15.0, 0.01);
    // Along one line parallel to the axis the surface alternates between
    // root and crest once per pitch: sample the helix at theta = 0.
    auto radiusAt = [&](double z) {
        double best = 1e9, r = 0;
        for (const auto& v : m.surface.vertices) {
            double d = std::hypot(v.py - z, v.px);
            if (v.pz > 0 && d < best) {
                best = d;
                r = radiusOf(v);
            }
        }
        return r;
    };
    EXPECT_NEAR(radiusAt(-15 + 3.0), 14.08, 0.05); // whole pitches: root
    EXPECT_NEAR(radiusAt(-15 + 3.75), 15.0, 0.05); // half a pitch on: crest
}

TEST(LatheMesh, SegmentsFollowTheScreenSize)
{
    EXPECT_EQ(latheSegmentsFor(20, 0.01), 24); // tiny on screen: the minimum
    int n = latheSegmentsFor(20, 4);
    EXPECT_GE(n, 24);
    EXPECT_LE(n, 64);
    EXPECT_EQ(n % 4, 0);
    // The chord error stays under the tolerance.
    EXPECT_LE(20 * 4 * (1 - std::cos(3.14159265358979 / n)), 0.5);
    EXPECT_EQ(latheSegmentsFor(500, 50), 192); // bounded above
}

TEST(HeightFieldTiles, ChangeCountersMoveOnlyForTouchedTiles)
{
    HeightField f;
    f.reset(0, 0, 0.5, 150, 70, -10, 0); // 3 x 2 tiles
    ASSERT_EQ(f.tileRevision.size(), 6u);
    const std::uint64_t base = f.tileRevision[0] - 1;
    for (auto& r : f.tileRevision) r -= base; // count from 1 to compare
    struct Case {
        int ix0, iy0, ix1, iy1;
        std::vector<std::uint64_t> expected;
    } cases[] = {
        {0, 0, 0, 0, {2, 1, 1, 1, 1, 1}},        {63, 63, 64, 64, {3, 2, 1, 2, 2, 1}},
        {140, 60, 400, 400, {3, 2, 2, 2, 2, 2}}, // clamped to the grid
        {-5, -5, -1, -1, {3, 2, 2, 2, 2, 2}},    // entirely outside: no change
        {150, 0, 160, 10, {3, 2, 2, 2, 2, 2}},
    };
    for (const auto& c : cases) {
        f.markChanged(c.ix0, c.iy0, c.ix1, c.iy1);
        EXPECT_EQ(f.tileRevision, c.expected);
    }
    // A nonsense size leaves an empty grid rather than a huge allocation.
    HeightField bad;
    bad.reset(0, 0, 1, -3, 5, 0, 0);
    EXPECT_TRUE(bad.top.empty());
    EXPECT_TRUE(bad.tileRevision.empty());
    // A field reset to the same size never repeats the old counters.
    HeightField again;
    again.reset(0, 0, 0.5, 150, 70, -10, 0);
    for (std::size_t i = 0; i < again.tileRevision.size(); ++i)
        EXPECT_GT(again.tileRevision[i], f.tileRevision[i] + base);
}

TEST(HeightFieldTiles, LevelErrorsTellFlatFromDetailed)
{
    Scene s = samples::pocketedBlock(0.25); // 240 x 160 columns
    const HeightField& f = s.mill;
    // Tile (0, 0) is flat top; tile (1, 0) holds pocket walls.
    LevelErrors flat = tileLevelErrors(f, 0, 0);
    for (float e : flat) EXPECT_EQ(e, 0.0f);
    LevelErrors walls = tileLevelErrors(f, 1, 0);
    EXPECT_EQ(walls[0], 0.0f);
    for (int l = 1; l <= kCoarsestLevel; ++l) {
        EXPECT_GE(walls[l], walls[l - 1]);
        // A wall counts as the horizontal step it can move, not its height.
        EXPECT_LE(walls[l], levelStep(l) * 0.25 * 1.5 + 1e-6);
    }
    EXPECT_GT(walls[kCoarsestLevel], 1.0f);
}

TEST(HeightFieldTiles, FullDetailMeshHasEveryColumnHeight)
{
    Scene s = samples::pocketedBlock(0.5, true);
    const HeightField& f = s.mill;
    for (int ty = 0; ty < f.tilesY(); ++ty)
        for (int tx = 0; tx < f.tilesX(); ++tx) {
            Mesh m = meshTile(f, tx, ty, 0).mesh;
            TileExtent e = tileExtent(f, tx, ty);
            if (e.empty()) continue;
            for (const auto& v : m.vertices) {
                ASSERT_GE(v.pz, f.floor - 1e-6);
                ASSERT_LE(v.pz, 1e-6);
                if (v.nz < 0.99f) continue; // walls and bottom
                int ix = int(std::floor(v.px / f.cell)), iy = int(std::floor(v.py / f.cell));
                if (v.pz > f.floor + 1e-3) {
                    ASSERT_FLOAT_EQ(v.pz, f.at(ix, iy));
                }
            }
        }
}

TEST(HeightFieldTiles, HolesGetWallsAndTrianglesMatchTheEstimate)
{
    Scene s = samples::pocketedBlock(0.5, true);
    const HeightField& f = s.mill;
    // Tile (0, 0): columns 0..64 x 0..64 (32 x 32 mm) holds the hole at
    // (10, 10) and part of the pocket.
    Mesh full = meshTile(f, 0, 0, 0).mesh;
    int downToFloor = 0;
    for (const auto& v : full.vertices)
        if (std::fabs(v.nz) < 1e-3 && std::fabs(v.pz - f.floor) < 1e-6 && std::hypot(v.px - 10, v.py - 10) < 5)
            ++downToFloor;
    EXPECT_GT(downToFloor, 20); // the hole is walled all round

    // A whole tile without walls inside has exactly the estimated
    // triangles at every level: top, four skirts and the bottom.
    HeightField wavy;
    wavy.reset(0, 0, 1, 65, 65, -5, 0);
    for (int iy = 0; iy < 65; ++iy)
        for (int ix = 0; ix < 65; ++ix) wavy.at(ix, iy) = float(0.3 * std::sin(ix * 0.2) * std::cos(iy * 0.1));
    for (int level = 0; level <= kCoarsestLevel; ++level) {
        SCOPED_TRACE(level);
        EXPECT_EQ(meshTile(wavy, 0, 0, level).mesh.triangleCount(),
                  tileTriangleEstimate(tileExtent(wavy, 0, 0), level));
    }
    EXPECT_EQ(tileTriangleEstimate(tileExtent(wavy, 0, 0), kCoarsestLevel), 12u);
}

TEST(HeightFieldTiles, CoarseVerticesShadeAsTheMeanOfTheirPatch)
{
    // Ripples eight columns long with slopes near 40 degrees: one column's
    // normal says little about the 16-column patch a coarse vertex covers.
    HeightField f;
    f.reset(0, 0, 0.1, 65, 65, -5, 0);
    for (int iy = 0; iy < 65; ++iy)
        for (int ix = 0; ix < 65; ++ix) f.at(ix, iy) = float(0.1 * std::sin(ix * 0.8));
    const Mesh fine = meshTile(f, 0, 0, 0).mesh;
    const Mesh coarse = meshTile(f, 0, 0, 4).mesh;
    float fineMin = 1, coarseMin = 1;
    for (const auto& v : fine.vertices)
        if (v.pz > f.floor) fineMin = std::min(fineMin, v.nz);
    for (const auto& v : coarse.vertices)
        if (v.pz > f.floor && std::fabs(v.nz) > 0.1f) coarseMin = std::min(coarseMin, v.nz);
    EXPECT_LT(fineMin, 0.8f);    // full detail keeps the ripples' slopes
    EXPECT_GT(coarseMin, 0.97f); // the patch mean is close to flat
}

TEST(HeightFieldTiles, SkirtsAreSeparateUnlessTheyAreTheStocksWall)
{
    // 3 x 1 tiles of flat stock; the middle tile is meshed coarsest.
    HeightField f;
    f.reset(0, 0, 1, 193, 65, -5, 0);
    // Where the field ends nothing is across: the skirt is the stock's wall
    // and belongs to the core.
    TileMesh middle = meshTile(f, 1, 0, kCoarsestLevel);
    EXPECT_EQ(middle.coreIndices, 2u * 4 * 3); // top, bottom, low and high Y walls
    TileMesh first = meshTile(f, 0, 0, kCoarsestLevel);
    EXPECT_EQ(first.coreIndices, 2u * 5 * 3); // top, bottom, three outer walls
    EXPECT_EQ(first.sides[kSideHighX].count, 6u);
    EXPECT_EQ(middle.sides[kSideLowX].count, 6u);
    EXPECT_EQ(middle.sides[kSideHighX].count, 6u);
    EXPECT_EQ(middle.sides[kSideLowY].count, 0u);

    // Cut through just beyond the middle tile's high X side: there the skirt
    // is a real wall and moves into the core.
    for (int iy = 0; iy < f.ny; ++iy) f.at(129, iy) = HeightField::empty();
    middle = meshTile(f, 1, 0, 0);
    EXPECT_EQ(middle.sides[kSideHighX].count, 0u);
    EXPECT_EQ(middle.sides[kSideLowX].count, 2u * 3 * 64);
}

TEST(Shapes, ToolSitsOnItsTipAndFixturesOnTheirBoxes)
{
    Scene s = samples::finishedBlock();
    Mesh tool = toolMesh(s.tool, MachineKind::Mill);
    ASSERT_FALSE(tool.empty());
    double zMin = 1e9, zMax = -1e9, rMax = 0;
    for (const auto& v : tool.vertices) {
        zMin = std::min(zMin, double(v.pz));
        zMax = std::max(zMax, double(v.pz));
        rMax = std::max(rMax, std::hypot(double(v.px), double(v.py)));
    }
    EXPECT_NEAR(zMin, 0, 1e-6);
    EXPECT_NEAR(zMax, 20 + 20 + 25, 1e-4);
    EXPECT_NEAR(rMax, 15, 1e-4);
    s.tool.showHolder = false;
    EXPECT_NEAR(rMax, 15, 1e-4);
    double noHolderTop = -1e9;
    for (const auto& v : toolMesh(s.tool, MachineKind::Mill).vertices)
        noHolderTop = std::max(noHolderTop, double(v.pz));
    EXPECT_NEAR(noHolderTop, 40, 1e-4);

    Mesh fixtures = fixturesMesh(s.fixtures, MachineKind::Mill);
    EXPECT_EQ(fixtures.triangleCount(), 2u * 12);
    for (const auto& v : fixtures.vertices) {
        EXPECT_TRUE(v.px <= 0 + 1e-6 || v.px >= 100 - 1e-6);
        EXPECT_GE(v.pz, -35 - 1e-6);
    }
}
