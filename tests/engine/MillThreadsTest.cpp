/*
 * Plays one job with one, two and three mill threads and expects the same heights bit for bit, the
 * same collisions in the same order and the same error count. job() builds a mixed stream: ramped
 * ball raster rows, a rapid into the stock, an arc, and a flat cutter plunged deeper than its
 * flutes. play() loads it with small move batches and runs it to the end.
 */
#include "EngineTestFiles.h"
#include "core/Engine.h"
#include "core/Query.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <sstream>

namespace talvora::engine {
namespace {

// A ball raster of ramped 1 mm segments with a rapid into the block half-way, an arc in XY, then a
// flat cutter plunging deeper than its flutes: heights and findings of every kind.
std::string job()
{
    std::ostringstream s;
    s << test::millHeader("0 24000 0.0000 0.0000 0.0000 40.0000 40.0000 20.0000\n") << "2 6000 -1.0000\n"
      << test::millToolRecord(2, 0, 2, 6, 30) << "3 7001 0 5 25\n4 6000 1000\n";
    int line = 5;
    // Writes the current line number first; the number only advances where line is incremented, so
    // all 26 points of a raster row share one line number.
    auto record = [&](const std::string& text) { s << line << " " << text << "\n"; };
    for (int row = 0; row < 24; ++row, ++line) {
        const double y = 5 + 0.5 * row;
        for (int i = 0; i <= 25; ++i) {
            // Odd rows run X from 25 down to 0, so the rows join up end to end.
            const double x = row % 2 ? 25 - i : i;
            std::ostringstream point;
            // The ramp height is 18 + 1.5 sin(0.3x) cos(0.2y), which stays between 16.5 and 19.5.
            point << "7001 " << x << " " << y << " " << 18 + 1.5 * std::sin(x * 0.3) * std::cos(y * 0.2);
            record(point.str());
        }
        // After row 12, a rapid goes down to Z 15 at X 30, Y 30 and back up, which gives the
        // RapidIntoStock finding.
        if (row == 12) {
            ++line;
            record("6000 -1.0000");
            record("7001 30 30 15");
            record("7001 30 30 25");
            record("6000 1000");
        }
    }
    record("7001 30 20 17");
    ++line;
    record("7173 25 20 17 30 20.0001 17");
    ++line;
    record("6000 -1.0000");
    // A second tool record follows; that tool then plunges from Z 30 to Z 12 at feed 300 and rises
    // again, which is where the ToolBody finding comes from.
    s << test::millToolRecord(line, 1, 1, 10, 5);
    record("7001 30 8 30");
    ++line;
    record("6000 300");
    record("7001 30 8 12");
    ++line;
    record("6000 -1.0000");
    record("7001 30 8 30");
    s << "99 13002\n";
    return s.str();
}

struct Outcome {
    HeightGrid grid;
    std::vector<Collision> collisions;
    std::int32_t errors = 0;
};

Outcome play(int threads)
{
    test::JobFolder folder;
    Engine engine;
    MachiningSettings settings;
    settings.millColumnBudget = 400 * 400; // 0.1 mm columns
    settings.millThreads = threads;
    settings.millBatchMoves = 64; // several batches
    engine.setSettings(settings);
    EXPECT_EQ(engine.loadJob(folder.job(test::millSetup(), job())), 0) << engine.lastError();
    engine.setSpeed(100);
    engine.play();
    return {heightGrid(engine), collisionList(engine), engine.status().errors};
}

TEST(MillThreads, CutTheSameHeightsAndFindTheSameCollisionsAsOneThread)
{
    const Outcome alone = play(1);
    ASSERT_GT(alone.grid.top.size(), 0u);
    // Both kinds of collision must be present, or matching collision lists would prove little.
    bool rapid = false, body = false;
    for (const auto& c : alone.collisions) {
        rapid = rapid || c.kind == CollisionKind::RapidIntoStock;
        body = body || c.kind == CollisionKind::ToolBody;
    }
    EXPECT_TRUE(rapid && body);
    for (int threads : {2, 3}) {
        SCOPED_TRACE(threads);
        const Outcome shared = play(threads);
        ASSERT_EQ(shared.grid.top.size(), alone.grid.top.size());
        // memcmp compares raw bits, so even a difference that float == would ignore, such as -0
        // against 0, counts as a mismatch.
        EXPECT_EQ(std::memcmp(shared.grid.top.data(), alone.grid.top.data(), alone.grid.top.size() * sizeof(float)), 0);
        ASSERT_EQ(shared.collisions.size(), alone.collisions.size());
        for (size_t k = 0; k < alone.collisions.size(); ++k) {
            EXPECT_EQ(shared.collisions[k].kind, alone.collisions[k].kind);
            EXPECT_EQ(shared.collisions[k].line, alone.collisions[k].line);
            EXPECT_EQ(shared.collisions[k].instruction, alone.collisions[k].instruction);
        }
        EXPECT_EQ(shared.errors, alone.errors);
    }
}

} // namespace
} // namespace talvora::engine
