/*
 * Checks the activity log. A record goes to the target path with ".rec" added, but only when
 * logging is on, the action is allowed, an item is named and a target is given. Records are six
 * fields separated by ";   " and end in CR LF. AnadirRegistro reports a missing folder as failure.
 * The fixture works in a per-process temporary folder and switches logging off again, since that
 * switch outlives each test.
 */
#include "common/ActivityLog.h"
#include "common/TextHelpers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include <unistd.h>

namespace fs = std::filesystem;
using namespace talvora;

namespace {

class ActivityLogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() / ("activity_log_test_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        target_ = dir_ / "Pieza";
    }
    void TearDown() override
    {
        FijarRegistroActivo(false);
        fs::remove_all(dir_);
    }
    std::vector<std::string> records() const
    {
        fs::path file = dir_ / "Pieza.rec";
        // A file never written counts as no records, which the cases expecting nothing rely on.
        return fs::exists(file) ? readLines(file) : std::vector<std::string>{};
    }
    fs::path dir_;
    fs::path target_;
};

TEST_F(ActivityLogTest, CommandRecordsOnlyWhenEverythingAllowsIt)
{
    struct Case {
        const char* name;
        bool logOn;
        bool allowed;
        const char* item;
        bool withTarget;
        bool written;
    };
    const Case cases[] = {
        {"all set", true, true, "actMarcha", true, true},
        {"log switched off", false, true, "actMarcha", true, false},
        {"not allowed", true, false, "actMarcha", true, false},
        {"no item", true, true, "", true, false},
        {"no project open", true, true, "actMarcha", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removed before each case, so the count covers that case alone.
        fs::remove(dir_ / "Pieza.rec");
        FijarRegistroActivo(c.logOn);
        // An empty path stands for no open project.
        RegistrarAccion("Talvora", "FormMain", c.item, c.allowed, c.withTarget ? target_ : fs::path(), "");
        EXPECT_EQ(records().size(), c.written ? 1u : 0u);
    }
}

TEST_F(ActivityLogTest, RecordLineHasTheSixFieldsAndCrLf)
{
    FijarRegistroActivo(true);
    RegistrarAccion("Talvora", "FormMain", "actMarcha", true, target_, "");
    RegistrarTexto("Talvora", "FormError", "Cal", true, target_, "Line (3)- Tool not found");
    // An empty item still gives a record here, unlike the RegistrarAccion case with no item above.
    RegistrarTexto("Talvora", "FormEditor", "", true, target_, "free");

    std::vector<std::string> lines = records();
    ASSERT_EQ(lines.size(), 3u);
    std::regex record(R"(\d\d/\d\d/\d{4};   \d\d:\d\d:\d\d;   Talvora;   FormMain;   actMarcha;   )");
    EXPECT_TRUE(std::regex_match(lines[0], record)) << lines[0];
    EXPECT_TRUE(lines[1].ends_with(";   Talvora;   FormError;   Cal;   Line (3)- Tool not found")) << lines[1];
    EXPECT_TRUE(lines[2].ends_with(";   FormEditor;   ;   free")) << lines[2];
    // The last record ends in CR LF: "free\r\n" closes the file exactly.
    EXPECT_EQ(readFile(dir_ / "Pieza.rec").find("free\r\n") + 6, readFile(dir_ / "Pieza.rec").size());
}

TEST_F(ActivityLogTest, AppendingToAnUnwritableLogReportsFailure)
{
    EXPECT_TRUE(AnadirRegistro(target_, "one"));
    EXPECT_TRUE(AnadirRegistro(target_, "two"));
    EXPECT_EQ(readFile(dir_ / "Pieza.rec"), "one\r\ntwo\r\n");
    EXPECT_FALSE(AnadirRegistro(dir_ / "missing-folder" / "Pieza", "three"));
}

} // namespace
