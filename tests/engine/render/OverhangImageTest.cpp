// Pictures of a dovetail slot: the cavity under the overhang shows from the
// side and from below, and the overhangs keep to the triangle budget.
#include <gtest/gtest.h>

#include "RenderImageFixture.h"
#include "SampleScenes.h"

using namespace talvora::render;

namespace {

// What the views drew before overhangs: every column full from the floor to
// the top of its material.
Scene filledIn(Scene s)
{
    for (auto& tile : s.mill.overhangs) {
        for (const Overhang& o : tile) s.mill.at(o.ix, o.iy) = o.top;
        tile.clear();
    }
    s.mill.markChanged(0, 0, s.mill.nx - 1, s.mill.ny - 1);
    return s;
}

} // namespace

TEST_F(RenderImage, DovetailCavityShowsFromTheSideAndFromBelow)
{
    const Scene s = samples::dovetailBlock(60, 0.25); // slot along Y at x 30
    // Looking along the slot at the block's front face (y 0).
    const Camera front = frame(s, -90, 90);
    const QImage img = renderer->render(s, front);
    struct Probe {
        const char* where;
        double x, z;
        bool stock;
    } probes[] = {
        {"cavity under the left overhang", 25, -7.5, false},
        {"cavity under the right overhang", 35, -7.5, false},
        {"left overhang", 25, -3, true},
        {"right overhang", 35, -3, true},
        {"neck", 30, -4, false},
        {"stock under the cavity", 25, -12, true},
        {"stock beside the dovetail", 22, -7.5, true},
    };
    for (const auto& p : probes) EXPECT_EQ(!isBackground(pixelAt(img, front, {p.x, 0, p.z})), p.stock) << p.where;
    const QImage old = renderer->render(filledIn(s), front);
    EXPECT_FALSE(isBackground(pixelAt(old, front, {25, 0, -7.5}))); // what the cavity looked like before

    // From a little below, the eye looks into the cavity's mouth and up at
    // its ceiling, a face turned away from the light unlike the front face.
    const Camera below = frame(s, -90, 100);
    const QImage up = renderer->render(s, below);
    const QColor mouth = pixelAt(up, below, {25.5, 0, -7.6}), face = pixelAt(up, below, {15, 0, -5});
    EXPECT_FALSE(isBackground(mouth));
    EXPECT_GT(std::abs(mouth.lightness() - face.lightness()), 40);
    const QImage upOld = renderer->render(filledIn(s), below);
    EXPECT_EQ(pixelAt(upOld, below, {25.5, 0, -7.6}), pixelAt(upOld, below, {15, 0, -5}));

    // See-through stock from above: beside the dovetail, where ledges lie on
    // the ground's top, the top is seen once, as it is further away than
    // they reach.
    Scene glass = s;
    glass.transparentStock = true;
    const Camera top = frame(glass, -90, 0);
    const QImage seen = renderer->render(glass, top);
    EXPECT_EQ(pixelAt(seen, top, {23, 30, 0}), pixelAt(seen, top, {4, 30, 0}));
    EXPECT_NE(pixelAt(seen, top, {25, 30, 0}), pixelAt(seen, top, {4, 30, 0})); // the cavity shows through
}

TEST_F(RenderImage, OverhangsAreMeshedOnlyWhenTheirTilesChangeAndGoWithThem)
{
    OffscreenRenderer fresh;
    Scene s = samples::dovetailBlock(60, 0.25);
    const Camera cam = frame(s, -70, 80);
    fresh.render(s, cam);
    // The slot crosses tiles 1 and 2 of each of the 4 rows of tiles.
    EXPECT_EQ(fresh.lastFrame().overhangTilesMeshed, 8);
    const std::size_t all = fresh.lastFrame().overhangTriangles;
    EXPECT_GT(all, 0u);
    fresh.render(s, cam);
    EXPECT_EQ(fresh.lastFrame().overhangTilesMeshed, 0);
    EXPECT_EQ(fresh.lastFrame().overhangTriangles, all);

    // A cut from above through one tile's overhangs: they go, and the
    // neighbouring tiles with overhangs are meshed again, nothing else.
    HeightField& f = s.mill;
    const std::size_t tile = f.tileOf(100, 10);
    for (const Overhang& o : f.overhangs[tile]) f.at(o.ix, o.iy) = o.bottom - 1;
    f.overhangs[tile].clear();
    f.markChanged(64, 0, 127, 63);
    fresh.render(s, cam);
    EXPECT_EQ(fresh.lastFrame().overhangTilesMeshed, 2); // the tiles right of it and above it
    EXPECT_LT(fresh.lastFrame().overhangTriangles, all);

    Scene plain = filledIn(s);
    fresh.render(plain, cam);
    EXPECT_EQ(fresh.lastFrame().overhangTriangles, 0u);
}

TEST_F(RenderImage, DovetailSlotKeepsToTheTriangleBudget)
{
    // 100 mm of dovetail at 0.1 mm columns, as large as the view allows:
    // along Y its faces merge along the slot; at an angle they merge little
    // and are drawn coarser, within their share of the budget.
    struct Case {
        double angle;
        std::size_t most;
    } cases[] = {{0, 6000}, {30, 20000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.angle);
        OffscreenRenderer fresh;
        const Scene s = samples::dovetailBlock(100, 0.1, c.angle);
        fresh.render(s, frame(s, -60, 60, 1280, 720));
        const FrameStats& stats = fresh.lastFrame();
        EXPECT_GT(stats.overhangTriangles, 0u);
        EXPECT_LE(stats.overhangTriangles, c.most);
        EXPECT_LE(double(stats.overhangTriangles),
                  fresh.options().overhangShare * double(fresh.options().triangleBudget));
        EXPECT_LE(stats.triangles, fresh.options().triangleBudget);
    }
}
