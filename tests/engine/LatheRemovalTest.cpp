/*
 * Runs lathe jobs through the engine and checks the turned profile it leaves. Streams are the
 * lathe header with a bar stock record, a rapid to X100 Z200, the insert's tool lines and the
 * test's moves, ending in a 13002 record; run() loads, plays at speed 100 and returns
 * latheProfile. Profiles are polygons in (Z, radius) coordinates, which outerRadius, inside and
 * distanceToPolygon probe. The tests also check sweptConvex against the hull of both placements,
 * arc chord tolerance, facing past the axis and the recording of threading passes.
 */
#include "EngineTestFiles.h"
#include "core/Engine.h"
#include "core/Query.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <sstream>

namespace talvora::engine {
namespace {

using test::JobFolder;

const std::string kBar = "0 24220 -20.0000 -20.0000 0.0000 40.0000 40.0000 60.0000\n"; // diameter 40, Z 0 to 60

std::string move(int line, double x, double z)
{
    std::ostringstream s;
    // X comes first and Z third with Y zero; X is a radius, as cutting to X15 leaves radius 15.
    s << line << " 7001 " << x << " 0.0000 " << z << "\n";
    return s.str();
}
std::string feed(int line, double f)
{
    // A negative feed writes -1.0000, used here before rapids; a positive one is written by
    // to_string, so 200 becomes "200.000000".
    return std::to_string(line) + (f < 0 ? " 6000 -1.0000\n" : " 6000 " + std::to_string(f) + "\n");
}

// Largest radius of material on the line Z = z.
double outerRadius(const std::vector<Polygon2>& profile, double z)
{
    // Starting at -1 makes a Z with no material return -1, which the facing test reads as nothing
    // in front of the face.
    double best = -1;
    for (const auto& polygon : profile) {
        for (size_t i = 0; i < polygon.size(); ++i) {
            Point2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
            // Edges not straddling z and edges of constant Z are skipped; the rest interpolate, so
            // an edge from (40, 15) to (50, 20) gives 17.5 at z = 45.
            if ((a.x - z) * (b.x - z) > 0 || a.x == b.x) continue;
            best = std::max(best, a.y + (z - a.x) * (b.y - a.y) / (b.x - a.x));
        }
    }
    return best;
}

bool inside(const std::vector<Polygon2>& polygons, Point2 p)
{
    // Even-odd ray casting across all polygons together, so a point inside a hole counts as
    // outside.
    bool in = false;
    for (const auto& polygon : polygons) {
        // j trails i, so every edge is visited once, including the closing one.
        for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
            if ((polygon[i].y > p.y) != (polygon[j].y > p.y) &&
                p.x <
                    (polygon[j].x - polygon[i].x) * (p.y - polygon[i].y) / (polygon[j].y - polygon[i].y) + polygon[i].x)
                in = !in;
        }
    }
    return in;
}

double distanceToPolygon(const Polygon2& polygon, Point2 p)
{
    double best = 1e300;
    for (size_t i = 0; i < polygon.size(); ++i) {
        Point2 a = polygon[i], d = polygon[(i + 1) % polygon.size()] - a;
        // t projects p onto the edge, clamped to the segment; the floor on dot(d, d) keeps a
        // zero-length edge from dividing by zero.
        double t = std::clamp(dot(p - a, d) / std::max(dot(d, d), 1e-300), 0.0, 1.0);
        best = std::min(best, length(p - (a + d * t)));
    }
    // Inside points return 0, which the sampling test treats as certainly covered.
    return inside({polygon}, p) ? 0 : best;
}

class LatheRemoval : public ::testing::Test {
protected:
    std::vector<Polygon2> run(const std::string& moves, const InsertParameters& insert = test::diamondInsert())
    {
        // The rapid to X100 Z200 repeats the header's start point before the insert's lines.
        std::string stream = test::latheHeader(kBar) + feed(2, -1) + move(2, 100, 200) +
                             test::insertRecords(2, 0, insert) + moves + "99 13002\n";
        EXPECT_EQ(engine.loadJob(folder.job(test::latheSetup(), stream)), 0) << engine.lastError();
        engine.setSpeed(100);
        engine.play();
        return latheProfile(engine);
    }
    JobFolder folder;
    Engine engine;
};

// The swept area of a move must be the convex hull of the insert at both ends, whatever the direction.
TEST(SweptArea, IsTheHullOfBothPlacements)
{
    // A fixed seed keeps the scattered shape the same on every run.
    std::mt19937 random(3);
    std::uniform_real_distribution<double> coordinate(-2, 2);
    Polygon2 scattered;
    for (int k = 0; k < 40; ++k) scattered.push_back({coordinate(random), coordinate(random)});
    const std::vector<Polygon2> shapes = {{{0, 0}, {1, 0}, {1, 1}, {0, 1}},
                                          convexHull(scattered),
                                          convexHull(arcPoints({0.8, 0}, {0.8, 0}, {0, 0}, false, 1e-4))};
    // The moves include none at all, a 1e-7 step where both placements nearly coincide, axis moves
    // and diagonals.
    const std::vector<Point2> moves = {{0, 0}, {5, 0}, {0, -3}, {1, 1}, {-2.5, 0.7}, {1e-7, 0}, {-0.3, -4}};
    for (size_t s = 0; s < shapes.size(); ++s)
        for (Point2 d : moves) {
            SCOPED_TRACE(testing::Message() << "shape " << s << " move " << d.x << "," << d.y);
            Point2 from{3, -1}, to = from + d;
            Polygon2 both;
            for (Point2 p : shapes[s]) both.push_back(p + from);
            for (Point2 p : shapes[s]) both.push_back(p + to);
            Polygon2 expected = convexHull(both);
            Polygon2 swept = sweptConvex(shapes[s], from, to);
            // Matching the hull's signed area shows the swept polygon is simple and
            // counter-clockwise; its own hull must then match vertex for vertex.
            EXPECT_NEAR(signedArea(swept), signedArea(expected), 1e-9); // simple and counter-clockwise
            Polygon2 hull = convexHull(swept);
            ASSERT_EQ(hull.size(), expected.size());
            for (size_t k = 0; k < hull.size(); ++k) {
                EXPECT_DOUBLE_EQ(hull[k].x, expected[k].x);
                EXPECT_DOUBLE_EQ(hull[k].y, expected[k].y);
            }
        }
}

TEST_F(LatheRemoval, TurningToDiameter30LeavesTheExactProfileWithTheNoseRadius)
{
    // The default diamond insert has nose radius 0.8.
    const double r = 0.8;
    // Two passes: to X17.5 down to Z40 and out to X21, a rapid back, then X15 down to Z40, each
    // retracting by rapid.
    auto profile = run(move(3, 25, 62) + move(3, 17.5, 62) + feed(4, 200) + move(4, 17.5, 40) + move(5, 21, 40) +
                       feed(6, -1) + move(6, 21, 62) + move(6, 15, 62) + feed(7, 150) + move(7, 15, 40) +
                       move(8, 21, 40) + feed(9, -1) + move(9, 25, 62));
    EXPECT_TRUE(collisionList(engine).empty());
    struct Sample {
        double z, radius;
    };
    // The nose leaves a quarter-round centred at (Z40 + r, radius 15 + r); z = 40.5 gives 15.8 -
    // sqrt(0.64 - 0.09), about 15.058.
    auto fillet = [&](double z) { return 15 + r - std::sqrt(r * r - (z - (40 + r)) * (z - (40 + r))); };
    // Above Z40 + r the radius is 15; below Z40 the bar's 20 remains.
    for (Sample s : {Sample{59.9, 15}, Sample{50, 15}, Sample{41, 15}, Sample{40.2, fillet(40.2)},
                     Sample{40.5, fillet(40.5)}, Sample{40.79, fillet(40.79)}, Sample{39.99, 20}, Sample{10, 20}}) {
        SCOPED_TRACE(s.z);
        EXPECT_NEAR(outerRadius(profile, s.z), s.radius, 0.001);
    }
}

TEST_F(LatheRemoval, NothingOutsideTheSweptAreaIsRemoved)
{
    // Random feed moves through the bar; every point clearly inside a sampled placement of the insert
    // must be gone, and every point clearly away from all of them must remain.
    std::mt19937 random(7);
    // Path points range over Z 5 to 65 and X 8 to 24, so moves can leave and re-enter the bar.
    std::uniform_real_distribution<double> x(8, 24), z(5, 65);
    auto insert = test::diamondInsert(0.4);
    InsertShape shape = buildInsertShape(insert);
    std::string moves = move(3, 25, 70) + feed(3, 300);
    // Points are (Z, X); this one is the first move's end, X25 Z70.
    std::vector<Point2> path{{70, 25}};
    for (int k = 0; k < 6; ++k) {
        Point2 p{z(random), x(random)};
        moves += move(4 + k, p.y, p.x);
        path.push_back(p);
    }
    auto profile = run(moves, insert);
    std::vector<Polygon2> placements;
    // Placements lie at most step apart along each move; points closer than step to a placement
    // but not inside one are left unchecked, since sampling could miss coverage there.
    const double step = 0.1;
    for (size_t k = 1; k < path.size(); ++k) {
        // A move of length 3.05 gives n = 31 intervals, each about 0.098.
        int n = static_cast<int>(std::ceil(length(path[k] - path[k - 1]) / step));
        for (int i = 0; i <= n; ++i) {
            Point2 at = path[k - 1] + (path[k] - path[k - 1]) * (static_cast<double>(i) / n);
            Polygon2 placed;
            for (auto q : shape.cutting) placed.push_back(at + q);
            placements.push_back(placed);
        }
    }
    // Boxes hold min Z, min radius, max Z, max radius for quick rejection.
    std::vector<std::array<double, 4>> boxes;
    for (const auto& placed : placements) {
        std::array<double, 4> b{1e300, 1e300, -1e300, -1e300};
        for (auto q : placed) b = {std::min(b[0], q.x), std::min(b[1], q.y), std::max(b[2], q.x), std::max(b[3], q.y)};
        boxes.push_back(b);
    }
    // Probes stay 0.5 inside the bar's Z 0 to 60 and radius 0 to 20.
    std::uniform_real_distribution<double> pz(0.5, 59.5), pr(0.5, 19.5);
    int removed = 0, kept = 0;
    for (int i = 0; i < 400; ++i) {
        Point2 p{pz(random), pr(random)};
        double nearest = 1e300;
        for (size_t k = 0; k < placements.size(); ++k) {
            const auto& b = boxes[k];
            // A placement whose box, grown by step, misses p cannot be within step of it.
            if (p.x < b[0] - step || p.x > b[2] + step || p.y < b[1] - step || p.y > b[3] + step) continue;
            nearest = std::min(nearest, distanceToPolygon(placements[k], p));
        }
        if (nearest == 0) {
            EXPECT_FALSE(inside(profile, p)) << p.x << " " << p.y;
            ++removed;
        } else if (nearest > step) {
            EXPECT_TRUE(inside(profile, p)) << p.x << " " << p.y;
            ++kept;
        }
    }
    // More than 20 of the 400 probes must fall on each side, so both checks are exercised.
    EXPECT_GT(removed, 20);
    EXPECT_GT(kept, 20);
}

TEST_F(LatheRemoval, ArcsAreCutWithinTheChordTolerance)
{
    // A quarter circle G2 (7182) of radius 10 from (X10, Z60) to (X20, Z50) about (X20, Z60), sharp tip.
    auto profile =
        run(move(3, 10, 70) + feed(3, 200) + move(4, 10, 60) + "5 7182 20.0000 0.0000 60.0000 20.0000 0.0000 50.0000\n",
            test::diamondInsert(0));
    for (double z : {51.0, 54.0, 57.0, 59.5}) {
        SCOPED_TRACE(z);
        // The arc is centred at Z60, X20 with radius 10, so z = 54 gives 20 - sqrt(64) = 12.
        double expected = 20 - std::sqrt(100 - (z - 60) * (z - 60));
        EXPECT_NEAR(outerRadius(profile, z), expected, 0.002);
    }
}

TEST_F(LatheRemoval, FacingPastTheCentreLeavesACleanFace)
{
    // Facing the end at Z59 down to a tip radius, then retracting along +Z. The part turns: what the
    // insert sweeps below the axis is cut on the other side too. Short of the centre the nose leaves
    // its pip; past it, nothing stands in front of the face and the retract touches nothing.
    struct Case {
        double endRadius;
        bool pip;
    };
    // Ending one nose radius past the axis or further leaves no pip; ending exactly on the axis
    // leaves one.
    for (Case c : {Case{-0.8, false}, Case{-3, false}, Case{0, true}}) {
        SCOPED_TRACE(c.endRadius);
        Engine engine;
        auto stream = test::latheHeader(kBar) + feed(2, -1) + move(2, 100, 200) +
                      test::insertRecords(2, 0, test::diamondInsert(0.8)) + move(3, 22, 62) + move(3, 22, 59) +
                      feed(4, 150) + move(4, c.endRadius, 59) + feed(5, -1) + move(5, c.endRadius, 62) + "99 13002\n";
        ASSERT_EQ(engine.loadJob(folder.job(test::latheSetup(), stream)), 0) << engine.lastError();
        engine.setSpeed(100);
        engine.play();
        // Retracting along Z rubs the pip's flank: a rapid into the stock.
        const auto collisions = collisionList(engine);
        ASSERT_EQ(collisions.size(), c.pip ? 1u : 0u);
        if (c.pip) {
            EXPECT_EQ(collisions[0].line, 5);
        }
        const auto profile = latheProfile(engine);
        // At Z58.9, behind the face, the bar keeps its radius 20.
        EXPECT_NEAR(outerRadius(profile, 58.9), 20, 1e-6);
        // Z59.05 and Z59.3 lie in front of the face at Z59: a pip stands above 0.05, otherwise
        // outerRadius finds no material and returns -1.
        for (double z : {59.05, 59.3}) {
            SCOPED_TRACE(z);
            if (c.pip)
                EXPECT_GT(outerRadius(profile, z), 0.05);
            else
                EXPECT_LT(outerRadius(profile, z), 0); // no material at all in front of the face
        }
    }
}

TEST_F(LatheRemoval, ThreadingPassesAreKeptAsAThreadFeature)
{
    // Two passes between 6021 and 6020 records, at X19.5 then X18.8 down to Z30, each retracted by
    // a feed out to X21 and a rapid back; the 2.0000 record value comes back as the pitch.
    run(move(3, 21, 62) + "4 6001 500.0000\n4 6002 2.0000\n" + move(4, 19.5, 62) + "4 6021\n" + move(4, 19.5, 30) +
        "4 6020\n" + feed(5, 100) + move(5, 21, 30) + feed(5, -1) + move(5, 21, 62) + move(6, 18.8, 62) + "6 6021\n" +
        move(6, 18.8, 30) + "6 6020\n" + feed(7, 100) + move(7, 21, 30) + feed(7, -1) + move(7, 21, 62));
    auto profile = latheProfile(engine);
    // Threading passes leave the profile at the bar's radius 20.
    EXPECT_NEAR(outerRadius(profile, 45), 20, 1e-6); // not turned down
    const auto& threads = engine.machining()->threads();
    ASSERT_EQ(threads.size(), 1u);
    // The core radius is that of the deeper pass, 18.8.
    EXPECT_NEAR(threads[0].coreRadius, 18.8, 1e-9);
    EXPECT_NEAR(threads[0].pitch, 2, 1e-9);
}

} // namespace
} // namespace talvora::engine
