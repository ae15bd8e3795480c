/*
 * Exercises GoldenFile against a stored.txt inside a temporary folder named after the process id.
 * SetUp saves and clears TALVORA_UPDATE_GOLDEN, so an update setting in the runner's environment
 * cannot turn comparisons into writes, and TearDown restores it exactly and removes the folder.
 * store writes the stored file and returns its path, and read returns the file's current bytes so
 * a test can see whether an update wrote it.
 */
#include "GoldenFile.h"

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

#include <unistd.h>

namespace fs = std::filesystem;
using talvora::test::GoldenFile;

namespace {

class GoldenFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The value is kept before unsetting so that TearDown can restore it. saved_ stays empty
        // when the variable was never set.
        if (const char* value = std::getenv("TALVORA_UPDATE_GOLDEN")) saved_ = value;
        ::unsetenv("TALVORA_UPDATE_GOLDEN");
        dir_ = fs::temp_directory_path() / ("golden_file_test_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override
    {
        if (saved_)
            ::setenv("TALVORA_UPDATE_GOLDEN", saved_->c_str(), 1);
        else
            ::unsetenv("TALVORA_UPDATE_GOLDEN");
        fs::remove_all(dir_);
    }
    fs::path store(const std::string& text) const
    {
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before its path is returned.
        std::ofstream(dir_ / "stored.txt", std::ios::binary | std::ios::trunc) << text;
        return dir_ / "stored.txt";
    }
    std::string read() const
    {
        std::ifstream in(dir_ / "stored.txt", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path dir_;
    std::optional<std::string> saved_;
};

TEST_F(GoldenFileTest, AMismatchShowsTheFirstDifferingLineAmongItsNeighbours)
{
    const fs::path stored = store("a\r\nb\r\nc\r\nd\r\ne\r\nf\r\n");
    EXPECT_TRUE(GoldenFile(stored).matches("a\r\nb\r\nc\r\nd\r\ne\r\nf\r\n"));

    const ::testing::AssertionResult changed = GoldenFile(stored).matches("a\r\nb\r\nc\r\nD\r\ne\r\nf\r\n");
    ASSERT_FALSE(changed);
    const std::string message = changed.message();
    EXPECT_NE(message.find("at line 4"), std::string::npos) << message;
    EXPECT_NE(message.find("  > 4: d\\r\\n"), std::string::npos) << message;
    EXPECT_NE(message.find("  > 4: D\\r\\n"), std::string::npos) << message;
    EXPECT_NE(message.find("    2: b\\r\\n"), std::string::npos) << message;
    EXPECT_EQ(message.find("1: a"), std::string::npos) << "two lines of context only: " << message;

    // A lost line end and a short output are differences too.
    const ::testing::AssertionResult lineEnds = GoldenFile(stored).matches("a\nb\r\n");
    EXPECT_NE(std::string(lineEnds.message()).find("at line 1"), std::string::npos) << lineEnds.message();
    const ::testing::AssertionResult shorter = GoldenFile(stored).matches("a\r\nb\r\n");
    EXPECT_NE(std::string(shorter.message()).find("> 3: (end of file)"), std::string::npos) << shorter.message();

    const ::testing::AssertionResult missing = GoldenFile(dir_ / "none.txt").matches("x");
    EXPECT_NE(std::string(missing.message()).find("TALVORA_UPDATE_GOLDEN=1"), std::string::npos);
}

TEST_F(GoldenFileTest, WhatVariesIsReplacedBeforeComparingAndUpdating)
{
    // The folder text and the date pattern each become a placeholder, so the output matches the
    // stored text that holds the placeholders.
    const std::string output = "Folder=/tmp/x1/P.prj\r\nSaved 14/12/2026 02:40:11 in /tmp/x1\r\n";
    const std::string expected = "Folder=@DIR@/P.prj\r\nSaved @DATE@ in @DIR@\r\n";
    const auto golden = [&] {
        return GoldenFile(dir_ / "stored.txt")
            .replacing("/tmp/x1", "@DIR@")
            .replacingPattern(R"(\d\d/\d\d/\d{4} \d\d:\d\d:\d\d)", "@DATE@");
    };
    store(expected);
    EXPECT_TRUE(golden().matches(output));

    store("old\r\n");
    EXPECT_FALSE(golden().matches(output));
    ::setenv("TALVORA_UPDATE_GOLDEN", "1", 1);
    EXPECT_TRUE(golden().matches(output));
    EXPECT_EQ(read(), expected);
    ::setenv("TALVORA_UPDATE_GOLDEN", "0", 1);
    EXPECT_FALSE(golden().matches("changed\r\n"));
    EXPECT_EQ(read(), expected);
}

} // namespace
