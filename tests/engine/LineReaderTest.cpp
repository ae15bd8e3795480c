#include "core/LineReader.h"

#include "EngineTestFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace talvora::engine;

namespace {

std::vector<std::string> readAll(LineReader& reader)
{
    std::vector<std::string> lines;
    while (const auto line = reader.next()) lines.emplace_back(*line);
    return lines;
}

} // namespace

TEST(LineReader, HandsOutEveryLineAcrossChunks)
{
    test::JobFolder folder;
    // Lines of many lengths, so that some straddle the reader's chunk boundaries; CR LF kept as
    // text; the last line has no newline.
    std::vector<std::string> expected;
    std::string text;
    for (int i = 0; text.size() < 3'000'000; ++i) {
        expected.push_back(std::to_string(i) + std::string(static_cast<size_t>(i % 997), 'x') +
                           (i % 5 == 0 ? "\r" : ""));
        text += expected.back() + "\n";
    }
    expected.push_back("last");
    text += "last";
    LineReader reader(folder.write("long.txt", text));
    ASSERT_TRUE(reader.opened());
    EXPECT_EQ(readAll(reader), expected);
    EXPECT_EQ(reader.lineNumber(), static_cast<long long>(expected.size()));
    EXPECT_FALSE(reader.failed() || reader.tooLong());
}

TEST(LineReader, EdgesOfTheFile)
{
    test::JobFolder folder;
    LineReader empty(folder.write("empty.txt", ""));
    EXPECT_TRUE(readAll(empty).empty());
    LineReader blank(folder.write("blank.txt", "\n\nA\n"));
    EXPECT_EQ(readAll(blank), (std::vector<std::string>{"", "", "A"}));
    LineReader missing(folder.path() / "missing.txt");
    EXPECT_FALSE(missing.opened());
    EXPECT_FALSE(missing.next());
    // A line past the longest allowed stops the reading and says so, with its number.
    LineReader huge(folder.write("huge.txt", "1\n" + std::string(LineReader::kLongestLine + 1, '9') + "\n3\n"));
    EXPECT_EQ(readAll(huge), std::vector<std::string>{"1"});
    EXPECT_TRUE(huge.tooLong());
    EXPECT_EQ(huge.lineNumber(), 2);
    // The longest allowed line still fits when it is all the file holds, with or without its newline.
    const std::string longest(LineReader::kLongestLine, '7');
    for (const std::string& text : {longest, longest + "\n"}) {
        LineReader alone(folder.write("alone.txt", text));
        EXPECT_EQ(readAll(alone), std::vector<std::string>{longest});
        EXPECT_FALSE(alone.tooLong());
    }
    LineReader over(folder.write("over.txt", longest + "7"));
    EXPECT_TRUE(readAll(over).empty());
    EXPECT_TRUE(over.tooLong());
}
