/*
 * Checks that a job loads through the engine, or fails with a negative result and exactly one
 * LoadFailed event, and that the command stream reader turns records into stock, tools and
 * instructions. Each test writes its files into a JobFolder and then loads them, either with
 * Engine::loadJob or with readCommandStream directly. Events collects the engine's callback events
 * so the error tests can count them and read their text. The last test streams ten million moves
 * to check that loading stays small in memory.
 */
#include "EngineTestFiles.h"
#include "core/CommandStream.h"
#include "core/Engine.h"
#include "core/EngineError.h"

#include <gtest/gtest.h>

#include <fstream>

namespace talvora::engine {
namespace {

using test::JobFolder;

// Collects every event except SceneChanged, so a failed load should leave exactly one entry
// behind.
struct Events {
    std::vector<std::pair<int, std::string>> list;
    Engine::Callback callback()
    {
        // The lambda captures this, so entries land in this Events object's list.
        return [this](int type, std::intptr_t value, std::intptr_t extra) -> std::intptr_t {
            // extra is read as a C string when it is non-zero; zero gives an empty message.
            if (type == callback::Event && value != event::SceneChanged)
                list.emplace_back(static_cast<int>(value), extra ? reinterpret_cast<const char*>(extra) : "");
            return 0;
        };
    }
};

const std::string kBox = "0 24000 0.0000 0.0000 0.0000 40.0000 40.0000 20.0000\n";

struct BadInput {
    const char* name;
    std::string setup;
    std::string stream;
    const char* message; // part of the reported text
};

TEST(EngineLoading, BadInputGivesNegativeResultAndAnErrorEvent)
{
    const std::string goodStream = test::millHeader(kBox);
    // Each case breaks only one thing in the set-up or the stream, and message is a substring that
    // the event text must contain.
    const std::vector<BadInput> cases = {
        {"set-up without [MACHINE]", "[SETUP]\r\n", goodStream, "[MACHINE]"},
        {"set-up feed not a number", test::millSetup() + "[MACHINE]\r\nMax_ProgrammedFeed = fast\r\n", goodStream,
         "Max_ProgrammedFeed"},
        {"record code not a number", test::millSetup(), goodStream + "5 70x1 1 2 3\n", "line 10"},
        {"move with a missing coordinate", test::millSetup(), goodStream + "5 7001 1.0 2.0\n", "missing value"},
        {"coordinate not a number", test::millSetup(), goodStream + "5 7001 1.0 abc 2.0\n", "not a number"},
        {"coordinate not finite", test::millSetup(), goodStream + "5 7001 1.0 nan 2.0\n", "not a number"},
        {"set-up feed not finite", test::millSetup() + "[MACHINE]\r\nMax_ProgrammedFeed = inf\r\n", goodStream,
         "Max_ProgrammedFeed"},
        {"coordinate out of range", test::millSetup(), goodStream + "5 7001 1e12 0 0\n", "out of range"},
        {"milling tool of unknown kind", test::millSetup(), goodStream + test::millToolRecord(5, 0, 42, 10), "kind"},
        {"insert lines without a tool index", test::latheSetup(),
         test::latheHeader("") + "5 22999\n5 22001 1001 1 0\n6 7001 0 0 0\n", "index"},
        {"empty stream", test::millSetup(), "", "no records"},
    };
    // A fresh folder, engine and event list for each case keeps an earlier failure from affecting
    // the next one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        JobFolder folder;
        Engine engine;
        Events events;
        engine.setCallback(events.callback());
        EXPECT_LT(engine.loadJob(folder.job(c.setup, c.stream)), 0);
        EXPECT_FALSE(engine.loaded());
        // This is ASSERT rather than EXPECT, so list[0] is never read when no event arrived.
        ASSERT_EQ(events.list.size(), 1u);
        EXPECT_EQ(events.list[0].first, event::LoadFailed);
        EXPECT_NE(events.list[0].second.find(c.message), std::string::npos) << events.list[0].second;
    }
}

// One engine takes three failing loads in a row: a job file that doesn't exist, a job file holding
// text that isn't a job, and a job whose stream has been deleted.
TEST(EngineLoading, MissingFilesAreReportedNotFatal)
{
    JobFolder folder;
    Engine engine;
    Events events;
    engine.setCallback(events.callback());
    EXPECT_LT(engine.loadJob(folder.path() / "none.job"), 0);
    folder.write("bad.job", "hello\n");
    EXPECT_LT(engine.loadJob(folder.path() / "bad.job"), 0);
    auto job = folder.job(test::millSetup(), test::millHeader(kBox));
    // The stream is deleted after the job is written, so only the third load fails for that
    // reason; its message is the third event.
    std::filesystem::remove(folder.path() / "P.rvp");
    EXPECT_LT(engine.loadJob(job), 0);
    ASSERT_EQ(events.list.size(), 3u);
    EXPECT_NE(events.list[2].second.find("command stream not found"), std::string::npos);
}

// The job file writes blanks in paths as '*' and names the stream "P.RVP" while the file on disk
// is "P.rvp", yet the load must succeed.
TEST(EngineLoading, JobFindsItsFilesWithBlanksAndOtherCase)
{
    JobFolder folder;
    std::filesystem::create_directory(folder.path() / "my jobs");
    auto q = (folder.path() / "my jobs" / "P").string();
    std::string starred = q;
    for (auto& ch : starred)
        if (ch == ' ') ch = '*';
    folder.write("my jobs/P.stp", test::millSetup());
    folder.write("my jobs/P.rvp", test::millHeader(kBox) + "2 6000 500.0000\n2 7001 10.0 10.0 30.0\n3 13002\n");
    auto job = folder.write("my jobs/P.job",
                            "Project File: P.job [Format 3.01 rev.26/3/97]\r\n       JOB_Type: 0\r\n+  NC_file #1 " +
                                starred + ".nc\r\n         Setup: " + starred + ".stp\r\n\r\nRVP File: P.RVP\r\n");
    Engine engine;
    ASSERT_EQ(engine.loadJob(job), 0) << engine.lastError();
    EXPECT_EQ(engine.machineCode(), 101);
    EXPECT_EQ(engine.status().total, 4); // start, feed, move, end
}

TEST(CommandStreamReading, HeaderStockToolsAndArcs)
{
    JobFolder folder;
    std::string stream =
        test::millHeader(kBox + "0 24004 -20.0000 5.0000 -10.0000 20.0000 30.0000 20.0000\n", 8000, 3.5) +
        test::millToolRecord(4, 2, 2, 6, 25) + "4 24380 0 0 1\n" + "5 7172 10.0 10.0 5.0 20.0 10.0 5.0\r\n" +
        "6 13002\n";
    auto path = folder.write("s.rvp", stream);
    CommandStream s = readCommandStream(path);
    EXPECT_FALSE(s.isLathe());
    EXPECT_DOUBLE_EQ(s.rapidFeed, 8000);
    EXPECT_DOUBLE_EQ(s.toolChangeDelay, 3.5);
    EXPECT_DOUBLE_EQ(s.startPosition.z, 100);
    ASSERT_EQ(s.stock.size(), 2u);
    EXPECT_EQ(s.stock[1].code, rec::BoxFixture);
    ASSERT_EQ(s.tools.size(), 3u);
    ASSERT_TRUE(s.tools[2].cutter);
    EXPECT_EQ(s.tools[2].cutter->kind, CutterKind::Ball);
    EXPECT_DOUBLE_EQ(s.tools[2].cutter->diameter, 6);
    EXPECT_DOUBLE_EQ(s.tools[2].cutter->cuttingLength, 25);
    // start, tool change, arc (centre + end), end
    ASSERT_EQ(s.instructions.size(), 5u);
    EXPECT_EQ(s.instructions[1].op, op::ToolChange);
    EXPECT_EQ(s.instructions[1].tool, 2);
    EXPECT_EQ(s.instructions[2].op, rec::ArcXYcw);
    EXPECT_EQ(s.instructions[3].op, op::ArcEnd);
    // Coordinates are stored as integers at 10000 per unit, so the arc's end X of 20.0 becomes
    // 200000.
    EXPECT_EQ(s.instructions[3].v[0], 200000);
    // The end instruction keeps the line number of its record, 6.
    EXPECT_EQ(s.instructions[4].line, 6);
}

TEST(CommandStreamReading, NumbersWithASignExponentOrNoLeadingDigit)
{
    JobFolder folder;
    // Expect 15000 for +1.5, 100000 for 1e1 and -5000 for -.5, all at 10000 per unit.
    CommandStream s = readCommandStream(folder.write("s.rvp", test::millHeader(kBox) + "5 7001 +1.5 1e1 -.5\n"));
    ASSERT_FALSE(s.instructions.empty());
    const Instruction& move = s.instructions.back();
    EXPECT_EQ(move.op, rec::Line);
    EXPECT_EQ(move.v[0], 15000);
    EXPECT_EQ(move.v[1], 100000);
    EXPECT_EQ(move.v[2], -5000);
}

TEST(CommandStreamReading, LatheInsertTextBecomesTheToolOfItsIndex)
{
    JobFolder folder;
    auto insert = test::diamondInsert(0.4);
    insert.holder = true;
    insert.holderWidth = 3;
    insert.holderHeight = 15;
    insert.holderAngle = 45;
    std::string stream = test::latheHeader("0 24220 -20.0000 -20.0000 0.0000 40.0000 40.0000 60.0000\n") +
                         "3 6000 -1.0000\n3 7001 100.0000 0.0000 200.0000\n" + test::insertRecords(3, 1, insert) +
                         "4 7001 21 0 61\n";
    CommandStream s = readCommandStream(folder.write("t.rvp", stream));
    EXPECT_TRUE(s.isLathe());
    // The tools vector is indexed by tool number, so an insert for index 1 gives a size of 2.
    ASSERT_EQ(s.tools.size(), 2u);
    ASSERT_TRUE(s.tools[1].insert);
    const auto& got = *s.tools[1].insert;
    EXPECT_EQ(got.kind, 1001);
    EXPECT_EQ(got.name, "T1");
    EXPECT_FLOAT_EQ(got.cornerRadius, 0.4f);
    EXPECT_FLOAT_EQ(got.alpha, 35);
    EXPECT_TRUE(got.holder);
    EXPECT_FLOAT_EQ(got.holderHeight, 15);
    // The insert records add a tool change at position 3, between the two moves.
    ASSERT_EQ(s.instructions.size(), 5u); // start, feed, move, tool change, move
    EXPECT_EQ(s.instructions[3].op, op::ToolChange);
    EXPECT_EQ(s.instructions[3].tool, 1);
}

TEST(EngineLoading, TenMillionRecordsLoadInCompactForm)
{
    JobFolder folder;
    {
        std::ofstream out(folder.path() / "P.rvp", std::ios::binary);
        out << test::millHeader(kBox) << "2 6000 -1.0000\n";
        // 250 blocks of 40,000 moves; each block repeats the same lines.
        std::string block;
        for (int i = 0; i < 40'000; ++i)
            block += std::to_string(3 + i / 4) + (i % 2 ? " 7001 1.5 2.5 30.0\n" : " 7001 10 20 40\n");
        // Every block repeats line numbers 3 to 10002, so line numbers repeat across the stream.
        for (int k = 0; k < 250; ++k) out << block;
    }
    folder.write("P.stp", test::millSetup());
    auto job = folder.write("P.job", "Project File: P.job\n         Setup: P.stp\nRVP File: P.rvp\n");
    Engine engine;
    ASSERT_EQ(engine.loadJob(job), 0) << engine.lastError();
    ASSERT_EQ(engine.status().total, 10'000'002); // start record, feed and the moves
    // About 20 bytes a record: the whole job stays far below a gigabyte.
    EXPECT_LT(engine.stream()->instructions.capacity() * sizeof(Instruction), 400u << 20);
    EXPECT_EQ(engine.stream()->instructions.back().line, 3 + 39'999 / 4);
}

} // namespace
} // namespace talvora::engine
