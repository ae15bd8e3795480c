/*
 * Checks that Engine playback reports collisions, each with its kind and program line, in its
 * collision list, its status error count, its error list and its collision events. Each case
 * builds a job stream from test helpers: a mill or lathe header with stock, tool records, numbered
 * move records and the closing 99 13002 record. The stream is loaded through a JobFolder, then
 * played at speed 100. The stock, fixture and move coordinates below are chosen so that each case
 * hits exactly one body. Several tests install a callback that tags each collision event with the
 * record of the latest status report. With the collision stop mode on, play returns at each
 * collision and a later play resumes.
 */
#include "EngineTestFiles.h"
#include "core/Engine.h"
#include "core/Query.h"

#include <gtest/gtest.h>

namespace talvora::engine {
namespace {

using test::JobFolder;

// A box from (0,0,0) sized 40 by 40 by 20, so its top face is at Z 20.
const std::string kBlock = "0 24000 0.0000 0.0000 0.0000 40.0000 40.0000 20.0000\n";
// Two jaws, one on each side of the block, spanning X -20 to 0 and X 40 to 60 and reaching up to Z
// 10.
const std::string kJaws = "0 24004 -20.0000 5.0000 -10.0000 20.0000 30.0000 20.0000\n0 24004 40.0000 5.0000 -10.0000 "
                          "20.0000 30.0000 20.0000\n";
// A bar of radius 20 and length 60 over a chuck of radius 26 that reaches up to Z 10.
const std::string kBarWithChuck = "0 24220 -20.0000 -20.0000 0.0000 40.0000 40.0000 60.0000\n"
                                  "0 24222 -26.0000 -26.0000 -15.0000 52.0000 52.0000 25.0000\n";

// Lathe tool 0 at line 2: a 0.4 mm nose diamond on a narrow holder, with its tool-change records.
std::string latheToolWithHolder()
{
    // The narrow 3 mm holder lets the tests drive it into the bar.
    auto insert = test::diamondInsert(0.4);
    insert.holder = true;
    insert.holderWidth = 3;
    insert.holderHeight = 15;
    insert.holderAngle = 45;
    return "2 6000 -1.0000\n2 7001 100 0 200\n" + test::insertRecords(2, 0, insert);
}

// One scenario, with the first expected collision, or none for a clean run.
struct Case {
    const char* name;
    bool lathe;
    std::string stock;
    std::string moves;
    std::vector<std::pair<CollisionKind, std::int32_t>> expected;
};

TEST(Collisions, AreFoundWithTheirProgramLines)
{
    // With 5 mm flutes and the block top at Z 20, a cut to Z 17 stays within the flutes, while a
    // cut to Z 12 buries 8 mm and hits the tool body.
    const std::string millTool = "2 6000 -1.0000\n" + test::millToolRecord(2, 0, 1, 10, 5); // flutes 5 mm long
    const std::string latheTool = latheToolWithHolder();
    const std::vector<Case> cases = {
        {"clean mill cut",
         false,
         kBlock,
         millTool + "3 7001 20 20 30\n4 6000 100\n4 7001 20 20 17\n5 6000 -1.0000\n5 7001 20 20 30\n",
         {}},
        {"rapid into the block",
         false,
         kBlock,
         millTool + "3 7001 20 20 30\n4 7001 20 20 15\n",
         {{CollisionKind::RapidIntoStock, 4}}},
        {"cut deeper than the flutes",
         false,
         kBlock,
         millTool + "3 7001 20 20 30\n4 6000 100\n4 7001 20 20 12\n",
         {{CollisionKind::ToolBody, 4}}},
        {"cutter into a vise jaw",
         false,
         kBlock + kJaws,
         millTool + "3 7001 -10 20 30\n4 6000 100\n4 7001 -10 20 5\n",
         {{CollisionKind::Fixture, 4}}},
        {"clean turning",
         true,
         kBarWithChuck,
         latheTool + "3 7001 19 0 62\n4 6000 100\n4 7001 19 0 40\n5 7001 21 0 40\n",
         {}},
        {"rapid into the bar",
         true,
         kBarWithChuck,
         latheTool + "3 7001 19 0 62\n4 7001 19 0 40\n",
         {{CollisionKind::RapidIntoStock, 4}}},
        {"holder into the bar",
         true,
         kBarWithChuck,
         latheTool + "3 7001 5 0 62\n4 6000 100\n4 7001 5 0 55\n",
         {{CollisionKind::ToolBody, 4}}},
        {"insert into the chuck",
         true,
         kBarWithChuck,
         latheTool + "3 7001 24 0 62\n4 6000 100\n4 7001 24 0 5\n",
         {{CollisionKind::Fixture, 4}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        JobFolder folder;
        Engine engine;
        std::string stream =
            (c.lathe ? test::latheHeader(c.stock) : test::millHeader(c.stock)) + c.moves + "99 13002\n";
        ASSERT_EQ(engine.loadJob(folder.job(c.lathe ? test::latheSetup() : test::millSetup(), stream)), 0)
            << engine.lastError();
        engine.setSpeed(100);
        engine.play();
        auto found = collisionList(engine);
        std::vector<std::pair<CollisionKind, std::int32_t>> got;
        for (const auto& f : found) got.emplace_back(f.kind, f.line);
        // Only the first collision is compared, since after a crash later moves may report more.
        if (!got.empty()) got.resize(1); // the first one is what matters; a crash may go on
        EXPECT_EQ(got, c.expected);
        // The status error count, the collision list and the error list must all agree in size.
        EXPECT_EQ(engine.status().errors, static_cast<std::int32_t>(found.size()));
        // The job's error list holds each reported collision.
        ASSERT_EQ(engine.errors().size(), found.size());
        if (!found.empty()) {
            EXPECT_EQ(engine.errors()[0].kind, JobError::Kind::Collision);
            EXPECT_EQ(engine.errors()[0].line, found[0].line);
            EXPECT_EQ(engine.errors()[0].collision, found[0].kind);
        }
        // Rewinding clears the job's error list.
        engine.rewind();
        EXPECT_TRUE(engine.errors().empty());
    }
}

TEST(Collisions, AFailedLoadIsTheJobsError)
{
    JobFolder folder;
    Engine engine;
    folder.write("P.stp", test::millSetup());
    // A negative return means the load failed; the error list then holds exactly one LoadFailed
    // entry whose text equals lastError.
    EXPECT_LT(engine.loadJob(folder.write("P.job", "not a job\r\n")), 0);
    ASSERT_EQ(engine.errors().size(), 1u);
    EXPECT_EQ(engine.errors()[0].kind, JobError::Kind::LoadFailed);
    EXPECT_EQ(engine.errors()[0].text, engine.lastError());
}

// Tools as the lathe example holds them: the insert stands proud of a bar holder whose face is flush
// with the tip. Facing out along a shoulder just cut and rapids back over the cut diameter only graze.
TEST(Collisions, GrazingTheCutSurfaceIsNoCollision)
{
    // Builds a tool as the lathe example holds it: a 20 by 25 holder at 45 degrees carrying the
    // insert.
    auto tool = [](double ic, double alpha, double orient, double r) {
        InsertParameters insert;
        insert.kind = 1001;
        insert.name = "T1";
        insert.quadrant = 1;
        insert.inscribedCircle = ic;
        insert.alpha = alpha;
        insert.orient = orient;
        insert.cornerRadius = r;
        insert.holder = true;
        insert.holderWidth = 20;
        insert.holderHeight = 25;
        insert.holderAngle = 45;
        return insert;
    };
    const std::vector<std::pair<const char*, InsertParameters>> tools = {
        {"roughing 80 degree", tool(12.7, 80, 5, 0.8)}, {"finishing 35 degree", tool(9.525, 35, 52, 0.4)}};
    // Two passes down to shoulders, each followed by facing out along the shoulder and a rapid back.
    const std::string moves = "3 7001 22.2 0 62\n4 6000 100\n4 7001 14 0 62\n4 7001 14 0 35.1\n5 7001 20.5 0 35.1\n"
                              "6 6000 -1.0000\n6 7001 20.5 0 62\n6 7001 10 0 62\n7 6000 100\n7 7001 10 0 50\n"
                              "8 7001 14 0 50\n9 6000 -1.0000\n9 7001 14 0 62\n9 7001 30 0 80\n";
    for (const auto& [name, insert] : tools) {
        SCOPED_TRACE(name);
        JobFolder folder;
        Engine engine;
        std::string stream = test::latheHeader(kBarWithChuck) + "2 6000 -1.0000\n2 7001 100 0 200\n" +
                             test::insertRecords(2, 0, insert) + moves + "99 13002\n";
        ASSERT_EQ(engine.loadJob(folder.job(test::latheSetup(), stream)), 0) << engine.lastError();
        engine.setSpeed(100);
        engine.play();
        // Every reported collision fails the test with its kind and line, so one run lists them
        // all.
        for (const auto& c : collisionList(engine))
            ADD_FAILURE() << "collision of kind " << static_cast<int>(c.kind) << " on line " << c.line;
        EXPECT_EQ(engine.status().errors, 0);
    }
}

// Even-odd ray casting over every polygon at once: a horizontal ray from p toward +x flips `in` at
// each edge it crosses, so a point inside a nested hole counts as empty. Edges with equal y never
// pass the straddle test, which keeps the division from being by zero.
bool holdsMaterial(const std::vector<Polygon2>& profile, Point2 p)
{
    bool in = false;
    for (const auto& polygon : profile)
        for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++)
            if ((polygon[i].y > p.y) != (polygon[j].y > p.y) &&
                p.x <
                    (polygon[j].x - polygon[i].x) * (p.y - polygon[i].y) / (polygon[j].y - polygon[i].y) + polygon[i].x)
                in = !in;
    return in;
}

// Lathe cuts are checked in batches; each collision must still come with its own move, in the list
// and in the event, which follows the status record of that move.
TEST(Collisions, LatheCollisionsInsideABatchKeepTheirMove)
{
    const std::string tool = latheToolWithHolder();
    // The second case needs a bar wider than the tool's reach, so a move to X 31 clears it.
    const std::string kWideBar = "0 24220 -30.0000 -30.0000 0.0000 60.0000 60.0000 60.0000\n"; // radius 30
    struct Case {
        const char* name;
        std::string stock, moves;
        std::vector<std::int32_t> lines; // of the collisions, in order
        Point2 keptAtFirstStop{-1, -1};  // (Z, radius) still material when the collision stop first stops
    };
    const std::vector<Case> cases = {
        {"holder into the bar among moves in the air",
         kBarWithChuck,
         "3 7001 30 0 80\n4 6000 100\n4 7001 28 0 78\n5 7001 30 0 76\n6 7001 28 0 74\n7 7001 5 0 55\n"
         "8 7001 30 0 75\n9 7001 28 0 77\n10 7001 30 0 79\n11 7001 28 0 81\n",
         {7}},
        // The holder sits in material at line 5 that the insert takes away at line 6: a contact all the same.
        {"holder in material that a later move of the batch cuts",
         kWideBar,
         "3 7001 10 0 70\n4 6000 100\n5 7001 10 0 50\n6 7001 31 0 50\n7 7001 31 0 80\n",
         {5},
         {51, 25}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool stopOnCollision : {false, true}) {
            SCOPED_TRACE(stopOnCollision ? "collision stop" : "no stop");
            JobFolder folder;
            Engine engine;
            std::int32_t lastRecord = 0;
            std::vector<std::int32_t> eventLines;
            std::vector<std::string> eventTexts;
            // Each status report records its move, so an event is tagged with the record of the
            // status that came just before it.
            engine.setCallback([&](int type, std::intptr_t value, std::intptr_t extra) -> std::intptr_t {
                if (type == callback::Status) lastRecord = reinterpret_cast<const PlaybackStatus*>(value)->record;
                if (type == callback::Event && value == event::Collision) {
                    eventLines.push_back(lastRecord);
                    eventTexts.emplace_back(reinterpret_cast<const char*>(extra));
                }
                return 0;
            });
            std::string stream = test::latheHeader(c.stock) + tool + c.moves + "99 13002\n";
            ASSERT_EQ(engine.loadJob(folder.job(test::latheSetup(), stream)), 0) << engine.lastError();
            engine.setSpeed(100);
            engine.setStopMode(StopMode::Collision, stopOnCollision);
            bool first = true;
            // With the stop mode off, play does not stop at a collision, so this body only runs
            // when the stop mode is on.
            while (engine.play() == PlayResult::StopMode) {
                EXPECT_EQ(engine.status().record, eventLines.back());
                // The stock is as the colliding move left it, not as later moves of its batch did.
                if (first && c.keptAtFirstStop.x >= 0) {
                    EXPECT_TRUE(holdsMaterial(latheProfile(engine), c.keptAtFirstStop));
                }
                first = false;
            }
            std::vector<std::int32_t> listed;
            for (const auto& f : collisionList(engine)) listed.push_back(f.line);
            EXPECT_EQ(listed, c.lines);
            EXPECT_EQ(eventLines, c.lines);
            for (size_t k = 0; k < eventTexts.size(); ++k)
                EXPECT_EQ(eventTexts[k].rfind("program line " + std::to_string(c.lines[k]) + ": ", 0), 0u)
                    << eventTexts[k];
            EXPECT_EQ(engine.status().errors, static_cast<std::int32_t>(c.lines.size()));
        }
    }
}

// Mill moves are cut in batches too.
TEST(Collisions, MillCollisionsInsideABatchKeepTheirMove)
{
    JobFolder folder;
    Engine engine;
    std::int32_t lastRecord = 0;
    std::vector<std::int32_t> eventLines;
    engine.setCallback([&](int type, std::intptr_t value, std::intptr_t) -> std::intptr_t {
        if (type == callback::Status) lastRecord = reinterpret_cast<const PlaybackStatus*>(value)->record;
        if (type == callback::Event && value == event::Collision) eventLines.push_back(lastRecord);
        return 0;
    });
    std::string moves = "3 7001 20 20 30\n";
    for (int line = 4; line < 40; ++line)
        moves += std::to_string(line) + (line == 21 ? " 7001 20 20 15\n" : " 7001 20 20 30\n");
    std::string stream =
        test::millHeader(kBlock) + "2 6000 -1.0000\n" + test::millToolRecord(2, 0, 1, 10, 30) + moves + "99 13002\n";
    ASSERT_EQ(engine.loadJob(folder.job(test::millSetup(), stream)), 0);
    engine.setSpeed(100);
    EXPECT_EQ(engine.play(), PlayResult::Ended);
    const auto found = collisionList(engine);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].line, 21);
    EXPECT_EQ(eventLines, std::vector<std::int32_t>{21});
}

TEST(Collisions, CollisionStopModeStopsAtTheCollidingMove)
{
    JobFolder folder;
    Engine engine;
    int events = 0;
    engine.setCallback([&](int type, std::intptr_t value, std::intptr_t) -> std::intptr_t {
        if (type == callback::Event && value == event::Collision) ++events;
        return 0;
    });
    std::string stream = test::millHeader(kBlock) + "2 6000 -1.0000\n" + test::millToolRecord(2, 0, 1, 10, 30) +
                         "3 7001 20 20 30\n4 7001 20 20 15\n5 7001 20 20 30\n6 7001 0 0 30\n99 13002\n";
    ASSERT_EQ(engine.loadJob(folder.job(test::millSetup(), stream)), 0);
    engine.setSpeed(100);
    engine.setStopMode(StopMode::Collision, true);
    EXPECT_EQ(engine.play(), PlayResult::StopMode);
    EXPECT_EQ(engine.status().record, 4);
    EXPECT_EQ(engine.status().errors, 1);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(engine.play(), PlayResult::Ended);
}

} // namespace
} // namespace talvora::engine
