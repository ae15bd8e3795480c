#include "EngineTestFiles.h"
#include "core/Engine.h"
#include "core/MillCutter.h"
#include "core/MillSweep.h"
#include "core/Query.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

namespace talvora::engine {
namespace {

using test::JobFolder;

// 40 x 40 x 20 block at the origin, top at Z 20.
const std::string kBlock = "0 24000 0.0000 0.0000 0.0000 40.0000 40.0000 20.0000\n";

std::string move(int line, double x, double y, double z)
{
    std::ostringstream s;
    s << line << " 7001 " << x << " " << y << " " << z << "\n";
    return s.str();
}
std::string feed(int line, double f)
{
    return std::to_string(line) + (f < 0 ? " 6000 -1.0000\n" : " 6000 " + std::to_string(f) + "\n");
}

// A cutter of every kind (1 to 9) at a given diameter, with a corner, tip and flank to match.
MillCutter cutterOfKind(int kind, double diameter)
{
    MillCutter cutter;
    cutter.kind = static_cast<CutterKind>(kind);
    cutter.diameter = diameter;
    cutter.cornerRadius = diameter / 5;
    cutter.tipDiameter = kind == 8 ? diameter + 1 : 1;
    cutter.flankAngle = kind == 9 ? 15 : 40;
    cutter.cuttingLength = 10;
    return cutter;
}

class MillRemoval : public ::testing::Test {
protected:
    HeightGrid run(int kind, double diameter, const std::string& moves, double cornerRadius = 0)
    {
        std::string stream = test::millHeader(kBlock) + feed(2, -1) +
                             test::millToolRecord(2, 0, kind, diameter, 30, cornerRadius) + move(3, -20, -20, 30) +
                             moves + "99 13002\n";
        MachiningSettings settings;
        settings.millColumnBudget = 400 * 400; // 0.1 mm columns
        engine.setSettings(settings);
        EXPECT_EQ(engine.loadJob(folder.job(test::millSetup(), stream)), 0) << engine.lastError();
        engine.setSpeed(100);
        engine.play();
        return heightGrid(engine);
    }
    static double at(const HeightGrid& g, double x, double y)
    {
        int i = static_cast<int>(std::floor((x - g.x0) / g.cell)),
            j = static_cast<int>(std::floor((y - g.y0) / g.cell));
        return g.top[static_cast<size_t>(j) * g.nx + i];
    }
    JobFolder folder;
    Engine engine;
};

TEST_F(MillRemoval, FlatEndMillPocketHasAFlatFloorAndWallsAtTheToolRadius)
{
    // 10 mm flat cutter, slot along Y at X 20 from Y 10 to Y 30, 5 mm deep.
    auto g = run(1, 10,
                 move(3, 20, 10, 30) + feed(4, 300) + move(4, 20, 10, 15) + move(5, 20, 30, 15) + feed(6, -1) +
                     move(6, 20, 30, 30));
    EXPECT_TRUE(collisionList(engine).empty());
    struct Probe {
        double x, y, height;
    };
    for (Probe p : {Probe{20.05, 20.05, 15}, Probe{15.15, 20.05, 15}, Probe{24.85, 20.05, 15}, Probe{14.85, 20.05, 20},
                    Probe{25.15, 20.05, 20}, Probe{20.05, 5.15, 15}, Probe{20.05, 4.85, 20}, Probe{20.05, 34.85, 15},
                    Probe{20.05, 35.15, 20}}) {
        SCOPED_TRACE(::testing::Message() << p.x << "," << p.y);
        EXPECT_NEAR(at(g, p.x, p.y), p.height, 1e-4);
    }
}

TEST_F(MillRemoval, BallGrooveHasARoundBottomOfTheBallRadius)
{
    // 6 mm ball along X at Y 20, tip at Z 17.
    auto g = run(2, 6,
                 move(3, 5, 20, 30) + feed(4, 300) + move(4, 5, 20, 17) + move(5, 35, 20, 17) + feed(6, -1) +
                     move(6, 35, 20, 30));
    for (double d : {0.05, 0.95, 1.95, 2.55, 2.95}) {
        SCOPED_TRACE(d);
        double expected = std::min(20.0, 17 + 3 - std::sqrt(9 - d * d));
        EXPECT_NEAR(at(g, 20.05, 20 + d), expected, 1e-4);
        EXPECT_NEAR(at(g, 20.05, 20 - d), expected, 1e-4);
    }
    EXPECT_NEAR(at(g, 20.05, 23.15), 20, 1e-6);
}

TEST_F(MillRemoval, ArcInXZIsSweptAlongTheCircle)
{
    // 4 mm ball, G3 in XZ (7182) from X10 Z15 over the top to X30 Z15 about X20 Z5: radius 14.142.
    // The ball's centre runs on that circle 2 mm higher; below it the cut is the inner side of the
    // swept torus.
    const double R = std::sqrt(200.0), tube = std::sqrt(4 - 0.05 * 0.05); // probes 0.05 off the plane
    auto g =
        run(2, 4, move(3, 10, 20, 30) + feed(4, 300) + move(4, 10, 20, 15) + "5 7182 20.0 20.0 5.0 30.0 20.0 15.0\n");
    for (double dx : {0.05, 3.05, 6.05, 8.05}) {
        SCOPED_TRACE(dx);
        EXPECT_NEAR(at(g, 20 + dx, 20.05), 7 + std::sqrt((R - tube) * (R - tube) - dx * dx), 0.002);
    }
}

// Every cutter's swept envelope against a brute-force sweep of the tool at fine steps.
TEST(MillSweep, EnvelopeMatchesADenseSweepForEveryCutter)
{
    std::mt19937 random(11);
    std::uniform_real_distribution<double> coordinate(-3, 3), height(-1, 1);
    for (int kind = 1; kind <= 9; ++kind) {
        const MillCutter cutter = cutterOfKind(kind, 4);
        SCOPED_TRACE(kind);
        for (int m = 0; m < 6; ++m) {
            Vec3 a{coordinate(random), coordinate(random), height(random)},
                b{coordinate(random), coordinate(random), height(random)};
            if (m == 0) b = {a.x, a.y, a.z - 1}; // plunge
            if (m == 1) b.z = a.z;               // horizontal
            for (int k = 0; k < 30; ++k) {
                double x = coordinate(random), y = coordinate(random);
                double dense = std::numeric_limits<double>::infinity();
                for (int s = 0; s <= 4000; ++s) {
                    Vec3 c = a + (b - a) * (s / 4000.0);
                    double rho = std::hypot(x - c.x, y - c.y);
                    if (rho <= cutter.reach()) dense = std::min(dense, c.z + cutter.lowerSurface(rho));
                }
                double exact = lineEnvelope(cutter, a, b, x, y);
                if (std::isinf(dense)) continue; // a column the cutter only grazes
                EXPECT_LE(exact, dense + 1e-6);
                EXPECT_NEAR(exact, dense, 0.01) << "move " << m << " at " << x << "," << y;
            }
        }
    }
}

// The sweep works rows out in bulk; every column must still end exactly where the envelope says.
TEST(MillSweep, SweepLowersEveryColumnToTheEnvelope)
{
    StockRecord block;
    block.code = rec::Box;
    double v[6] = {-4, -4, -2, 8, 8, 4};
    std::copy(v, v + 6, block.values);
    std::mt19937 random(5);
    std::uniform_real_distribution<double> coordinate(-3, 3), height(-1, 1);
    for (int kind = 1; kind <= 9; ++kind) {
        const MillCutter cutter = cutterOfKind(kind, 3);
        if (cutter.undercuts()) continue; // leaves material above it: MillUndercutTest
        HeightField field;
        field.reset({block}, 160 * 160);
        for (int m = 0; m < 9; ++m) {
            Vec3 a{coordinate(random), coordinate(random), height(random)},
                b{coordinate(random), coordinate(random), height(random)};
            if (m % 3 == 0) b = {a.x, a.y, a.z - 1}; // plunge
            if (m % 3 == 1) b.z = a.z;               // horizontal
            SCOPED_TRACE(testing::Message() << "cutter " << kind << " move " << m);
            std::vector<float> expected = field.tops();
            for (int j = 0; j < field.columnsY(); ++j)
                for (int i = 0; i < field.columnsX(); ++i) {
                    float& top = expected[static_cast<size_t>(j) * field.columnsX() + i];
                    float bottom = field.bottom(i, j);
                    double e = lineEnvelope(cutter, a, b, field.columnX(i), field.columnY(j));
                    if (top > bottom && e < top - 1e-5) top = e <= bottom ? bottom : static_cast<float>(e);
                }
            sweepLine(field, cutter, a, b);
            ASSERT_EQ(field.tops(), expected);
        }
    }
}

// A ball's path of ramps leaves its sphere at each joint; the next ramp may leave that sphere out.
TEST(MillSweep, RampsThatStartWhereTheLastEndedCutTheSameWithoutTheirStartSphere)
{
    StockRecord block;
    block.code = rec::Box;
    double v[6] = {-6, -6, -3, 12, 12, 5};
    std::copy(v, v + 6, block.values);
    MillCutter ball;
    ball.kind = CutterKind::Ball;
    ball.diameter = 3;
    ball.cuttingLength = 10;
    std::mt19937 random(11);
    std::uniform_real_distribution<double> step(-1.2, 1.2), height(-1.5, 1.5);
    HeightField whole, joined;
    whole.reset({block}, 200 * 200);
    joined.reset({block}, 200 * 200);
    Vec3 at{0, 0, 0};
    bool capsuleEnds = false;
    for (int m = 0; m < 60; ++m) {
        Vec3 to{std::clamp(at.x + step(random), -4.0, 4.0), std::clamp(at.y + step(random), -4.0, 4.0), height(random)};
        if (m % 10 == 3) to.z = at.z; // horizontal moves break the chain of capsules
        sweepLine(whole, ball, at, to);
        sweepLine(joined, ball, at, to, capsuleEnds);
        capsuleEnds = endsInCapsuleSphere(ball, at, to);
        at = to;
    }
    EXPECT_EQ(joined.tops(), whole.tops());
}

TEST_F(MillRemoval, NothingOutsideTheToolsReachIsCut)
{
    auto g = run(3, 8,
                 move(3, 10, 10, 30) + feed(4, 300) + move(4, 10, 10, 18) + move(5, 30, 25, 16) + feed(6, -1) +
                     move(6, 30, 25, 30),
                 1.5);
    // Columns farther than the radius from the track keep the block's top.
    Point2 a{10, 10}, b{30, 25};
    int checked = 0;
    for (int j = 0; j < g.ny; j += 7) {
        for (int i = 0; i < g.nx; i += 7) {
            Point2 p{g.x0 + (i + 0.5) * g.cell, g.y0 + (j + 0.5) * g.cell};
            Point2 d = b - a;
            double t = std::clamp(dot(p - a, d) / dot(d, d), 0.0, 1.0);
            double distance = length(p - (a + d * t));
            float top = g.top[static_cast<size_t>(j) * g.nx + i];
            if (distance > 4.0001) {
                EXPECT_EQ(top, 20.0f);
                ++checked;
            } else if (distance < 2.4) {
                EXPECT_LT(top, 18.0001f); // under the flat part of the bull nose
            }
        }
    }
    EXPECT_GT(checked, 100);
}

} // namespace
} // namespace talvora::engine

namespace talvora::engine {
namespace {

// The tool line's Alpha is the included angle of every cone; a tapered ball mill's cone leans off its
// axis by half of it, tangent to the ball.
TEST(MillCutter, TaperedBallConeLeansOffTheAxisByHalfTheIncludedAngle)
{
    const MillCutter cutter = cutterFromTokens({{"Type", "TAPPER_BALL"}, {"D", "10"}, {"H", "30"}, {"Alpha", "10"}});
    const double r = 5, half = 5 * kPi / 180;
    EXPECT_NEAR(cutter.lowerSurface(2), r - std::sqrt(r * r - 4), 1e-9); // on the ball
    const double tangentRho = r * std::cos(half), tangentHeight = r * (1 - std::sin(half));
    EXPECT_NEAR(cutter.lowerSurface(tangentRho), tangentHeight, 1e-9);
    EXPECT_NEAR(cutter.lowerSurface(r), tangentHeight + (r - tangentRho) / std::tan(half), 1e-9);
}

} // namespace
} // namespace talvora::engine
