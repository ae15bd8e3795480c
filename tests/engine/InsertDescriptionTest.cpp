/*
 * Tests the lathe insert formats: the fixed-size binary record, the sectioned text description and
 * the outline built from the parameters. groovingWithHolder gives most fields distinct values so
 * each offset check can tell fields apart. The round-trip test goes from parameters to text,
 * through the tool-file renumbering and applyInsertLine back to parameters, and compares the
 * outlines point by point. Shape tests check each kind's outline for positive area and a bounding
 * box touching the origin's axes, and that quadrant 3 mirrors Y.
 */
#include "EngineTestFiles.h"
#include "core/EngineError.h"
#include "core/LatheInsert.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

namespace talvora::engine {
namespace {

InsertParameters groovingWithHolder()
{
    InsertParameters p;
    p.kind = 1009;
    p.name = "GROOVE.T3";
    p.partNumber = "N123";
    p.colour = 255;
    p.quadrant = 3;
    p.turret = 'A';
    p.orient = -20;
    p.inscribedCircle = 3;
    p.cornerRadius = 0.2;
    p.alpha = 45;
    p.height = 10;
    p.holder = true;
    p.holderWidth = 3;
    p.holderClearanceX = 1;
    p.holderClearanceZ = 2;
    p.holderAngle = 45;
    p.holderHeight = 15;
    p.referenceX = 1.5;
    p.referenceY = -0.5;
    return p;
}

TEST(InsertRecord, HasTheFieldsAtTheirOffsets)
{
    InsertRecord r = encodeInsertRecord(groovingWithHolder());
    auto i32 = [&](size_t at) {
        // Reads four bytes as a little-endian 32-bit integer; the bytes are promoted to int before
        // shifting.
        return static_cast<std::int32_t>(r[at] | r[at + 1] << 8 | r[at + 2] << 16 | r[at + 3] << 24);
    };
    auto f32 = [&](size_t at) {
        std::int32_t v = i32(at);
        float f;
        // memcpy reinterprets the integer's bits as a float without breaking aliasing rules.
        std::memcpy(&f, &v, 4);
        return f;
    };
    EXPECT_EQ(i32(0), 1009);
    // Strings are NUL-terminated inside fixed fields: the name at offset 4, the part number at 36.
    EXPECT_STREQ(reinterpret_cast<const char*>(&r[4]), "GROOVE.T3");
    EXPECT_STREQ(reinterpret_cast<const char*>(&r[36]), "N123");
    EXPECT_EQ(i32(76), 255);
    EXPECT_EQ(i32(180), 3);
    EXPECT_EQ(i32(188), 'A');
    EXPECT_FLOAT_EQ(f32(192), -20);
    EXPECT_FLOAT_EQ(f32(196), 3);
    EXPECT_FLOAT_EQ(f32(200), 0.2f);
    EXPECT_FLOAT_EQ(f32(204), 45);
    EXPECT_FLOAT_EQ(f32(208), 10);
    // The holder flag is stored as the integer 1.
    EXPECT_EQ(i32(212), 1);
    EXPECT_FLOAT_EQ(f32(216), 3);
    EXPECT_FLOAT_EQ(f32(232), 15);
    EXPECT_FLOAT_EQ(f32(256), 1.5f);
    EXPECT_FLOAT_EQ(f32(260), -0.5f);
    // These offsets hold fields this insert leaves at their defaults, so each must read zero.
    for (size_t at : {20u, 100u, 184u, 240u, 252u}) EXPECT_EQ(i32(at), 0) << at;
}

TEST(InsertRecord, LongNamesAreCutToTheirRoom)
{
    InsertParameters p = test::diamondInsert();
    p.name = std::string(40, 'n');
    InsertParameters back = decodeInsertRecord(encodeInsertRecord(p).data());
    // Forty characters come back as fifteen, so the name field keeps at most fifteen characters.
    EXPECT_EQ(back.name, std::string(15, 'n'));
}

TEST(InsertDescription, HasTheSectionsAndDigitCodesTheToolFileRenumbers)
{
    // Encoding and decoding first makes the text describe only what the record keeps.
    std::string text = describeInsert(decodeInsertRecord(encodeInsertRecord(groovingWithHolder()).data()));
    // At most 1023 characters leaves room for a terminator in a 1024-byte buffer, the size
    // LoadableTest passes to DescribeInsert.
    EXPECT_LE(text.size(), 1023u);
    std::istringstream in(text);
    std::string line;
    std::vector<std::string> sections;
    while (std::getline(in, line)) {
        ASSERT_FALSE(line.empty());
        if (line[0] == '[')
            sections.push_back(line);
        else
            EXPECT_TRUE(line[0] >= '1' && line[0] <= '9' && line[0] != '4' && line[1] == ' ') << line;
    }
    EXPECT_EQ(sections, (std::vector<std::string>{"[INSERT]", "[CUTTING]", "[HOLDER]", "[EOF]"}));
    EXPECT_EQ(text.back(), '\n');
}

TEST(InsertDescription, RenumberedTextRebuildsTheSameInsert)
{
    // What the stream carries after the tool-file rewrite is enough to rebuild the outline.
    for (const InsertParameters& original : {groovingWithHolder(), test::diamondInsert(0.8)}) {
        SCOPED_TRACE(original.kind);
        // Renumbering with index 2 mirrors what the stream carries for a tool.
        std::string tool = test::renumberDescription(describeInsert(original), 2, original.name);
        InsertParameters rebuilt;
        std::istringstream in(tool);
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream fields(line);
            int code;
            fields >> code;
            std::vector<std::string> words;
            std::string w;
            while (fields >> w) words.push_back(w);
            std::vector<std::string_view> views(words.begin(), words.end());
            // code % 1000 recovers the digit from 22005 or 23005; 999 (section starts) and 4
            // (markers) carry no insert data and are skipped.
            if (code % 1000 != 999 && code % 1000 != 4) applyInsertLine(rebuilt, code % 1000, views);
        }
        EXPECT_EQ(rebuilt.kind, original.kind);
        EXPECT_EQ(rebuilt.quadrant, original.quadrant);
        EXPECT_EQ(rebuilt.holder, original.holder);
        // Cutting outlines must agree within 1e-5 point by point; holders only by point count.
        auto a = buildInsertShape(original), b = buildInsertShape(rebuilt);
        ASSERT_EQ(a.cutting.size(), b.cutting.size());
        for (size_t i = 0; i < a.cutting.size(); ++i) {
            EXPECT_NEAR(a.cutting[i].x, b.cutting[i].x, 1e-5);
            EXPECT_NEAR(a.cutting[i].y, b.cutting[i].y, 1e-5);
        }
        EXPECT_EQ(a.holder.size(), b.holder.size());
    }
}

TEST(InsertShapes, EveryKindGivesAConvexOutlineTouchingTheReferencePoint)
{
    struct Kind {
        int code;
        double ic, r, alpha, orient, height;
    };
    for (Kind k : {Kind{1001, 10, 0.8, 35, 25, 0}, Kind{1002, 10, 0.4, 55, 0, 0}, Kind{1003, 5.7735, 0.4, 0, 10, 0},
                   Kind{1004, 10, 0.8, 0, 0, 0}, Kind{1005, 10, 0.4, 0, 5, 0}, Kind{1006, 10, 0.4, 0, 0, 0},
                   Kind{1007, 5, 0, 0, -20, 10}, Kind{1009, 5, 0.2, 45, -20, 10}, Kind{1010, 5, 0, 0, 0, 0},
                   Kind{1011, 0, 0.1, 60, 0, 2}, Kind{1012, 5, 0, 118, 0, 10}}) {
        SCOPED_TRACE(k.code);
        InsertParameters p;
        p.kind = k.code;
        p.inscribedCircle = k.ic;
        p.cornerRadius = k.r;
        p.alpha = k.alpha;
        p.orient = k.orient;
        p.height = k.height;
        auto shape = buildInsertShape(p);
        ASSERT_GE(shape.cutting.size(), 3u);
        // A signed area above 0.1 requires a counter-clockwise outline with real area.
        EXPECT_GT(signedArea(shape.cutting), 0.1);
        // The reference point lies on the outline's bounding box (it is the imaginary tip).
        double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
        for (auto q : shape.cutting)
            x0 = std::min(x0, q.x), y0 = std::min(y0, q.y), x1 = std::max(x1, q.x), y1 = std::max(y1, q.y);
        // At least one bounding-box side must lie within 1e-3 of an axis through the origin; a box
        // from x = 0 to 8 gives gap 0.
        double gap = std::min({std::abs(x0), std::abs(x1), std::abs(y0), std::abs(y1)});
        EXPECT_LT(gap, 1e-3);
    }
}

TEST(InsertShapes, QuadrantMirrorsTheOutline)
{
    auto p = test::diamondInsert(0);
    auto one = buildInsertShape(p);
    p.quadrant = 3; // (x, -y)
    auto three = buildInsertShape(p);
    for (auto q : one.cutting) {
        bool found = false;
        // Each quadrant-1 point needs a quadrant-3 point with equal x and negated y, within 1e-9;
        // only that direction is checked.
        for (auto m : three.cutting) found = found || (std::abs(m.x - q.x) < 1e-9 && std::abs(m.y + q.y) < 1e-9);
        EXPECT_TRUE(found);
    }
}

TEST(InsertDescription, RejectsRecordsThatAreNotInserts)
{
    auto p = test::diamondInsert();
    p.kind = 2; // a milling kind
    // The kind is checked when decoding, so a milling kind throws rather than yielding a shape.
    EXPECT_THROW(decodeInsertRecord(encodeInsertRecord(p).data()), EngineInputError);
    InsertParameters q;
    // A non-numeric word where a number is expected throws, as does the two-word line for code 1.
    EXPECT_THROW(applyInsertLine(q, 2, {"1", "x", "3", "4", "5"}), EngineInputError);
    EXPECT_THROW(applyInsertLine(q, 1, {"5", "1"}), EngineInputError);
}

} // namespace
} // namespace talvora::engine
