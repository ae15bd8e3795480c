// Canned cycles judged by what they cut: the moves read back from the work file.
#include "CalcFixture.h"
#include "WorkMoves.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace talvora::fanuc::test {
namespace {

// Tolerance in millimetres for every position compared with the moves read back from the work
// file, a little over one thousandth so that rounding in the written coordinates does not fail a
// case.
constexpr double Tol = 0.0011;

// One expected move: the motion code as it is read back (0 rapid, 1 feed, 33 threading in the
// cases below) and the end point, X as a radius, so a programmed X25 is expected as 12.5.
struct Expected {
    int motion;
    double x, z;
};

// Lists the moves one per line, their raw fields then X and Z, so that a failing expectation shows
// the whole path it was judged on.
std::string describe(const std::vector<WorkMove>& moves)
{
    std::string text;
    for (const WorkMove& m : moves) text += m.fields + "  " + std::to_string(m.x) + " " + std::to_string(m.z) + "\n";
    return text;
}

// ---- Single-pass cycles: the moves are given in full.

struct SinglePassCase {
    const char* name;
    const char* program;
    // Every move in order, starting with the approach from the G0 block, because the count is
    // compared before any move is.
    std::vector<Expected> moves;
};

// Each case gets a fresh project folder from CalcFixture and its program, moves and name from the
// parameter.
class SinglePassTest : public CalcFixture, public ::testing::WithParamInterface<SinglePassCase> {};

TEST_P(SinglePassTest, WritesTheCycleMoves)
{
    // A non-zero result means the calculator failed; the error file's text goes into the message.
    ASSERT_EQ(run(GetParam().program), 0) << errors();
    const auto moves = readMoves(work());
    // The counts must agree before the loop, since it indexes both lists by the same position.
    ASSERT_EQ(moves.size(), GetParam().moves.size()) << describe(moves);
    for (size_t i = 0; i < moves.size(); ++i) {
        EXPECT_EQ(moves[i].motion, GetParam().moves[i].motion) << i << "\n" << describe(moves);
        EXPECT_NEAR(moves[i].x, GetParam().moves[i].x, Tol) << i << "\n" << describe(moves);
        EXPECT_NEAR(moves[i].z, GetParam().moves[i].z, Tol) << i << "\n" << describe(moves);
    }
}

// In TurningRepeatedByX, X25 becomes radius 12.5 and G90 X20 cuts at radius 10: rapid down, feed
// to Z-30, feed out to 12.5, rapid back to Z2. The bare X18 repeats the modal cycle at 9, and G0
// X30 ends at 15. In TurningTaper, R-5 is halved like X, so the feed starts at 10 - 2.5 = 7.5 and
// ends at 10 at Z-20. The threading case feeds with motion 33 and leaves each pass with a rapid at
// Z-20.
INSTANTIATE_TEST_SUITE_P(
    Cycles, SinglePassTest,
    ::testing::Values(SinglePassCase{"TurningRepeatedByX",
                                     "G0 X25 Z2\nG90 X20 Z-30 F0.2\nX18\nG0 X30\n",
                                     {{0, 12.5, 2},
                                      {0, 10, 2},
                                      {1, 10, -30},
                                      {1, 12.5, -30},
                                      {0, 12.5, 2},
                                      {0, 9, 2},
                                      {1, 9, -30},
                                      {1, 12.5, -30},
                                      {0, 12.5, 2},
                                      {0, 15, 2}}},
                      SinglePassCase{"TurningTaper",
                                     "G0 X30 Z2\nG90 X20 Z-20 R-5 F0.2\n",
                                     {{0, 15, 2}, {0, 7.5, 2}, {1, 10, -20}, {1, 15, -20}, {0, 15, 2}}},
                      SinglePassCase{"Facing",
                                     "G0 X52 Z2\nG94 X20 Z-2 F0.2\nZ-4\n",
                                     {{0, 26, 2},
                                      {0, 26, -2},
                                      {1, 10, -2},
                                      {1, 10, 2},
                                      {0, 26, 2},
                                      {0, 26, -4},
                                      {1, 10, -4},
                                      {1, 10, 2},
                                      {0, 26, 2}}},
                      SinglePassCase{"WordsKeptInParameters",
                                     "G0 X30 Z2\nG90 X20 Z-20 R-5 F0.2\nG0 X[#104+#103+#101]\n",
                                     {{0, 15, 2}, {0, 7.5, 2}, {1, 10, -20}, {1, 15, -20}, {0, 15, 2}, {0, 15, 2}}},
                      SinglePassCase{"ThreadingKeepsItsLead",
                                     "G0 X25 Z2\nG92 X19 Z-20 F1.5\nX18.4\n",
                                     {{0, 12.5, 2},
                                      {0, 9.5, 2},
                                      {33, 9.5, -20},
                                      {0, 12.5, -20},
                                      {0, 12.5, 2},
                                      {0, 9.2, 2},
                                      {33, 9.2, -20},
                                      {0, 12.5, -20},
                                      {0, 12.5, 2}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CalcFixture, SinglePassCycleFieldsAndLead)
{
    ASSERT_EQ(run("G0 X25 Z2\nN7 G92 X19 Z-20 F1.5\n"), 0) << errors();
    const auto moves = readMoves(work());
    ASSERT_EQ(moves.size(), 5u);
    EXPECT_TRUE(moves[1].has("c0")) << moves[1].fields;
    EXPECT_EQ(moves[2].lead, 1.5);
    EXPECT_TRUE(moves[4].has("C80")) << moves[4].fields;
    for (size_t i = 1; i < moves.size(); ++i) {
        EXPECT_EQ(moves[i].block, 7);
        EXPECT_EQ(moves[i].line, 2);
    }
}

// ---- Profile stock removal (G71 along X, G72 along Z) and finishing (G70).

// A profile as the points it passes (X as programmed, Z), cut by G71 or G72.
struct ProfileCase {
    const char* name;
    // True cuts with G72 and depth in W; false cuts with G71 and depth in U.
    bool facing;
    // True switches the project's CotaX to 1, so X is programmed as a radius and no longer halved.
    bool radiusProgramming;
    double startX, startZ; // programmed
    // depth goes to the first cycle block as the depth of cut; allowU and allowW are the finishing
    // allowances, and a negative allowU, as in BoringInside, leaves stock on the inside.
    double depth, allowU, allowW;
    std::vector<std::string> blocks; // the profile blocks after N100, the last numbered N200
};

class ProfileTest : public CalcFixture, public ::testing::WithParamInterface<ProfileCase> {};

// Three decimals are enough for every value the cases use and keep the program text readable in
// failure messages.
std::string number(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", v);
    return text;
}

std::string profileProgram(const ProfileCase& c)
{
    const std::string g = c.facing ? "G72" : "G71";
    std::string program = "G0 X" + number(c.startX) + " Z" + number(c.startZ) + "\n";
    program += c.facing ? g + " W" + number(c.depth) + " R0.5\n" : g + " U" + number(c.depth) + " R0.5\n";
    program += g + " P100 Q200 U" + number(c.allowU) + " W" + number(c.allowW) + " F0.25\n";
    for (size_t i = 0; i < c.blocks.size(); ++i)
        program += (i == 0 ? "N100 " : i + 1 == c.blocks.size() ? "N200 " : "") + c.blocks[i] + "\n";
    program += "N300 G70 P100 Q200\nN400 G0 X100\n";
    return program;
}

// The finished profile as points of the X-Z plane (X as a radius), arcs in short chords, from the
// G70 pass.
std::vector<std::pair<double, double>> profilePath(const std::vector<WorkMove>& finishing, double startX, double startZ)
{
    // The path starts at the cycle's start point, so path[1] is the profile's first point and the
    // segment before it is the approach.
    std::vector<std::pair<double, double>> path{{startX, startZ}};
    for (const WorkMove& m : finishing) {
        if (m.motion == 2 || m.motion == 3) {
            const auto [x0, z0] = path.back();
            const double r = std::hypot(x0 - m.cx, z0 - m.cz);
            // Angles come from atan2 of the X offset over the Z offset, so 0 points along +Z and
            // grows toward +X; motion 3 walks up this angle and motion 2 down it.
            double a0 = std::atan2(x0 - m.cx, z0 - m.cz), a1 = std::atan2(m.x - m.cx, m.z - m.cz);
            // The sweep is brought into 0..2 pi so that the 256 chords always run in the arc's own
            // direction; ends that coincide give no sweep at all.
            double turn = m.motion == 3 ? a1 - a0 : a0 - a1;
            while (turn < 0) turn += 2 * std::numbers::pi;
            for (int k = 1; k <= 256; ++k) {
                const double a = a0 + (m.motion == 3 ? 1 : -1) * turn * k / 256;
                path.push_back({m.cx + r * std::sin(a), m.cz + r * std::cos(a)});
            }
        } else {
            path.push_back({m.x, m.z});
        }
    }
    return path;
}

TEST_P(ProfileTest, RoughsInsideTheAllowancesAndFinishesOnTheProfile)
{
    const ProfileCase& c = GetParam();
    // SetUp has written P.prj with "CotaX = 0"; the 9 characters of that key are replaced in
    // place.
    if (c.radiusProgramming) {
        std::string text = readText(folder / "P.prj");
        text.replace(text.find("CotaX = 0"), 9, "CotaX = 1");
        writeText(folder / "P.prj", text);
    }
    ASSERT_EQ(run(profileProgram(c)), 0) << errors() << "\n" << profileProgram(c);
    const auto moves = readMoves(work());
    // The roughing moves carry C68 for G71 and C69 for G72 in their fields.
    const std::string flag = c.facing ? "C69" : "C68";
    std::vector<WorkMove> rough, finish;
    // Moves before the first roughing move, such as the approach, are skipped; every later
    // unflagged move except block 400 is taken as the finishing pass.
    for (const WorkMove& m : moves) {
        if (m.cycle(flag))
            rough.push_back(m);
        else if (!rough.empty() && m.block != 400)
            finish.push_back(m);
    }
    ASSERT_GT(rough.size(), 4u) << describe(moves);
    // Arc elements are roughed by passes that end on the offset arc.
    const bool arcProfile = std::any_of(c.blocks.begin(), c.blocks.end(),
                                        [](const std::string& b) { return b.find(" R") != std::string::npos; });
    EXPECT_EQ(std::any_of(rough.begin(), rough.end(), [](const WorkMove& m) { return m.motion == 2 || m.motion == 3; }),
              arcProfile);
    // Programmed X and U values are divided by this to get radii, unless the project already
    // programs radii.
    const double divisor = c.radiusProgramming ? 1 : 2;

    // The cycle starts at the start point moved by the allowances and ends there.
    const double sx = (c.startX + std::fabs(c.allowU)) / divisor;
    const double sz = c.startZ + std::fabs(c.allowW);
    EXPECT_NEAR(rough.front().x, sx, Tol);
    EXPECT_NEAR(rough.front().z, sz, Tol);
    EXPECT_NEAR(rough.back().x, sx, Tol) << describe(rough);
    EXPECT_NEAR(rough.back().z, sz, Tol) << describe(rough);

    // G70 runs the profile blocks, then goes back with G0 to where it started (the roughing's end).
    ASSERT_GE(finish.size(), c.blocks.size() + 1);
    EXPECT_EQ(finish.back().motion, 0);
    EXPECT_EQ(finish.back().block, 300);
    EXPECT_NEAR(finish.back().x, sx, Tol);
    EXPECT_NEAR(finish.back().z, sz, Tol);
    // The return rapid is dropped so that the path holds only the start point and the profile.
    finish.pop_back();
    const auto path = profilePath(finish, sx, sz);
    // The resume after Q: the block after the profile comes right after G70's return.
    EXPECT_EQ(moves.back().block, 400);

    // u: the axis the passes step along (X for G71, Z for G72); v: the axis they cut along.
    const auto u = [&](double x, double z) { return c.facing ? z : x; };
    const auto v = [&](double x, double z) { return c.facing ? x : z; };
    // The side of the profile the tool works from, in u and v.
    const double su = u(sx, sz) > u(path[1].first, path[1].second) ? 1 : -1;
    const double sv = v(sx, sz) > v(path.back().first, path.back().second) ? 1 : -1;
    // The allowances as shifts of the profile in u and v, in radius units, pointing to the tool's
    // side.
    const double ou = su * (c.facing ? std::fabs(c.allowW) : std::fabs(c.allowU) / divisor);
    const double ov = sv * (c.facing ? std::fabs(c.allowU) / divisor : std::fabs(c.allowW));
    // The offset profile's u at v (the one closest to the tool where a face gives several).
    const auto boundary = [&](double vv, bool& found) {
        // A start far on the far side of the tool; the first segment found replaces it in any
        // case.
        double best = -1e300 * su;
        found = false;
        for (size_t i = 1 + 0; i + 1 < path.size(); ++i) {
            const double u0 = u(path[i].first, path[i].second) + ou, v0 = v(path[i].first, path[i].second) + ov;
            const double u1 = u(path[i + 1].first, path[i + 1].second) + ou,
                         v1 = v(path[i + 1].first, path[i + 1].second) + ov;
            // A slack of 1e-9 lets a segment's end points count as spanning vv.
            if (vv < std::min(v0, v1) - 1e-9 || vv > std::max(v0, v1) + 1e-9) continue;
            const double at = std::fabs(v1 - v0) < 1e-9 ? (su > 0 ? std::max(u0, u1) : std::min(u0, u1))
                                                        : u0 + (vv - v0) * (u1 - u0) / (v1 - v0);
            if (!found || (at - best) * su > 0) best = at;
            found = true;
        }
        return best;
    };

    // No feed move of the roughing crosses the offset profile.
    for (size_t i = 1; i < rough.size(); ++i) {
        if (rough[i].motion == 0) continue;
        for (int k = 0; k <= 20; ++k) {
            double x = rough[i - 1].x + (rough[i].x - rough[i - 1].x) * k / 20;
            double z = rough[i - 1].z + (rough[i].z - rough[i - 1].z) * k / 20;
            // The radius check does not depend on k, so it is the same for all 21 samples, and the
            // boundary check is skipped for arc passes.
            if (rough[i].motion == 2 || rough[i].motion == 3) {
                // Points on an arc pass lie on the offset arc itself: check its radius instead.
                const double r0 = std::hypot(rough[i - 1].x - rough[i].cx, rough[i - 1].z - rough[i].cz);
                EXPECT_NEAR(std::hypot(rough[i].x - rough[i].cx, rough[i].z - rough[i].cz), r0, Tol);
                continue;
            }
            // A pass may end on the offset of a face: judged from the tool's side of it.
            bool found = false;
            // The sample is looked up a hair toward the tool's side in v, so that at the exact v
            // of a face the face's own offset decides.
            const double b = boundary(v(x, z) + sv * 1e-6, found);
            if (found) {
                // A point may lie on the boundary within Tol but not beyond it, away from the
                // tool.
                EXPECT_GE((u(x, z) - b) * su, -Tol) << "move " << i << " at " << x << "," << z << "\n"
                                                    << describe(rough);
            }
        }
    }

    // The deepest pass at each place along the profile leaves at most one depth of cut.
    const double v0 = v(path.front().first, path.front().second), v1 = v(path.back().first, path.back().second);
    for (int k = 1; k < 50; ++k) {
        const double vv = v0 + (v1 - v0) * k / 50 + ov;
        bool found = false;
        const double b = boundary(vv, found);
        if (!found) continue;
        double closest = 1e300;
        // Only straight feed moves that span the station count; arcs, rapids and moves of constant
        // v are left out.
        for (size_t i = 1; i < rough.size(); ++i) {
            if (rough[i].motion != 1) continue;
            const double ua = u(rough[i - 1].x, rough[i - 1].z), ub = u(rough[i].x, rough[i].z);
            const double va = v(rough[i - 1].x, rough[i - 1].z), vb = v(rough[i].x, rough[i].z);
            if (vv < std::min(va, vb) - 1e-9 || vv > std::max(va, vb) + 1e-9 || std::fabs(vb - va) < 1e-9) continue;
            closest = std::min(closest, (ua + (vv - va) * (ub - ua) / (vb - va) - b) * su);
        }
        // A station that the boundary covers but no straight feed spans keeps closest at 1e300 and
        // fails.
        EXPECT_LE(closest, c.depth + Tol) << "at " << vv << "\n" << describe(rough);
    }
}

// BoringInside starts at X10 inside a profile that falls from X40 to X8, so the tool works from
// below in u; FacingTowardPlusZ starts at Z-40 and ends its profile at Z-42.
INSTANTIATE_TEST_SUITE_P(
    Profiles, ProfileTest,
    ::testing::Values(
        ProfileCase{
            "TurningSteps", false, false, 54, 2, 2, 0.5, 0.1, {"G0 X20", "G1 Z-15", "X30", "Z-30", "X40 Z-40", "X56"}},
        ProfileCase{
            "TurningTaperEndingAlongZ", false, false, 54, 2, 1.5, 0.4, 0.2, {"G0 X16", "G1 Z0", "X30 Z-20", "Z-35"}},
        ProfileCase{"TurningArcs",
                    false,
                    false,
                    54,
                    2,
                    2,
                    0.5,
                    0.1,
                    {"G0 X20", "G1 Z-10", "G2 X30 Z-15 R5", "G1 Z-25", "G3 X50 Z-35 R10", "G1 X56"}},
        ProfileCase{
            "TurningRadiusProgramming", false, true, 27, 2, 2, 0.25, 0.1, {"G0 X10", "G1 Z-15", "X15", "Z-30", "X28"}},
        ProfileCase{
            "BoringInside", false, false, 10, 2, 1.5, -0.5, 0.1, {"G0 X40", "G1 Z-10", "X30 Z-20", "Z-30", "X8"}},
        ProfileCase{
            "FacingSteps", true, false, 54, 2, 2, 0.5, 0.2, {"G0 Z-20", "G1 X40", "X30 Z-10", "X20", "Z0", "X-1"}},
        ProfileCase{"FacingArcs",
                    true,
                    false,
                    54,
                    2,
                    2,
                    0.5,
                    0.2,
                    {"G0 Z-20", "G1 X40", "G2 X30 Z-15 R5", "G1 X20", "G3 X10 Z-10 R5", "G1 Z0", "X-1"}},
        ProfileCase{
            "FacingTowardPlusZ", true, false, 54, -40, 2, 0.4, 0.2, {"G0 Z-20", "G1 X40", "X30 Z-30", "X20", "Z-42"}}),
    [](const auto& info) { return std::string(info.param.name); });

// N20 rises to X40 and N30 falls back to X30, so the profile turns back in X. No roughing move is
// written; the profile blocks run once as ordinary blocks, followed by N40.
TEST_F(CalcFixture, ProfileThatTurnsBackRunsOnceAsOrdinaryBlocks)
{
    ASSERT_EQ(run("G0 X54 Z2\nG71 U2 R0.5\nG71 P10 Q30 U0.5 W0.1 F0.2\nN10 G0 X20\nN20 G1 X40 Z-10\nN30 X30 Z-20\nN40 "
                  "G0 X60\n"),
              0)
        << errors();
    const auto moves = readMoves(work());
    for (const WorkMove& m : moves) EXPECT_FALSE(m.cycle("C68")) << describe(moves);
    ASSERT_EQ(moves.size(), 6u) << describe(moves);
    EXPECT_EQ(moves[2].block, 10);
    EXPECT_EQ(moves[4].block, 30);
    EXPECT_EQ(moves[5].block, 40);
}

// The unnumbered G1 W-12 from Z2 must end at Z-10 and U20 from X20 at radius 20, even though G70
// starts from the roughing's end point; the unnumbered block is read back as block 100001.
TEST_F(CalcFixture, ProfileBlocksAreNumberedAndAbsoluteForG70)
{
    // The profile written with U and W and a block without number still finishes where it should.
    ASSERT_EQ(run("G0 X54 Z2\nG71 U2 R0.5\nG71 P10 Q30 U0.5 W0.1 F0.2\nN10 G0 X20\nG1 W-12\nN30 U20\nN40 G70 P10 "
                  "Q30\nN50 G0 X60\n"),
              0)
        << errors();
    std::vector<WorkMove> finish;
    for (const WorkMove& m : readMoves(work()))
        if (!m.cycle("C68") && m.line >= 4 && m.line <= 7) finish.push_back(m);
    ASSERT_EQ(finish.size(), 4u) << describe(finish);
    EXPECT_NEAR(finish[0].x, 10, Tol);
    EXPECT_NEAR(finish[1].z, -10, Tol);
    EXPECT_EQ(finish[1].block, 100001);
    EXPECT_NEAR(finish[2].x, 20, Tol);
    EXPECT_NEAR(finish[2].z, -10, Tol);
}

// ---- Threading, grooving and drilling.

TEST_F(CalcFixture, ThreadingPassesFollowTheDepthLaw)
{
    // Height 1 mm, first depth 0.3 mm: pass k at 0.3 sqrt(k) until the height, then once more at it.
    ASSERT_EQ(run("G0 X30 Z5\nG76 P010060 Q100 R0.05\nN20 G76 X22 Z-30 P1000 Q300 F1.5\nG0 X50\n"), 0) << errors();
    const auto moves = readMoves(work());
    std::vector<WorkMove> cuts;
    for (const WorkMove& m : moves)
        if (m.motion == 33) cuts.push_back(m);
    // The root is the programmed X22 as a radius, and the crest one thread height (P1000, 1 mm)
    // above it.
    const double root = 11, crest = 12;
    std::vector<double> expected;
    // 0.3 sqrt(k) stays under 1 up to k = 11 (0.995), so eleven law passes come first, then two at
    // the full height: 13 cuts.
    for (int k = 1;; ++k) {
        const double d = 0.3 * std::sqrt(k);
        if (d >= 1) break;
        expected.push_back(d);
    }
    expected.push_back(1);
    expected.push_back(1);
    ASSERT_EQ(cuts.size(), expected.size()) << describe(moves);
    for (size_t k = 0; k < cuts.size(); ++k) {
        EXPECT_NEAR(cuts[k].x, crest - expected[k], Tol) << k;
        EXPECT_NEAR(cuts[k].z, -30, Tol);
        EXPECT_EQ(cuts[k].lead, 1.5);
    }
    EXPECT_NEAR(cuts.back().x, root, Tol);
    // Every pass starts at the start Z; the cycle ends where it began.
    EXPECT_NEAR(moves[moves.size() - 2].x, 15, Tol);
    EXPECT_NEAR(moves[moves.size() - 2].z, 5, Tol);
}

TEST_F(CalcFixture, GroovingPlungesStayBetweenTheWalls)
{
    // Groove from Z-20 to Z-27, bottom X30, steps of 3 mm, from X42.
    ASSERT_EQ(run("G0 X42 Z-20\nG75 R0.5\nG75 X30 Z-27 P1000 Q3000 F0.1\nG0 X60\n"), 0) << errors();
    // X42 is radius 21 and the bottom X30 radius 15; Q3000 steps 3 mm along Z, so plunges go to
    // Z-20, -23 and -26, and the last is held at the wall Z-27.
    const auto moves = readMoves(work());
    std::vector<double> plunges;
    for (size_t i = 1; i + 1 < moves.size(); ++i) {
        EXPECT_GE(moves[i].z, -27 - Tol);
        EXPECT_LE(moves[i].z, -20 + Tol);
        EXPECT_GE(moves[i].x, 15 - Tol);
        if (moves[i].motion == 1 && std::fabs(moves[i].x - 15) < Tol) plunges.push_back(moves[i].z);
    }
    EXPECT_EQ(plunges, (std::vector<double>{-20, -23, -26, -27}));
    EXPECT_NEAR(moves[moves.size() - 2].x, 21, Tol);
    EXPECT_NEAR(moves[moves.size() - 2].z, -20, Tol);
}

TEST_F(CalcFixture, PeckDrillingReachesTheDepthInEqualPecks)
{
    // Q5000 limits each peck to 5 mm.
    ASSERT_EQ(run("G0 X0 Z2\nG74 R1\nG74 Z-20 Q5000 F0.1\nG0 X50\n"), 0) << errors();
    const auto moves = readMoves(work());
    std::vector<double> bottoms;
    for (const WorkMove& m : moves) {
        if (!m.cycle("C83")) continue;
        EXPECT_NEAR(m.x, 0, Tol);
        EXPECT_GE(m.z, -22 - Tol);
        if (m.motion == 1) bottoms.push_back(m.z);
    }
    // 22 mm from Z2 in pecks of at most 5: five pecks of 4.4.
    ASSERT_EQ(bottoms.size(), 5u) << describe(moves);
    EXPECT_NEAR(bottoms.back(), -20, Tol);
    // The first peck ends at 2 - 4.4 = -2.4.
    EXPECT_NEAR(bottoms[0], 2 - 4.4, Tol);
    EXPECT_NEAR(moves[moves.size() - 2].z, 2, Tol);
}

TEST_F(CalcFixture, DrillingCycleGoesToTheHoleAndBack)
{
    // R-3 sets the approach plane 3 mm before the start Z5, at Z2, where the first move lands
    // above the hole at X0.
    ASSERT_EQ(run("G0 X30 Z5\nG83 X0 Z-12 R-3 F0.1\nG0 X50\n"), 0) << errors();
    const auto moves = readMoves(work());
    ASSERT_GE(moves.size(), 5u) << describe(moves);
    EXPECT_NEAR(moves[1].x, 0, Tol);
    EXPECT_NEAR(moves[1].z, 2, Tol);
    EXPECT_EQ(moves[2].motion, 1);
    EXPECT_NEAR(moves[2].z, -12, Tol);
    EXPECT_NEAR(moves[moves.size() - 2].x, 15, Tol);
    EXPECT_NEAR(moves[moves.size() - 2].z, 5, Tol);
}

TEST_F(CalcFixture, PatternRepeatShrinksTowardTheAllowance)
{
    // Relief 3 mm (radius), 3 divisions, allowance 0.5 mm: three equal steps down to the allowance.
    ASSERT_EQ(run("G0 X60 Z5\nG73 U3 W0 R3\nG73 P10 Q20 U1 W0 F0.2\nN10 G0 X20 Z1\nN20 G1 Z-20\nN30 G0 X70\n"), 0)
        << errors();
    std::vector<double> levels;
    for (const WorkMove& m : readMoves(work()))
        if (m.cycle("C66") && m.motion == 1) levels.push_back(m.x);
    ASSERT_EQ(levels.size(), 3u);
    // The profile lies at radius 10, so the last level is 10.5; the relief of 3 less the 0.5
    // allowance leaves 2.5 in three steps of 2.5 / 3.
    EXPECT_NEAR(levels[0], 10.5 + 2 * 2.5 / 3, Tol);
    EXPECT_NEAR(levels[1], 10.5 + 2.5 / 3, Tol);
    EXPECT_NEAR(levels[2], 10.5, Tol);
}

TEST_F(CalcFixture, ElementCycleWrittenDirectlyRunsOnItsParameters)
{
    // From X60 down to X40 over Z0..Z-30 in passes of 2 mm, then the finishing pass (P9 not 0) and back.
    ASSERT_EQ(run("G0 X60 Z2\n#0=40\n#1=0\n#2=40\n#3=-30\n#5=2\n#7=0\n#8=0\n#9=1\nG81\nG0 X70\n"), 0) << errors();
    const auto moves = readMoves(work());
    std::vector<double> levels;
    for (const WorkMove& m : moves)
        if (m.cycle("C81") && m.motion == 1 && std::fabs(m.z + 30) < Tol) levels.push_back(m.x);
    // Each level at Z-30 is followed by a feed out to the level 2 mm above it (28 then 30, 26 then
    // 28, down to 20 then 22); the final 20 and 30 are the finishing pass.
    EXPECT_EQ(levels, (std::vector<double>{28, 30, 26, 28, 24, 26, 22, 24, 20, 22, 20, 30})) << describe(moves);
    ASSERT_GE(moves.size(), 3u);
    EXPECT_NEAR(moves[moves.size() - 2].x, 30, Tol);
    EXPECT_NEAR(moves[moves.size() - 2].z, 2, Tol);
}

TEST_F(CalcFixture, FaceGroovingWrittenDirectlyPlungesAlongZBetweenItsWalls)
{
    // Walls at X20 and X30, from the relief level Z1 to the bottom Z-5, steps of 2 mm across (radius).
    ASSERT_EQ(run("G0 X20 Z2\n#0=20\n#1=1\n#2=30\n#3=-5\n#5=2\n#6=0\n#15=0\nG89\nG0 X50\n"), 0) << errors();
    const auto moves = readMoves(work());
    std::vector<double> plunges;
    for (const WorkMove& m : moves) {
        if (!m.cycle("C89")) continue;
        EXPECT_GE(m.x, 10 - Tol);
        EXPECT_LE(m.x, 15 + Tol);
        EXPECT_GE(m.z, -5 - Tol);
        if (m.motion == 1 && std::fabs(m.z + 5) < Tol) plunges.push_back(m.x);
    }
    EXPECT_EQ(plunges, (std::vector<double>{10, 12, 14, 15})) << describe(moves);
    // The cycle leaves by feed at radius 10 up to Z2, the start Z; the last move is the following
    // G0 X50.
    EXPECT_EQ(moves[moves.size() - 2].motion, 1);
    EXPECT_NEAR(moves[moves.size() - 2].x, 10, Tol);
    EXPECT_NEAR(moves[moves.size() - 2].z, 2, Tol);
}

TEST_F(CalcFixture, FaceThreadingWrittenDirectlyCutsAlongXWithItsLeadInI)
{
    // A face thread from X60 to X20 at Z0, height 0.5, first depth 0.25, lead 2.
    ASSERT_EQ(run("G0 X60 Z5\n#0=60\n#1=0\n#2=20\n#3=0\n#4=0.5\n#5=0.25\n#6=1\n#7=0\n#10=2\n#11=0\nG87\nG0 X80\n"), 0)
        << errors();
    const auto moves = readMoves(work());
    std::vector<double> depths;
    for (const WorkMove& m : moves) {
        if (m.motion != 33) continue;
        EXPECT_TRUE(m.has("I2.0000")) << m.fields;
        EXPECT_NEAR(m.x, 10, Tol);
        depths.push_back(-m.z);
    }
    ASSERT_EQ(depths.size(), 5u) << describe(moves);
    // The law gives 0.25, 0.354 and 0.433; at k = 4 it reaches the height 0.5, which is cut twice.
    for (size_t k = 0; k < 3; ++k) EXPECT_NEAR(depths[k], 0.25 * std::sqrt(k + 1.0), Tol);
    EXPECT_NEAR(depths[3], 0.5, Tol);
    EXPECT_NEAR(depths[4], 0.5, Tol);
    // The cycle's end is the start point: radius 30 at Z5.
    EXPECT_NEAR(moves[moves.size() - 2].x, 30, Tol);
    EXPECT_NEAR(moves[moves.size() - 2].z, 5, Tol);
}

// ---- Errors, on the line of the calling block.

struct CycleErrorCase {
    const char* name;
    const char* program;
    // The whole content of the error file: the source line of the calling block, a comma, the
    // error code and CRLF.
    const char* error;
};

class CycleErrorTest : public CalcFixture, public ::testing::WithParamInterface<CycleErrorCase> {};

TEST_P(CycleErrorTest, ReportsTheError)
{
    // A failing run returns 1 and writes its error to ERRORES.$$$.
    EXPECT_EQ(run(GetParam().program), 1);
    EXPECT_EQ(errors(), GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Cycles, CycleErrorTest,
    ::testing::Values(
        CycleErrorCase{"ThreadingWithoutF", "G0 X25 Z2\nG92 X19 Z-20\n", "2,120\r\n"},
        CycleErrorCase{"ProfileStartWithoutX",
                       "G0 X54 Z2\nG71 U2 R1\nG71 P10 Q20 U0.5\nN10 G0 Z0\nN20 G1 X40\nN30 M30\n", "3,123\r\n"},
        CycleErrorCase{"CycleInArcMode", "G0 X0 Z0\nG2 X20 Z-10 R10\nG71 U2 R1\n", "3,124\r\n"},
        CycleErrorCase{"PatternWithoutDivisions", "G0 X54 Z2\nG73 U3 W0 R0\n", "2,125\r\n"},
        CycleErrorCase{"ProfileBackwards", "G0 X54 Z2\nG71 U2 R1\nG71 P20 Q10\nN10 G0 X20\nN20 G1 Z-5\n", "3,127\r\n"},
        CycleErrorCase{"ProfileNotFound", "G0 X54 Z2\nG71 U2 R1\nG71 P10 Q20\nN10 G0 X20\n", "3,130\r\n"},
        CycleErrorCase{"NothingToResumeAt", "G0 X54 Z2\nG71 U2 R1\nG71 P10 Q20\nN10 G0 X20\nN20 G1 Z-5\n", "3,130\r\n"},
        CycleErrorCase{"ProfileBeforeTheCycle", "N10 G0 X20\nN20 G1 Z-5\nG0 X54 Z2\nG71 U2 R1\nG71 P10 Q20\nN30 M30\n",
                       "5,103\r\n"},
        CycleErrorCase{"FinishingRangeNotFound", "G0 X54 Z2\nG70 P10 Q20\n", "2,130\r\n"},
        // An arc whose centre does not fit its ends fails inside the cycle's program: reported on G85.
        CycleErrorCase{"ErrorInsideTheCycleProgram",
                       "G0 X70 Z5\n#0=60\n#1=-10\n#2=40\n#3=0\n#5=2\n#7=0\n#8=0\n#9=1\n#18=-5\n#19=0\n#76=2\nG85\n",
                       "13,119\r\n"},
        CycleErrorCase{"PatternRepeatingItself",
                       "G0 X60 Z5\nG73 U3 W0 R3\nG73 P10 Q20 U1 W0\nN10 G0 X20 Z1\nN15 G73 P10 Q20 U1 W0\nN20 G1 "
                       "Z-20\nN30 G0 X70\n",
                       "5,103\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CalcFixture, TinyPatternDivisionMakesNoMove)
{
    // 1 mm in 3 divisions under radius programming rounds to no depth at all: nothing, no error.
    std::string text = readText(folder / "P.prj");
    text.replace(text.find("CotaX = 0"), 9, "CotaX = 1");
    writeText(folder / "P.prj", text);
    ASSERT_EQ(run("G0 X30 Z5\nG73 U1 W0 R3\nG73 P10 Q20 U0 W0\nN10 G0 X10 Z1\nN20 G1 Z-20\nN30 G0 X40\n"), 0)
        << errors();
    // Neither a C66 move nor an error is written: the run above has already returned 0.
    for (const WorkMove& m : readMoves(work())) EXPECT_FALSE(m.cycle("C66"));
}

} // namespace
} // namespace talvora::fanuc::test
