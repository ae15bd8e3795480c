// The engine tool file: milling tools converted here, lathe inserts renumbered from the engine's text.
#include "project/ToolFile.h"

#include "common/TextHelpers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using namespace talvora;

namespace {

// Describer that never has an insert description, used for milling tools that need none and for
// cases where the insert conversion must fail.
const DescribirInserto kNoEngine = [](const RegistroInserto&) -> std::optional<std::string> { return std::nullopt; };

// For *T1.1 CRLF A B CRLF, 12 characters in all, start is 7 and the length 12 - 7 - 2 = 3 gives A
// B.
std::string millingFields(const std::string& text)
{
    // Second line of the tool's text, without its line end.
    const size_t start = text.find("\r\n") + 2;
    return text.substr(start, text.size() - start - 2);
}

TEST(ConvertirHerramienta, MillingToolLine)
{
    const auto text = ConvertirHerramienta(
        2,
        "Tool=T3.1 Type=BALL D=6 Corner_r=3 Tip_R=0 F=20 Beta=0 H=40 Shank_D=6 Shank_H=30 H_Type=FLAT H_D=20 "
        "H_Corner_r=0 H_Tip_R=1.5 H_Alpha=0 Part_number= color=255 ",
        kNoEngine);
    ASSERT_TRUE(text);
    // A milling tool becomes a header line with its name and one field line; the field line's
    // first number is 20000 plus the index argument, here 20002.
    EXPECT_EQ(*text, "*T3.1\r\n20002 T3.1 2 6 3 1.5 20 74.50000 0 40 6 30 1 20 0 1.5 0\r\n");
}

TEST(ConvertirHerramienta, MillingAngleFromAlpha)
{
    struct Case {
        const char* line;
        const char* angle;
    };
    // Without Alpha, FLAT and BALL get fixed angles; with Alpha the angle is 90 - Alpha / 2, so
    // 118 gives 31 and 90 gives 45.
    for (const Case& c :
         {Case{"Tool=T1.1 Type=FLAT D=10", "67.50000"}, Case{"Tool=T1.1 Type=BALL D=10", "74.50000"},
          Case{"Tool=T1.1 Type=DRILL D=10 Alpha=118", "31"}, Case{"Type=CHAMFER Tool=T1.1 Alpha=90", "45"}}) {
        const auto text = ConvertirHerramienta(0, c.line, kNoEngine);
        ASSERT_TRUE(text) << c.line;
        std::string fields = millingFields(*text);
        std::vector<std::string> parts;
        // The loop ends only when fields is empty, so it relies on PartirEn taking the leading
        // token off fields on each call.
        for (std::string f; !fields.empty();) parts.push_back(f = PartirEn(fields, ' '));
        ASSERT_GE(parts.size(), 9u) << c.line;
        EXPECT_EQ(parts[1], "T1.1") << c.line; // the name, whichever token came first
        EXPECT_EQ(parts[7], c.angle) << c.line;
    }
}

TEST(ConvertirHerramienta, InsertRecordAndRenumberedDescription)
{
    RegistroInserto seen{};
    // Records what the converter hands to the describer, and returns an insert section and a
    // holder section in the engine's text.
    const DescribirInserto engine = [&](const RegistroInserto& record) -> std::optional<std::string> {
        seen = record;
        return std::string("[INSERT]\r\n1 0.0 0.0\r\n2 5.0 0.0\r\n[HOLDER]\r\n1 20.0\r\n[EOF]\r\n");
    };
    const auto text = ConvertirHerramienta(
        1,
        "Tool=T2.2 Quadrant=3 Type=BALL_GROOVE Part_number=AB12 IC=9.525 r=0.4 Alpha=35 Turret=Front "
        "H_Type=NONE H_Width=20 P.Pnt=[1.5,-2.25] color=255 NTGNAME=<USER>",
        engine);
    ASSERT_TRUE(text);
    // Insert lines are renumbered to 22000 plus their own number and holder lines to 23000 plus
    // theirs; they are framed by 22999 and by the 22004 and 23004 lines that carry the tool name.
    EXPECT_EQ(*text, "*T2.2\r\n22999\r\n22001 0.0 0.0\r\n22002 5.0 0.0\r\n22004 1 0.000000 T2.2\r\n23001 20.0\r\n"
                     "23004 1 0.000000 T2.2\r\n22004 1 0.000000 T2.2\r\n");
    auto i32 = [&](size_t at) {
        std::int32_t v;
        std::memcpy(&v, seen.data() + at, 4);
        return v;
    };
    auto f32 = [&](size_t at) {
        float v;
        std::memcpy(&v, seen.data() + at, 4);
        return v;
    };
    // Byte offsets in the binary insert record: name at 4, part number at 36, colour at 76,
    // quadrant at 180, the turret's first letter at 188, IC, r and Alpha at 196 to 204, holder
    // type and width at 212 and 216, and P.Pnt at 256 and 260.
    EXPECT_EQ(i32(0), 1007);
    EXPECT_STREQ(reinterpret_cast<const char*>(seen.data() + 4), "T2.2");
    EXPECT_STREQ(reinterpret_cast<const char*>(seen.data() + 36), "AB12");
    EXPECT_EQ(i32(76), 255);
    EXPECT_EQ(i32(180), 3);
    EXPECT_EQ(i32(188), 'F');
    EXPECT_FLOAT_EQ(f32(196), 9.525f);
    EXPECT_FLOAT_EQ(f32(200), 0.4f);
    EXPECT_FLOAT_EQ(f32(204), 35.0f);
    EXPECT_EQ(i32(212), 0);
    EXPECT_FLOAT_EQ(f32(216), 20.0f);
    EXPECT_FLOAT_EQ(f32(256), 1.5f);
    EXPECT_FLOAT_EQ(f32(260), -2.25f);
}

TEST(ConvertirHerramienta, FailingLines)
{
    const DescribirInserto badText = [](const RegistroInserto&) -> std::optional<std::string> {
        return std::string("[INSERT]\r\nX 1.0\r\n[EOF]\r\n");
    };
    struct Case {
        const char* line;
        const DescribirInserto* engine;
    };
    // Each case must fail: an unknown type, a value without '=', no type, a non-numeric Alpha or
    // IC, an insert with no description, or a description line whose label is not a number.
    for (const Case& c :
         {Case{"Tool=T1.1 Type=ENDMILL D=10", &kNoEngine}, Case{"Tool=T1.1 Type=FLAT D10", &kNoEngine},
          Case{"Tool=T1.1 D=10", &kNoEngine}, Case{"Tool=T1.1 Type=FLAT Alpha=wide", &kNoEngine},
          Case{"Tool=T1.1 Type=DIAMOND IC=big", &badText}, Case{"Tool=T1.1 Type=DIAMOND IC=1", &kNoEngine},
          Case{"Tool=T1.1 Type=DIAMOND IC=1", &badText}})
        EXPECT_FALSE(ConvertirHerramienta(0, c.line, *c.engine)) << c.line;
}

class ToolFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps apart the folders of test processes run in parallel; TearDown
        // removes the whole folder.
        folder_ = fs::temp_directory_path() / ("talvora-tol-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }
    fs::path write(const std::string& text)
    {
        std::ofstream(folder_ / "P.stp", std::ios::binary) << text;
        return folder_ / "P.stp";
    }
    fs::path folder_;
};

TEST_F(ToolFileTest, WritesEveryToolUpToTheFirstOtherLine)
{
    // Only Tool lines directly after the TOOLS header count: the first other line, here
    // Default_Tool, ends the list, so T9.9 is never written.
    const fs::path stp = write("[SETUP]\r\nUnits = MILLIMETERS\r\n[TOOLS]\r\nTool=T1.1 Type=FLAT D=10 \r\n"
                               "Tool=T2.1 Type=BALL D=6 \r\nDefault_Tool = T1.1\r\nTool=T9.9 Type=FLAT \r\n");
    ASSERT_TRUE(EscribirFicheroHerramientas(stp, folder_ / "P.tol", kNoEngine));
    const std::string text = readFile(folder_ / "P.tol");
    EXPECT_NE(text.find("\r\n20000 T1.1 1 10 "), std::string::npos);
    EXPECT_NE(text.find("\r\n20001 T2.1 2 6 "), std::string::npos);
    EXPECT_EQ(text.find("T9.9"), std::string::npos);
}

TEST_F(ToolFileTest, SectionRules)
{
    // A TOOLS section with no tools succeeds and leaves an empty file; tools outside that section,
    // an unknown type or a missing set-up file all fail.
    EXPECT_TRUE(EscribirFicheroHerramientas(write("[TOOLS]\r\nDefault_Tool = T0.0\r\n"), folder_ / "P.tol", kNoEngine));
    EXPECT_EQ(fs::file_size(folder_ / "P.tol"), 0u);
    EXPECT_FALSE(
        EscribirFicheroHerramientas(write("[SETUP]\r\nTool=T1.1 Type=FLAT\r\n"), folder_ / "P.tol", kNoEngine));
    EXPECT_FALSE(
        EscribirFicheroHerramientas(write("[TOOLS]\r\nTool=T1.1 Type=LASER\r\n"), folder_ / "P.tol", kNoEngine));
    EXPECT_FALSE(EscribirFicheroHerramientas(folder_ / "missing.stp", folder_ / "P.tol", kNoEngine));
}

} // namespace
