/*
 * Plays a loaded mill job through an Engine and checks what the host callback sees. The tests
 * cover status reports of record, progress and machining time, and stop modes that halt at a tool
 * change, M00, M01 or every N lines and then resume. They also cover host stop and abort polls,
 * pacing by speed in wall time, and a play that fails on an unusable tool. The Playback fixture
 * installs Host's callback before it loads the job, so the load's own status already reaches the
 * host. Host copies each status, counts pumps and polls, and can end a play after a chosen number
 * of polls.
 */
#include "EngineTestFiles.h"
#include "core/Engine.h"

#include <gtest/gtest.h>

#include <chrono>

namespace talvora::engine {
namespace {

using test::JobFolder;

// The stock record that millJob passes to the mill header.
const std::string kBox = "0 24000 0.0000 0.0000 0.0000 40.0000 40.0000 20.0000\n";

// A short mill job: tool change, rapid 100 mm at 6000 mm/min (1 s), feed 50 mm at 600 (5 s),
// M00, M01, four more lines of 10 mm at 600 (1 s each), end.
std::string millJob()
{
    return test::millHeader(kBox, 6000, 2) + "2 6000 -1.0000\n2 7001 0.0 0.0 100.0\n" +
           test::millToolRecord(2, 0, 1, 10) +
           "2 24380 0 0 1\n3 7001 0.0 100.0 100.0\n4 6000 600.0000\n4 7001 0.0 100.0 50.0\n5 6400\n6 6401\n"
           "7 7001 10.0 100.0 50.0\n8 7001 20.0 100.0 50.0\n9 7001 30.0 100.0 50.0\n10 7001 40.0 100.0 50.0\n11 "
           "13002\n";
}

struct Host {
    std::vector<PlaybackStatus> statuses;
    // -1 never equals a poll count, so by default no poll ends the play.
    int stopAfterPolls = -1, abortAfterPolls = -1, polls = 0, pumps = 0;
    Engine::Callback callback()
    {
        return [this](int type, std::intptr_t value, std::intptr_t) -> std::intptr_t {
            switch (type) {
            // The status is copied by value so the list keeps every report.
            case callback::Status: statuses.push_back(*reinterpret_cast<const PlaybackStatus*>(value)); return 0;
            case callback::Pump: ++pumps; return 0;
            // Only StopPoll counts polls. AbortPoll just reads the count and answers 1 while it is
            // one short of abortAfterPolls.
            case callback::StopPoll: return ++polls == stopAfterPolls ? 1 : 0;
            case callback::AbortPoll: return polls + 1 == abortAfterPolls ? 1 : 0;
            default: return 0;
            }
        };
    }
};

class Playback : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The callback goes in before loadJob so the load's own status lands in statuses.
        engine.setCallback(host.callback());
        engine.setSpeed(100);
        ASSERT_EQ(engine.loadJob(folder.job(test::millSetup(), millJob())), 0) << engine.lastError();
    }
    JobFolder folder;
    Engine engine;
    Host host;
};

TEST_F(Playback, StatusCountsRecordsAndMachiningTime)
{
    ASSERT_FALSE(host.statuses.empty());
    EXPECT_EQ(host.statuses.back().record, 0); // after the load
    EXPECT_EQ(host.statuses.back().progress, 0);
    // speed 100 plays without waiting, so the whole job runs inside this call.
    EXPECT_EQ(engine.play(), PlayResult::Ended);
    const auto& last = host.statuses.back();
    EXPECT_EQ(last.progress, last.total);
    EXPECT_EQ(last.record, 11);
    EXPECT_EQ(last.errors, 0);
    // 1 s rapid + 2 s tool change + 5 s + 4 x 1 s
    EXPECT_NEAR(last.elapsedSeconds, 12.0, 1e-9);
    // Reported lines never go back while playing.
    for (size_t i = 2; i < host.statuses.size(); ++i) EXPECT_GE(host.statuses[i].record, host.statuses[i - 1].record);

    // rewind reports a fresh status at record 0 with no elapsed time.
    engine.rewind();
    EXPECT_EQ(host.statuses.back().record, 0);
    EXPECT_EQ(host.statuses.back().elapsedSeconds, 0);
}

TEST_F(Playback, StopModesStopAfterTheirRecordAndResume)
{
    struct Case {
        StopMode mode;
        std::int32_t stoppedAt;
    };
    // Each case expects to stop at the line holding its event: the tool record at 2, M00 at 5, M01
    // at 6.
    for (Case c : {Case{StopMode::ToolChange, 2}, Case{StopMode::M00, 5}, Case{StopMode::M01, 6}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // Each case starts from the top, because the previous case played to the end.
        engine.rewind();
        engine.setStopMode(c.mode, true);
        EXPECT_EQ(engine.play(), PlayResult::StopMode);
        EXPECT_EQ(engine.status().record, c.stoppedAt);
        engine.setStopMode(c.mode, false);
        EXPECT_EQ(engine.play(), PlayResult::Ended); // resumes where it stopped
        // Stopping and resuming adds no machining time; the total stays 12 s.
        EXPECT_NEAR(engine.status().elapsedSeconds, 12.0, 1e-9);
    }
}

TEST_F(Playback, StepModeStopsEveryGivenNumberOfLines)
{
    engine.setStopMode(StopMode::Step, true);
    engine.setSteps(3);
    std::vector<std::int32_t> stops;
    while (engine.play() == PlayResult::StopMode) stops.push_back(engine.status().record);
    EXPECT_EQ(stops, (std::vector<std::int32_t>{3, 6, 9}));
}

TEST_F(Playback, StopAndAbortPollsEndThePlay)
{
    engine.setSpeed(95); // paced: the host is polled while moves take wall time
    // The second stop poll ends this play before the job is done.
    host.stopAfterPolls = 2;
    EXPECT_EQ(engine.play(), PlayResult::StopRequested);
    EXPECT_LT(engine.status().progress, engine.status().total);
    EXPECT_GT(host.pumps, 0);
    // The abort threshold counts on from the polls already made, so it fires two polls into the
    // next play.
    host.abortAfterPolls = host.polls + 2;
    EXPECT_EQ(engine.play(), PlayResult::Aborted);
}

TEST_F(Playback, LowerSpeedsTakeLongerInWallTime)
{
    auto timed = [&](int speed) {
        engine.rewind();
        engine.setSpeed(speed);
        auto start = std::chrono::steady_clock::now();
        engine.play();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    double fast = timed(100);
    double paced = timed(90); // 12 s of machining at 128 times real time: 0.094 s of waiting
    // Pacing must add at least 0.06 s of waiting, yet stay far below the 12 s of real machining
    // time.
    EXPECT_GT(paced - fast, 0.06);
    EXPECT_LT(paced, 2.0);
}

TEST(PlaybackFailure, AToolThatCannotBeUsedEndsThePlayWithAnEvent)
{
    JobFolder folder;
    Engine engine;
    std::vector<std::string> messages;
    engine.setCallback([&](int type, std::intptr_t value, std::intptr_t extra) -> std::intptr_t {
        if (type == callback::Event && value == event::PlayFailed)
            messages.emplace_back(reinterpret_cast<const char*>(extra));
        return 0;
    });
    InsertParameters flat = test::diamondInsert();
    flat.inscribedCircle = 0; // an insert without area
    std::string stream = test::latheHeader("0 24220 -20.0000 -20.0000 0.0000 40.0000 40.0000 60.0000\n") +
                         "2 6000 -1.0000\n" + test::insertRecords(7, 0, flat) + "8 7001 18 0 62\n9 13002\n";
    // The load accepts the unusable insert; the problem appears only during play.
    ASSERT_EQ(engine.loadJob(folder.job(test::latheSetup(), stream)), 0) << engine.lastError();
    engine.setSpeed(100);
    EXPECT_EQ(engine.play(), PlayResult::Failed);
    ASSERT_EQ(messages.size(), 1u);
    // The message names the line where the insert records start, as given to insertRecords.
    EXPECT_NE(messages[0].find("program line 7"), std::string::npos) << messages[0];
}

} // namespace
} // namespace talvora::engine
