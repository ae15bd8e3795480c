// Arc centres and corner construction in the X-Z plane (X up, Z to the right).
#include "CalcError.h"
#include "PlaneGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace talvora::fanuc {
namespace {

void expectNear(Vec actual, Vec expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-6) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-6) << what;
}

TEST(ArcCentre, ByRadiusChoosesTheArcBySignAndSense)
{
    const Vec start{0, 0}, end{10, -10};
    const struct {
        double radius;
        bool clockwise;
        Vec centre;
    } cases[] = {{10, true, {10, 0}}, {-10, true, {0, -10}}, {10, false, {0, -10}}, {-10, false, {10, 0}}};
    for (const auto& c : cases) {
        const auto centre = arcCentreByRadius(start, end, c.radius, c.clockwise);
        ASSERT_TRUE(centre);
        expectNear(*centre, c.centre, "centre");
    }
    EXPECT_FALSE(arcCentreByRadius(start, end, 5, true)); // chord longer than the diameter
}

TEST(ArcCentre, TangentAndThroughThreePoints)
{
    // Leaving (0,0) along -Z and ending at (10,-10): a quarter arc about (10,0), turning clockwise.
    const auto tangent = tangentArc({0, 0}, {0, -1}, {10, -10});
    ASSERT_TRUE(tangent);
    expectNear(tangent->centre, {10, 0}, "tangent centre");
    EXPECT_EQ(tangent->motion, 2);
    EXPECT_FALSE(tangentArc({0, 0}, {0, -1}, {0, -10}));

    // (0,0), (5,-5), (10,0): a half circle about (5,0) bulging towards -Z, turning counter-clockwise... in
    // X up, Z right it runs up on the left side: clockwise.
    const auto through = arcThroughPoints({0, 0}, {5, -5}, {10, 0});
    ASSERT_TRUE(through);
    expectNear(through->centre, {5, 0}, "three-point centre");
    EXPECT_EQ(through->motion, 2);
    EXPECT_FALSE(arcThroughPoints({0, 0}, {1, 1}, {2, 2}));
}

TEST(Corner, RoundingIsTangentToBothElements)
{
    const Element line{1, {20, 0}, {20, -20}, {}};
    const Element arc{3, {20, -20}, {30, -30}, {20, -30}}; // quarter arc about (20,-30), leaving upwards
    std::optional<Corner> corner;
    ASSERT_EQ(buildCorner(CornerKind::Rounding, 2, line, arc, corner), 0);
    ASSERT_TRUE(corner);
    const Vec c = corner->corner.centre;
    EXPECT_NEAR(std::fabs(c.x - 20), 2, 1e-6);         // 2 from the line
    EXPECT_NEAR(length(c - arc.centre), 10 + 2, 1e-6); // outside the arc, 2 from it
    EXPECT_EQ(corner->corner.motion, 2);               // the path turns right
    EXPECT_NEAR(length(corner->corner.start - c), 2, 1e-6);
    EXPECT_NEAR(length(corner->corner.end - c), 2, 1e-6);
    EXPECT_NEAR(length(corner->second.start - arc.centre), 10, 1e-6); // the arc starts on itself
    expectNear(corner->first.end, corner->corner.start, "joined");
}

TEST(Corner, RefusesWhatCannotBeBuilt)
{
    const Element line{1, {0, 0}, {0, -10}, {}};
    const Element up{1, {0, -10}, {20, -10}, {}};
    const Element arc{2, {0, -10}, {10, -20}, {10, -10}};
    std::optional<Corner> corner;
    EXPECT_EQ(buildCorner(CornerKind::Chamfer, 1, line, arc, corner), err::CornerTooLarge);
    EXPECT_EQ(buildCorner(CornerKind::TangentExit, 1, line, arc, corner), err::TangentExitNotLine);
    EXPECT_EQ(buildCorner(CornerKind::Rounding, 11, line, up, corner), err::CornerTooLarge);
    EXPECT_EQ(buildCorner(CornerKind::Chamfer, 2, line, up, corner), 0);
    ASSERT_TRUE(corner);
    expectNear(corner->corner.start, {0, -8}, "chamfer start");
    expectNear(corner->corner.end, {2, -10}, "chamfer end");
    const Element straightOn{1, {0, -10}, {0, -20}, {}};
    EXPECT_EQ(buildCorner(CornerKind::Rounding, 2, line, straightOn, corner), 0);
    EXPECT_FALSE(corner); // in line: nothing to round
}

} // namespace
} // namespace talvora::fanuc
