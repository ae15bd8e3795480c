// Pictures rendered off screen and on screen, checked by what must be where.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>

#include "RenderImageFixture.h"
#include "SampleScenes.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/SceneBounds.h"
#include "engine/render/SceneView.h"

using namespace talvora::render;

// Qt's X11 platform opens a D-Bus connection whose buffer lives as long as
// the process; it is not ours to free.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace {

// World point of the lathe's front plane at spindle position z and signed
// radius x (negative: below the axis).
Vec3 latheFront(double z, double x) { return {0, z, x}; }

} // namespace

TEST_F(RenderImage, TurnedPartShowsItsProfileInTheFrontView)
{
    Scene s = samples::turnedPart();
    s.tool.kind = ToolKind::None;
    s.axes.visible = false;
    Camera cam = frame(s, 0, 90);
    QImage img = renderer->render(s, cam);
    ASSERT_EQ(img.size(), QSize(400, 300));
    struct Probe {
        const char* where;
        double z, x;
        bool part;
    } probes[] = {
        {"turned diameter", -10, 12, true},
        {"removed ring", -10, 17.5, false},
        {"removed ring below the axis", -10, -17.5, false},
        {"uncut bar", -35, 17.5, true},
        {"uncut bar below the axis", -35, -17.5, true},
        {"beyond the end face", 3, 5, false},
        {"above the bar", -35, 22, false},
    };
    for (const auto& p : probes) {
        SCOPED_TRACE(p.where);
        EXPECT_EQ(!isBackground(pixelAt(img, cam, latheFront(p.z, p.x))), p.part);
    }
}

TEST_F(RenderImage, ThreadTeethShowInTheSilhouette)
{
    Scene s = samples::turnedPart();
    s.fixtures = {};
    s.tool.kind = ToolKind::None;
    s.axes.visible = false;
    s.lathe.threads.push_back({-15, -3, 3, 30, 26, false});
    Camera cam = frame(s, 0, 90, 800, 600);
    QImage img = renderer->render(s, cam);
    // Just inside the major diameter the outline alternates between tooth
    // and gap along the thread; the plain diameter beside it is solid.
    int part = 0, gap = 0;
    for (double z = -14; z < -4; z += 0.25) {
        if (isBackground(pixelAt(img, cam, latheFront(z, 14.6))))
            ++gap;
        else
            ++part;
    }
    EXPECT_GT(part, 8);
    EXPECT_GT(gap, 8);
    EXPECT_FALSE(isBackground(pixelAt(img, cam, latheFront(-1.5, 14.6))));

    // In section the cut face shows the teeth too: section colour in the
    // teeth, the far flanks in the grooves.
    s.section = LatheSection::ThreeQuarter;
    img = renderer->render(s, cam);
    int tooth = 0, groove = 0;
    for (double z = -14; z < -4; z += 0.25) {
        if (isSection(pixelAt(img, cam, latheFront(z, 14.6))))
            ++tooth;
        else
            ++groove;
    }
    EXPECT_GT(tooth, 8);
    EXPECT_GT(groove, 8);
    EXPECT_TRUE(isSection(pixelAt(img, cam, latheFront(-10, 12)))); // below the root
}

TEST_F(RenderImage, ThreeQuarterSectionShowsTheWallInSection)
{
    struct Probe {
        const char* where;
        double z, x;
        bool sectionWhole, sectionCut;
    } probes[] = {
        {"wall above the axis", -25, 15, false, true},
        {"wall below the axis", -25, -15, false, false},
        {"bore above the axis", -25, 5, false, false},
    };
    for (auto section : {LatheSection::Whole, LatheSection::ThreeQuarter}) {
        Scene s = samples::tube(section);
        Camera cam = frame(s, 0, 90);
        QImage img = renderer->render(s, cam);
        for (const auto& p : probes) {
            SCOPED_TRACE(std::string(p.where) + (section == LatheSection::Whole ? " whole" : " section"));
            QColor c = pixelAt(img, cam, latheFront(p.z, p.x));
            EXPECT_FALSE(isBackground(c)); // the far side of the bore is there
            EXPECT_EQ(isSection(c), section == LatheSection::Whole ? p.sectionWhole : p.sectionCut);
        }
    }
}

TEST_F(RenderImage, PocketedBlockShowsPocketWallsAndSeesThroughTheHole)
{
    Scene s = samples::pocketedBlock(0.25, true);
    // From the top: background through the hole, stock elsewhere.
    Camera top = frame(s, -90, 0);
    QImage img = renderer->render(s, top);
    EXPECT_TRUE(isBackground(pixelAt(img, top, {10, 10, 0})));
    EXPECT_FALSE(isBackground(pixelAt(img, top, {10, 20, 0})));
    EXPECT_FALSE(isBackground(pixelAt(img, top, {30, 20, -5})));
    EXPECT_TRUE(isBackground(pixelAt(img, top, {-5, 20, 0})));

    // From the front and above, the far wall of the pocket faces the eye and
    // is shaded unlike the top and the floor.
    Camera oblique = frame(s, -90, 50);
    img = renderer->render(s, oblique);
    QColor topFace = pixelAt(img, oblique, {30, 35, 0});
    QColor floor = pixelAt(img, oblique, {30, 25, -5});
    QColor farWall = pixelAt(img, oblique, {30, 30, -2.5});
    EXPECT_EQ(topFace, floor);
    EXPECT_GT(std::abs(farWall.lightness() - topFace.lightness()), 12);

    // An uncut block shows top face where the wall was.
    Scene plain = samples::pocketedBlock(0.25);
    for (float& h : plain.mill.top) h = 0;
    img = renderer->render(plain, oblique);
    EXPECT_EQ(pixelAt(img, oblique, {30, 30, -2.5}), topFace);
}

TEST_F(RenderImage, ToolHolderAndHiddenFixturesShowWhenAsked)
{
    Scene s = samples::finishedBlock();
    s.axes.visible = false;
    Camera cam = frame(s, -90, 90); // from the front, Z up
    QImage img = renderer->render(s, cam);
    auto isTool = [](const QColor& c) { return c.red() > c.blue() + 40 && c.green() > c.blue() + 20; };
    EXPECT_TRUE(isTool(pixelAt(img, cam, {50, 0, 15}))); // shank
    EXPECT_TRUE(isTool(pixelAt(img, cam, {50, 0, 55}))); // holder
    s.tool.showHolder = false;
    img = renderer->render(s, cam);
    EXPECT_TRUE(isBackground(pixelAt(img, cam, {50, 0, 55})));

    // From above, opaque stock hides a box beneath it; see-through stock
    // shows it, so the top over the box differs from the top elsewhere.
    Scene block = samples::pocketedBlock(0.5);
    block.fixtures.boxes = {{{5, 25, -30}, {15, 35, -25}}};
    Camera top = frame(block, -90, 0);
    img = renderer->render(block, top);
    EXPECT_EQ(pixelAt(img, top, {10, 30, 0}), pixelAt(img, top, {50, 30, 0}));
    block.transparentStock = true;
    img = renderer->render(block, top);
    EXPECT_NE(pixelAt(img, top, {10, 30, 0}), pixelAt(img, top, {50, 30, 0}));
    EXPECT_FALSE(isBackground(pixelAt(img, top, {50, 30, 0})));
}

TEST_F(RenderImage, OnlyChangedTilesAreMeshedAgain)
{
    auto s = std::make_shared<Scene>(samples::pocketedBlock(0.25));
    Camera cam = frame(*s, -60, 60);
    renderer->render(*s, cam);
    renderer->render(*s, cam);
    EXPECT_EQ(renderer->lastFrame().tilesMeshed, 0);
    EXPECT_GT(renderer->lastFrame().tilesDrawn, 4);

    s->mill.at(130, 70) = -2; // tile (2, 1)
    s->mill.markChanged(130, 70, 130, 70);
    renderer->render(*s, cam);
    EXPECT_LE(renderer->lastFrame().tilesMeshed, 1);
    // Its level may stay the same; a wider change forces a finer one.
    for (int x = 130; x < 190 && x < s->mill.nx; ++x) s->mill.at(x, 80) = -10;
    s->mill.markChanged(130, 80, 189, 80);
    renderer->render(*s, cam);
    EXPECT_EQ(renderer->lastFrame().tilesMeshed, 1);
}

namespace {

// Pixels of two pictures of one size whose colours differ by more than shading noise: a tile's
// shading near its edge may lag a cut in the tile beside it by a level or so.
int pixelsApart(const QImage& a, const QImage& b)
{
    int apart = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
            apart += std::max({std::abs(p.red() - q.red()), std::abs(p.green() - q.green()),
                               std::abs(p.blue() - q.blue())}) > 4;
        }
    return apart;
}

} // namespace

// Tiles share buffers with their neighbours in the row: a view that follows the cut must show every
// changed tile in the very next frame, as a view drawing the scene afresh does.
TEST_F(RenderImage, CutTilesShowInTheNextFrame)
{
    Scene s = samples::finishedBlock(0.5);
    const Camera cam = frame(s, -60, 60, 640, 360);
    OffscreenRenderer following;
    following.options().levelChangesPerFrame = 1000; // no tile waits for its level
    following.render(s, cam);
    struct Cut {
        const char* what;
        int x0, y0, x1, y1;
        float depth;
    } cuts[] = {
        {"a pocket in one tile", 300, 300, 340, 340, 6},
        {"a groove across a row of tiles", 0, 520, 999, 530, 3},
        {"the same tile again", 310, 310, 320, 320, 4},
        {"a slot across two rows, through to the floor", 700, 100, 720, 200, 40},
    };
    for (const Cut& cut : cuts) {
        SCOPED_TRACE(cut.what);
        for (int iy = cut.y0; iy <= cut.y1; ++iy)
            for (int ix = cut.x0; ix <= cut.x1; ++ix)
                s.mill.at(ix, iy) = std::max(s.mill.at(ix, iy) - cut.depth, s.mill.floor);
        s.mill.markChanged(cut.x0, cut.y0, cut.x1, cut.y1);
        const QImage followed = following.render(s, cam);
        EXPECT_GT(following.lastFrame().tilesMeshed, 0);
        OffscreenRenderer fresh;
        EXPECT_EQ(pixelsApart(followed, fresh.render(s, cam)), 0);
    }
}

TEST_F(RenderImage, ZoomingSpreadsTheNewLevelsOverFrames)
{
    OffscreenRenderer fresh; // meshes of its own, none left by other tests
    Scene s = samples::finishedBlock(0.5);
    Camera cam = frame(s, -60, 60, 640, 360);
    fresh.render(s, cam);
    EXPECT_EQ(fresh.lastFrame().tilesMeshed, 16 * 16); // everything, at once
    EXPECT_EQ(fresh.lastFrame().pendingTiles, 0);

    cam.zoomToRectangle(240, 135, 160, 90); // four times: fewer tiles, each finer
    fresh.render(s, cam);
    const int limit = fresh.options().levelChangesPerFrame;
    EXPECT_LE(fresh.lastFrame().tilesMeshed, limit);
    EXPECT_GT(fresh.lastFrame().pendingTiles, 0);
    int frames = 1;
    while (fresh.lastFrame().pendingTiles > 0 && frames < 100) {
        fresh.render(s, cam);
        EXPECT_LE(fresh.lastFrame().tilesMeshed, limit);
        ++frames;
    }
    EXPECT_EQ(fresh.lastFrame().pendingTiles, 0);
    fresh.render(s, cam);
    EXPECT_EQ(fresh.lastFrame().tilesMeshed, 0); // settled

    // Changed columns are never kept waiting, even when level changes are.
    fresh.options().levelChangesPerFrame = 0;
    s.mill.at(500, 500) -= 3;
    s.mill.markChanged(500, 500, 500, 500);
    cam.zoomOutStep();
    fresh.render(s, cam);
    EXPECT_EQ(fresh.lastFrame().tilesMeshed, 1);
    EXPECT_GT(fresh.lastFrame().pendingTiles, 0);
}

TEST_F(RenderImage, DetailIsLoweredToTheTriangleBudget)
{
    Scene s = samples::finishedBlock(0.5);
    s.tool.kind = ToolKind::None; // count the stock alone
    s.fixtures = {};
    s.axes.visible = false;
    Camera cam = frame(s, -60, 60, 1280, 720);
    renderer->render(s, cam);
    const std::size_t budget = renderer->options().triangleBudget;
    // The ripple needs more than the budget everywhere: it is spent, and
    // not overspent.
    EXPECT_LE(renderer->lastFrame().triangles, budget);
    EXPECT_GT(renderer->lastFrame().triangles, budget * 9 / 10);
    EXPECT_EQ(renderer->lastFrame().tilesDrawn, 16 * 16);
}

TEST_F(RenderImage, PngFileAndErrors)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Scene s = samples::turnedPart();
    QString error;
    const QString path = dir.filePath("part.png");
    ASSERT_TRUE(renderScenePng(s, 30, 65, 320, 200, path, &error)) << error.toStdString();
    QImage img(path);
    EXPECT_EQ(img.size(), QSize(320, 200));
    EXPECT_FALSE(isBackground(img.pixelColor(160, 100)));

    EXPECT_FALSE(renderScenePng(s, 30, 65, 320, 200, dir.filePath("missing/part.png"), &error));
    EXPECT_TRUE(error.contains("missing/part.png"));

    Scene broken = samples::pocketedBlock(1);
    broken.mill.tileRevision.pop_back();
    EXPECT_FALSE(renderScenePng(broken, 30, 65, 320, 200, path, &error));
    EXPECT_TRUE(error.contains("height field"));
}

TEST_F(RenderImage, MultisamplingBlendsOnlyTheEdges)
{
    Scene s = samples::pocketedBlock(0.5);
    for (float& h : s.mill.top) h = 0; // a plain block: from above, one face
    Camera top = frame(s, -80, 0);     // turned a little so edges cross pixels
    auto blended = [&](const QImage& img) {
        const QColor face = pixelAt(img, top, {30, 20, 0});
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                QColor c = img.pixelColor(x, y);
                n += !isBackground(c) && c != face;
            }
        return n;
    };
    EXPECT_EQ(blended(renderer->render(s, top)), 0);
    OffscreenRenderer smooth(4);
    EXPECT_GT(blended(smooth.render(s, top)), 100);
}

TEST_F(RenderImage, WidgetViewDrawsTheScene)
{
    SceneView view;
    view.resize(300, 200);
    view.setScene(std::make_shared<Scene>(samples::turnedPart()));
    view.setOrientation(0, 90);
    view.show();
    QImage img = view.grabFramebuffer();
    ASSERT_FALSE(img.isNull());
    const Camera& cam = view.camera();
    EXPECT_FALSE(isBackground(pixelAt(img, cam, latheFront(-35, 10))));
    EXPECT_TRUE(isBackground(pixelAt(img, cam, latheFront(-35, 24))));

    // A malformed scene leaves the view empty instead of failing.
    auto broken = std::make_shared<Scene>(samples::pocketedBlock(1));
    broken->mill.top.resize(10);
    view.setScene(broken, true);
    img = view.grabFramebuffer();
    EXPECT_TRUE(isBackground(img.pixelColor(150, 100)));
}
