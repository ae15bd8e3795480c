/*
 * Checks that trapezoids() splits profile polygons into trapezoids whose areas add up to exactly
 * the enclosed material, including off-axis tubes, cones and holes, and that simplifyClosed drops
 * points only within its tolerance. Two local helpers measure the results: a shoelace area for
 * polygons and a trapezoid-rule area for the split.
 */
#include "engine/render/ProfileGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace talvora::render;

namespace {

// Shoelace sum over (z, r) pairs; the absolute value makes clockwise and counter-clockwise
// polygons give the same area.
double polygonArea(const ProfilePolygon& p)
{
    double a = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const auto& u = p[i];
        const auto& v = p[(i + 1) % p.size()];
        a += u.z * v.r - v.z * u.r;
    }
    return std::fabs(a) / 2;
}

double trapezoidArea(const std::vector<Trapezoid>& traps)
{
    double a = 0;
    // Height times mean width; the bar, for example, is one trapezoid z -50..0 with width 20 at
    // both ends: 50 * 20 = 1000.
    for (const auto& t : traps) a += (t.z1 - t.z0) * ((t.rHigh0 - t.rLow0) + (t.rHigh1 - t.rLow1)) / 2;
    return a;
}

struct AreaCase {
    const char* name;
    std::vector<ProfilePolygon> polygons;
    double area;
};

} // namespace

TEST(ProfileTrapezoids, CoverExactlyTheMaterial)
{
    // The chamfer and cone case is z 0..2 with r 8 to 10 (mean 9), then z 2..30 with r 10 to 5
    // (mean 7.5).
    const AreaCase cases[] = {
        {"bar", {{{-50, 0}, {-50, 20}, {0, 20}, {0, 0}}}, 1000},
        {"shoulder", {{{-50, 0}, {-50, 20}, {-20, 20}, {-20, 15}, {0, 15}, {0, 0}}}, 600 + 300},
        {"tube off the axis", {{{-50, 10}, {-50, 20}, {0, 20}, {0, 10}}}, 500},
        {"chamfer and cone", {{{0, 0}, {0, 8}, {2, 10}, {30, 5}, {30, 0}}}, 2 * 9 + 28 * 7.5},
        // A hole is a polygon of its own; even-odd takes it out.
        {"inner void", {{{0, 0}, {0, 10}, {10, 10}, {10, 0}}, {{2, 2}, {8, 2}, {8, 5}, {2, 5}}}, 100 - 18},
        // Orientation does not matter.
        {"clockwise", {{{0, 0}, {10, 0}, {10, 5}, {0, 5}}}, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto traps = trapezoids(c.polygons);
        EXPECT_NEAR(trapezoidArea(traps), c.area, 1e-9);
        for (const auto& t : traps) {
            // Every trapezoid must have positive height and no negative width at either end.
            EXPECT_LT(t.z0, t.z1);
            EXPECT_LE(t.rLow0, t.rHigh0);
            EXPECT_LE(t.rLow1, t.rHigh1);
        }
    }
}

TEST(ProfileSimplify, DropsOnlyPointsWithinTolerance)
{
    // A rectangle whose long sides carry many collinear points and one bump
    // of 0.05 mm.
    ProfilePolygon p{{0, 0}};
    for (int i = 1; i < 100; ++i) p.push_back({i * 0.5, 0});
    p.push_back({50, 0});
    p.push_back({50, 10});
    // Only i == 40, at z 20, is raised by 0.05 on the upper side.
    for (int i = 99; i > 0; --i) p.push_back({i * 0.5, i == 40 ? 10.05 : 10});
    p.push_back({0, 10});

    auto coarse = simplifyClosed(p, 0.1);
    EXPECT_EQ(coarse.size(), 4u);
    EXPECT_NEAR(polygonArea(coarse), 500, 1e-9);

    auto fine = simplifyClosed(p, 0.01);
    // At 0.01 the bump exceeds the tolerance, so the apex and the points at z 19.5 and 20.5 remain
    // beside the four corners.
    EXPECT_EQ(fine.size(), 7u); // the bump's apex and its two neighbours stay
    EXPECT_NEAR(polygonArea(fine), polygonArea(p), 1e-9);
}

TEST(ProfileSimplify, SmallPolygonsAreKept)
{
    ProfilePolygon tri{{0, 0}, {1, 0}, {0, 1}};
    // Three points stay even with a tolerance far larger than the triangle.
    EXPECT_EQ(simplifyClosed(tri, 10).size(), 3u);
}
