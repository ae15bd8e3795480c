/*
 * Converts a machining stream file into a point file and checks the lines it writes. Each point
 * becomes one "text:line,[X Y Z] kind" line with four-decimal coordinates, and an arc is split
 * into chords that stay within the given tolerance. Each failure comes back as its own result: a
 * missing stream, a bad coordinate or an output that can't be written. readPoints parses the
 * written file back into Point values for the checks.
 */
#include "core/PathConverter.h"
#include "EngineTestFiles.h"
#include "core/TextFields.h"

#include "common/NumberFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

namespace talvora::engine {
namespace {

// One parsed output line: the program line between ':' and ',', the kind after ']', and the
// bracketed coordinates.
struct Point {
    int line, kind;
    Vec3 p;
};

// Reads points the way the views do: text up to ":", line up to ",", "[X Y Z]", optional kind.
std::vector<Point> readPoints(const std::filesystem::path& file)
{
    std::vector<Point> points;
    for (const auto& text : readTextLines(file)) {
        size_t colon = text.find(':'), comma = text.find(','), open = text.find('['), close = text.find(']');
        auto numbers = bracketNumbers(text, ' ');
        // A line without exactly three bracketed numbers fails the test, and the check below then
        // skips it instead of parsing it further.
        EXPECT_EQ(numbers.size(), 3u) << text;
        if (numbers.size() != 3 || colon == std::string::npos || comma == std::string::npos ||
            open == std::string::npos)
            continue;
        Point p;
        // For "P:2,[...] 0" the text between ':' and ',' is "2", so line is 2.
        p.line = *parseInteger(std::string_view(text).substr(colon + 1, comma - colon - 1));
        p.p = {numbers[0], numbers[1], numbers[2]};
        // No number after ']' gives kind 0, so the kind is optional.
        p.kind = parseInteger(std::string_view(text).substr(close + 1)).value_or(0);
        points.push_back(p);
    }
    return points;
}

TEST(PathConverter, WritesStartLinesAndArcChords)
{
    test::JobFolder folder;
    auto stream = folder.write(
        "P.rvr", test::millHeader("") +
                     "2 6000 -1.0000\n2 7001 10.0000 0.0000 5.0000\n3 6000 200.0000\n3 7001 20.0000 0.0000 5.0000\n"
                     "4 7173 20.0000 10.0000 5.0000 30.0000 10.0000 5.0000\n5 13002\n");
    // The last argument, 0.01, is the largest gap allowed between a chord and its arc.
    ASSERT_EQ(convertStreamToPoints(stream, folder.path() / "P.trr", 0.01), ConversionResult::Done);
    auto points = readPoints(folder.path() / "P.trr");
    // At least the start point, the two straight moves and two points on the arc.
    ASSERT_GE(points.size(), 5u);
    // The two straight moves carry different kinds (0 and 1), and points on the arc carry 2.
    EXPECT_EQ(points[0].line, 0);
    EXPECT_EQ(points[1].line, 2);
    EXPECT_EQ(points[1].kind, 0);
    EXPECT_EQ(points[2].line, 3);
    EXPECT_EQ(points[2].kind, 1);
    EXPECT_NEAR(points.back().p.x, 30, 1e-9);
    // G3 about (20, 10) from (20, 0) to (30, 10): counter-clockwise, a quarter through X > 20.
    double step = 2 * std::acos(1 - 0.01 / 10);
    // The step is the widest angle whose chord on radius 10 sags at most 0.01: 2·acos(0.999) ≈
    // 0.0894 rad. A quarter turn of π/2 ≈ 1.571 therefore needs at least ceil(17.56) = 18 points
    // after the first three.
    EXPECT_GE(static_cast<int>(points.size()) - 3, static_cast<int>(std::ceil((kPi / 2) / step)));
    for (size_t i = 3; i < points.size(); ++i) {
        EXPECT_EQ(points[i].kind, 2);
        // The 1e-4 allowance covers rounding the output to four decimals.
        EXPECT_NEAR(std::hypot(points[i].p.x - 20, points[i].p.y - 10), 10, 1e-4);
        EXPECT_GE(points[i].p.x, 20 - 1e-9);
        // A chord strays furthest from the arc at its midpoint, so checking the midpoint bounds
        // the whole chord.
        Point2 mid{(points[i].p.x + points[i - 1].p.x) / 2, (points[i].p.y + points[i - 1].p.y) / 2};
        EXPECT_LE(10 - std::hypot(mid.x - 20, mid.y - 10), 0.01 + 1e-6); // chord within the tolerance
    }
}

TEST(PathConverter, WritesCoordinatesAsFixedFourDecimals)
{
    test::JobFolder folder;
    auto stream = folder.write("P.rvr", test::millHeader("") + "2 6000 -1.0000\n2 7001 -0.00004 123456.78915 -12.5\n");
    ASSERT_EQ(convertStreamToPoints(stream, folder.path() / "P.trr", 0.01), ConversionResult::Done);
    char expected[128];
    // The expected line comes from the same %.4f formatting, so it matches however the C library
    // rounds -0.00004 and 123456.78915.
    std::snprintf(expected, sizeof expected, "P:2,[%.4f %.4f %.4f] 0", -0.00004, 123456.78915, -12.5);
    const auto lines = readTextLines(folder.path() / "P.trr");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), expected);
}

TEST(PathConverter, FailuresAreResultsAboveZero)
{
    test::JobFolder folder;
    // The input stream does not exist.
    EXPECT_EQ(convertStreamToPoints(folder.path() / "none.rvr", folder.path() / "P.trr"),
              ConversionResult::StreamUnreadable);
    // A coordinate that is not a number, NaN or infinity must each be reported as malformed.
    for (const char* coordinate : {"x", "nan", "inf"}) {
        auto bad = folder.write("bad.rvr", std::string("0 24800 0 0 1\n3 7001 1.0 ") + coordinate + " 2.0\n");
        EXPECT_EQ(convertStreamToPoints(bad, folder.path() / "P.trr"), ConversionResult::StreamMalformed) << coordinate;
    }
    auto good = folder.write("good.rvr", "0 24800 0 0 1\n");
    // The stream is valid, but the output's folder does not exist.
    EXPECT_EQ(convertStreamToPoints(good, folder.path() / "no-folder" / "P.trr"), ConversionResult::OutputUnwritable);
}

} // namespace
} // namespace talvora::engine
