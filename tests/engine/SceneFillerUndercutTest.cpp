// The render scene of a dovetail slot: what the engine's height field keeps under the overhang
// reaches the views, and goes again when a cut from above takes the overhang away.
#include "EngineTestFiles.h"
#include "core/Engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace talvora::engine {
namespace {

std::size_t overhangCount(const render::HeightField& field)
{
    std::size_t n = 0;
    for (const auto& tile : field.overhangs) n += tile.size();
    return n;
}

TEST(SceneFillerUndercut, OverhangsFollowTheDovetailAndGoWithTheCutFromAbove)
{
    test::JobFolder folder;
    Engine engine;
    MachiningSettings settings;
    settings.millColumnBudget = 400 * 400; // 0.1 mm columns
    engine.setSettings(settings);
    // A dovetail 10 wide with a neck of 4 and 45 degree flanks along y = 20, 12 above the block's
    // bottom; then a flat cutter 20 wide along the slot at the height of its floor.
    std::string stream = test::millHeader("0 24000 0.0000 0.0000 0.0000 40.0000 40.0000 20.0000\n") +
                         "2 6000 -1.0000\n" + test::millToolRecord(2, 0, 8, 10, 5, 0, 4, 45) +
                         "3 7001 -10 20 30\n3 7001 -10 20 12\n4 6000 100\n4 7001 50 20 12\n"
                         "5 6000 -1.0000\n" +
                         test::millToolRecord(5, 1, 1, 20, 30) +
                         "6 7001 -15 20 30\n6 7001 -15 20 12\n7 6000 100\n7 7001 55 20 12\n99 13002\n";
    ASSERT_EQ(engine.loadJob(folder.job(test::millSetup(), stream)), 0) << engine.lastError();
    render::Scene scene;
    engine.fillScene(scene);
    ASSERT_EQ(scene.mill.nx, 400);
    EXPECT_EQ(overhangCount(scene.mill), 0u);

    engine.setSpeed(100);
    engine.setStopMode(StopMode::ToolChange, true);
    ASSERT_EQ(engine.play(), PlayResult::StopMode); // at the dovetail's tool change
    ASSERT_EQ(engine.play(), PlayResult::StopMode); // the slot is cut, the flat cutter comes in
    engine.fillScene(scene);
    const auto& field = scene.mill;
    // Column (200, 235) has its centre 3.55 from the slot's axis, under the flank that rises to
    // 12 + (5 - 3.55) there; its ground ends at the slot's floor.
    const auto& tile = field.overhangs[field.tileOf(200, 235)];
    auto it =
        std::find_if(tile.begin(), tile.end(), [](const render::Overhang& o) { return o.ix == 200 && o.iy == 235; });
    ASSERT_NE(it, tile.end());
    EXPECT_NEAR(it->bottom, 13.45, 1e-4);
    EXPECT_FLOAT_EQ(it->top, 20);
    EXPECT_NEAR(field.at(200, 235), 12, 1e-4);
    EXPECT_NEAR(field.at(200, 215), 12, 1e-4); // under the neck: plain, at the floor
    EXPECT_FLOAT_EQ(field.at(200, 255), 20);   // beyond the dovetail: uncut
    // Overhangs lie on both sides of the slot, in every column along it.
    EXPECT_EQ(overhangCount(field), 2u * 400 * 30);
    for (const auto& list : field.overhangs)
        for (std::size_t k = 1; k < list.size(); ++k)
            ASSERT_LT(std::pair(list[k - 1].iy, list[k - 1].ix), std::pair(list[k].iy, list[k].ix));

    const auto before = field.tileRevision;
    engine.setStopMode(StopMode::ToolChange, false);
    ASSERT_EQ(engine.play(), PlayResult::Ended);
    engine.fillScene(scene);
    EXPECT_EQ(overhangCount(field), 0u);
    EXPECT_NEAR(field.at(200, 235), 12, 1e-4);
    const std::size_t t = field.tileOf(200, 235);
    EXPECT_NE(field.tileRevision[t], before[t]); // its meshes are made again
}

} // namespace
} // namespace talvora::engine
