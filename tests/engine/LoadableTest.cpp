// Pdr.so and RvptoTry.so loaded by file name and called through their C entry points.
#include "EngineTestFiles.h"
#include "PdrApi.h"

#include <gtest/gtest.h>

#include <cstring>
#include <dlfcn.h>
#include <fstream>

namespace talvora::engine {
namespace {

using PdrServer = std::intptr_t (*)(int, std::intptr_t, std::intptr_t, std::intptr_t);
using RvpToTry = int (*)(const char*, const char*);

// Collects what the library reports through the callback: type 3 statuses, type 8 events and type
// 5 progress.
struct HostLog {
    std::vector<pdr::StatusRecord> statuses;
    std::vector<int> events;
    std::vector<int> progress;
};
// The plain-function callback reaches the log only through this pointer, which SetUp sets to the
// fixture's log and TearDown clears.
HostLog* host = nullptr;

std::intptr_t hostCallback(int type, std::intptr_t value, std::intptr_t)
{
    // The status record is copied at once from the pointer passed as value.
    if (type == 3) host->statuses.push_back(*reinterpret_cast<const pdr::StatusRecord*>(value));
    // SceneChanged events are dropped so tests can compare the rest exactly, such as a lone
    // LoadFailed.
    if (type == 8 && value != pdr::event::SceneChanged) host->events.push_back(static_cast<int>(value));
    if (type == 5) host->progress.push_back(static_cast<int>(value));
    return 0;
}

class Loadables : public ::testing::Test {
protected:
    void SetUp() override
    {
        // RTLD_NOW resolves every symbol at load, so a missing one fails here; RTLD_LOCAL keeps
        // the library's symbols out of the global scope.
        pdrLibrary = dlopen(TALVORA_PROGRAM_DIR "/Pdr.so", RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(pdrLibrary, nullptr) << dlerror();
        server = reinterpret_cast<PdrServer>(dlsym(pdrLibrary, "PDR_Server"));
        ASSERT_NE(server, nullptr);
        host = &log;
    }
    void TearDown() override
    {
        // Shutdown comes before dlclose, while the library's code is still mapped.
        if (server) server(pdr::command::Shutdown, 0, 0, 0);
        if (pdrLibrary) dlclose(pdrLibrary);
        host = nullptr;
    }
    std::intptr_t call(int command, std::intptr_t a = 0, std::intptr_t b = 0, std::intptr_t c = 0)
    {
        return server(command, a, b, c);
    }
    void start()
    {
        pdr::StartRecord record{};
        std::strcpy(record.library, "pscp_300.DLL");
        record.callback = &hostCallback;
        std::strcpy(record.programFolder, TALVORA_PROGRAM_DIR);
        // Start must succeed before a job can load; the first test checks that LoadJob fails
        // before it.
        ASSERT_GE(call(pdr::command::Start, 1, reinterpret_cast<std::intptr_t>(&record), 196608), 0);
    }
    void* pdrLibrary = nullptr;
    PdrServer server = nullptr;
    HostLog log;
};

TEST_F(Loadables, PdrLoadsPlaysAndReportsALatheJob)
{
    EXPECT_LT(call(pdr::command::LoadJob, 1, reinterpret_cast<std::intptr_t>("x.job"), 0), 0); // before the start
    start();
    test::JobFolder folder;
    std::string stream = test::latheHeader("0 24220 -20.0000 -20.0000 0.0000 40.0000 40.0000 60.0000\n") +
                         "2 6000 -1.0000\n" + test::insertRecords(2, 0, test::diamondInsert()) +
                         "3 7001 18 0 62\n4 6000 100\n4 7001 18 0 50\n5 13002\n";
    folder.job(test::latheSetup(), stream);
    std::string projects = folder.path().string();
    // Registers the folder in which a bare job name is then looked up, as the next load shows.
    ASSERT_EQ(call(pdr::command::SetFolder, 0, 1010, reinterpret_cast<std::intptr_t>(projects.c_str())), 0);
    std::int32_t state = 0;
    // Named without a folder: found in the projects folder.
    ASSERT_EQ(call(pdr::command::LoadJob, 1, reinterpret_cast<std::intptr_t>("P.job"),
                   reinterpret_cast<std::intptr_t>(&state)),
              0);
    // A successful load reports state 1 and ends its progress at 100.
    EXPECT_EQ(state, 1);
    EXPECT_EQ(log.progress.back(), 100);
    std::int32_t kind = 0;
    call(pdr::command::MachineKind, 5, reinterpret_cast<std::intptr_t>(&kind), 0);
    // 103 is the machine number latheHeader writes.
    EXPECT_EQ(kind, 103);
    EXPECT_EQ(call(pdr::command::SetSpeed, 5, 100, 0), 0);
    EXPECT_EQ(call(pdr::command::SetStopMode, 5, 0, 1), 0);
    // The stop mode set to 1 reads back as 1.
    EXPECT_EQ(call(pdr::command::GetStopMode, 5, 0, 0), 1);
    EXPECT_EQ(call(pdr::command::Play, -1, 0, 0), pdr::played::Ended);
    ASSERT_FALSE(log.statuses.empty());
    // The last status names record 5, the 13002 line, with progress equal to total.
    EXPECT_EQ(log.statuses.back().record, 5);
    EXPECT_EQ(log.statuses.back().progress, log.statuses.back().total);
    // Elapsed time is the 2 s tool-change delay, 12 mm at feed 100 per minute (7.2 s) and the
    // rapid from X100 Z200 to X18 Z62, 160.5 mm at 6000 per minute (about 1.6 s).
    EXPECT_NEAR(log.statuses.back().elapsedSeconds, 2 + 12.0 / 100 * 60 + std::hypot(82.0, 138.0) / 6000 * 60, 1e-6);
    EXPECT_EQ(call(pdr::command::Rewind), 0);
    // Rewinding reports record 0.
    EXPECT_EQ(log.statuses.back().record, 0);
    EXPECT_EQ(call(pdr::command::UnloadJob), 0);
    // Once the job is unloaded, Play returns NoJob.
    EXPECT_EQ(call(pdr::command::Play, -1, 0, 0), pdr::played::NoJob);
}

TEST_F(Loadables, PdrReportsABadJobAndDescribesInserts)
{
    start();
    EXPECT_LT(call(pdr::command::LoadJob, 1, reinterpret_cast<std::intptr_t>("/nonexistent*folder/P.job"), 0), 0);
    // A failed load raises exactly one event, LoadFailed.
    EXPECT_EQ(log.events, std::vector<int>{pdr::event::LoadFailed});
    // An unknown command returns -1.
    EXPECT_EQ(call(9999), -1);

    auto record = encodeInsertRecord(test::diamondInsert());
    char text[pdr::kInsertDescriptionSize];
    ASSERT_EQ(call(pdr::command::DescribeInsert, 1024, reinterpret_cast<std::intptr_t>(record.data()),
                   reinterpret_cast<std::intptr_t>(text)),
              0);
    // The library's text must equal describeInsert of the decoded record.
    EXPECT_EQ(std::string(text), describeInsert(decodeInsertRecord(record.data())));
    // Overwriting the low byte turns kind 1001 (0x03E9) into 0x0307, which is 775, not an insert
    // kind.
    record[0] = 7; // not an insert
    EXPECT_EQ(call(pdr::command::DescribeInsert, 1024, reinterpret_cast<std::intptr_t>(record.data()),
                   reinterpret_cast<std::intptr_t>(text)),
              -1);
    // A null record is refused with -1.
    EXPECT_EQ(call(pdr::command::DescribeInsert, 1024, 0, reinterpret_cast<std::intptr_t>(text)), -1);
}

TEST(RvpToTryLoadable, ConvertsAndReportsFailureAboveZero)
{
    void* library = dlopen(TALVORA_PROGRAM_DIR "/RvptoTry.so", RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    auto convert = reinterpret_cast<RvpToTry>(dlsym(library, "RvpToTry"));
    ASSERT_NE(convert, nullptr);
    test::JobFolder folder;
    auto stream = folder.write("P.rvt", test::millHeader("") + "2 6000 -1.0000\n2 7001 1 2 3\n");
    auto points = (folder.path() / "P.trt").string();
    EXPECT_EQ(convert(stream.c_str(), points.c_str()), 0);
    std::ifstream in(points);
    std::string first, second;
    std::getline(in, first);
    std::getline(in, second);
    EXPECT_EQ(second, "P:2,[1.0000 2.0000 3.0000] 0");
    // Failures return a positive value, both for a missing file and for a null input path.
    EXPECT_GT(convert((folder.path() / "missing.rvt").c_str(), points.c_str()), 0);
    EXPECT_GT(convert(nullptr, points.c_str()), 0);
    dlclose(library);
}

} // namespace
} // namespace talvora::engine
