#include "EngineTestFiles.h"
#include "core/Engine.h"
#include "core/SceneCopy.h"

#include <gtest/gtest.h>

#include <cmath>

namespace talvora::engine {
namespace {

TEST(SceneFiller, MillSceneFollowsTheCutAndTouchesOnlyChangedTiles)
{
    test::JobFolder folder;
    Engine engine;
    MachiningSettings settings;
    settings.millColumnBudget = 400 * 400;
    engine.setSettings(settings);
    std::string stream = test::millHeader("0 24000 0.0000 0.0000 0.0000 40.0000 40.0000 20.0000\n"
                                          "0 24004 -20.0000 5.0000 -10.0000 20.0000 30.0000 20.0000\n") +
                         "2 6000 -1.0000\n" + test::millToolRecord(2, 0, 1, 4) +
                         "3 7001 2 2 30\n4 6000 100\n4 7001 2 2 18\n99 13002\n";
    ASSERT_EQ(engine.loadJob(folder.job(test::millSetup(), stream)), 0) << engine.lastError();
    render::Scene scene;
    engine.fillScene(scene);
    EXPECT_EQ(scene.machine, render::MachineKind::Mill);
    ASSERT_EQ(scene.mill.nx, 400);
    EXPECT_FLOAT_EQ(scene.mill.at(200, 200), 20);
    ASSERT_EQ(scene.fixtures.boxes.size(), 1u);
    auto before = scene.mill.tileRevision;

    engine.setSpeed(100);
    engine.play();
    engine.fillScene(scene);
    EXPECT_NEAR(scene.mill.at(20, 20), 18, 1e-6); // column centre (2.05, 2.05) under the cutter
    EXPECT_EQ(scene.tool.kind, render::ToolKind::MillCutter);
    EXPECT_DOUBLE_EQ(scene.tool.position.z, 18);
    int changed = 0;
    for (size_t t = 0; t < before.size(); ++t) changed += scene.mill.tileRevision[t] != before[t];
    EXPECT_EQ(changed, 1); // the hole lies in the first tile only
}

// One filler can fill several scenes: a scene it did not fill last, or one changed since, must
// not be passed over as though it held what the machining held at the last fill.
TEST(SceneFiller, MillSceneFilledElsewhereSinceCatchesUp)
{
    test::JobFolder folder;
    Engine engine;
    MachiningSettings settings;
    settings.millColumnBudget = 400 * 400;
    engine.setSettings(settings);
    std::string stream = test::millHeader("0 24000 0.0000 0.0000 0.0000 40.0000 40.0000 20.0000\n") +
                         "2 6000 -1.0000\n" + test::millToolRecord(2, 0, 1, 4) +
                         "3 7001 2 2 30\n4 6000 100\n4 7001 2 2 18\n99 13002\n";
    ASSERT_EQ(engine.loadJob(folder.job(test::millSetup(), stream)), 0) << engine.lastError();
    render::Scene current, earlier;
    engine.fillScene(current);
    earlier = current;
    engine.setSpeed(100);
    engine.play();
    engine.fillScene(current);
    engine.fillScene(earlier); // the machining did not move since the last fill, but this scene is behind
    EXPECT_NEAR(earlier.mill.at(20, 20), 18, 1e-6);
    EXPECT_EQ(earlier.mill.tileRevision, current.mill.tileRevision);

    // A column changed without its tile's counter moving is the caller's fault; one whose counter
    // moved is read again.
    current.mill.at(300, 300) = 5;
    current.mill.markChanged(300, 300, 300, 300);
    engine.fillScene(current);
    EXPECT_FLOAT_EQ(current.mill.at(300, 300), 20);
}

TEST(SceneFiller, LatheSceneHasTheProfileTheInsertAndTheChuck)
{
    test::JobFolder folder;
    Engine engine;
    std::string stream = test::latheHeader("0 24220 -20.0000 -20.0000 0.0000 40.0000 40.0000 60.0000\n"
                                           "0 24222 -26.0000 -26.0000 -15.0000 52.0000 52.0000 25.0000\n") +
                         "2 6000 -1.0000\n" + test::insertRecords(2, 0, test::diamondInsert()) +
                         "3 7001 18 0 62\n4 6000 100\n4 7001 18 0 50\n99 13002\n";
    ASSERT_EQ(engine.loadJob(folder.job(test::latheSetup(), stream)), 0) << engine.lastError();
    engine.setSpeed(100);
    engine.play();
    render::Scene scene;
    engine.fillScene(scene);
    EXPECT_EQ(scene.machine, render::MachineKind::Lathe);
    ASSERT_EQ(scene.lathe.polygons.size(), 1u);
    EXPECT_GT(scene.lathe.revision, 0u);
    EXPECT_EQ(scene.tool.kind, render::ToolKind::LatheInsert);
    EXPECT_GE(scene.tool.lathe.insert.size(), 4u);
    ASSERT_EQ(scene.fixtures.cylinders.size(), 1u);
    EXPECT_DOUBLE_EQ(scene.fixtures.cylinders[0].radius, 26);
    auto revision = scene.lathe.revision;
    engine.fillScene(scene);
    EXPECT_EQ(scene.lathe.revision, revision); // nothing new, nothing re-meshed
}

TEST(SceneCopy, ViewsTakeTheChangedTilesAndKeepTheirOwnChoices)
{
    test::JobFolder folder;
    Engine engine;
    MachiningSettings settings;
    settings.millColumnBudget = 400 * 400;
    engine.setSettings(settings);
    std::string stream = test::millHeader("0 24000 0.0000 0.0000 0.0000 40.0000 40.0000 20.0000\n") +
                         "2 6000 -1.0000\n" + test::millToolRecord(2, 0, 1, 4) +
                         "3 7001 2 2 30\n4 6000 100\n4 7001 2 2 18\n99 13002\n";
    ASSERT_EQ(engine.loadJob(folder.job(test::millSetup(), stream)), 0) << engine.lastError();
    render::Scene shared, view;
    view.transparentStock = true;
    view.axes.visible = false;
    engine.fillScene(shared);
    EXPECT_TRUE(copySceneChanges(shared, view));
    EXPECT_EQ(view.mill.top, shared.mill.top);
    EXPECT_EQ(view.mill.tileRevision, shared.mill.tileRevision);
    // Nothing moved: the view's picture is the same and need not be drawn again.
    EXPECT_FALSE(copySceneChanges(shared, view));

    engine.setSpeed(100);
    engine.play();
    engine.fillScene(shared);
    // A column the view holds wrongly in an unchanged tile stays wrong: only changed tiles are copied.
    view.mill.at(399, 399) = 1;
    EXPECT_TRUE(copySceneChanges(shared, view));
    EXPECT_NEAR(view.mill.at(20, 20), 18, 1e-6);
    EXPECT_EQ(view.mill.at(399, 399), 1);
    EXPECT_EQ(view.mill.tileRevision, shared.mill.tileRevision);
    EXPECT_EQ(view.tool, shared.tool);
    EXPECT_TRUE(view.transparentStock);
    EXPECT_FALSE(view.axes.visible);
    // Whether the tool shows its holder is the view's own choice, and no change of the scene.
    view.tool.showHolder = false;
    EXPECT_FALSE(copySceneChanges(shared, view));
    EXPECT_FALSE(view.tool.showHolder);
}

} // namespace
} // namespace talvora::engine
