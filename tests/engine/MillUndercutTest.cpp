#include "core/HeightField.h"
#include "core/MillSweep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

namespace talvora::engine {
namespace {

using Intervals = std::vector<std::pair<double, double>>;

void subtract(Intervals& column, double low, double high)
{
    Intervals kept;
    for (auto [b, t] : column) {
        if (t <= low || b >= high) {
            kept.push_back({b, t});
            continue;
        }
        if (b < low) kept.push_back({b, low});
        if (t > high) kept.push_back({high, t});
    }
    column = kept;
}

bool holds(const Intervals& column, double z)
{
    for (auto [b, t] : column)
        if (z > b && z < t) return true;
    return false;
}

double nearestEnd(const Intervals& column, double z)
{
    double best = std::numeric_limits<double>::infinity();
    for (auto [b, t] : column) best = std::min({best, std::abs(z - b), std::abs(z - t)});
    return best;
}

struct Move {
    const MillCutter* cutter;
    Vec3 from, to;
};

// What a cutter standing with its tip at p takes from the column at squared distance d2 in XY:
// the stretch [low, high], the neck reaching up without end.
std::pair<double, double> occupied(const MillCutter& cutter, Vec3 p, double d2)
{
    const double reach = cutter.reach(), neck = cutter.undercuts() ? cutter.neckRadius() : reach, d = std::sqrt(d2);
    if (cutter.kind == CutterKind::Sphere) {
        const double half = std::sqrt(reach * reach - d2), centre = p.z + reach;
        return {centre - half, d <= neck ? 1e9 : centre + half};
    }
    if (cutter.kind == CutterKind::Dove) return {p.z, d <= neck ? 1e9 : p.z + cutter.flankHeight(d)};
    return {p.z, 1e9}; // flat
}

// Sweeps the moves over a 12 x 12 x 8 block, then compares sampled columns with a dense brute-force
// sweep of the tools: material must be where the brute force leaves it, except within 2 micrometres
// of a boundary.
void expectBruteForceResult(const std::vector<Move>& moves)
{
    StockRecord block;
    block.code = rec::Box;
    double v[6] = {-6, -6, -4, 12, 12, 8};
    std::copy(v, v + 6, block.values);
    HeightField field;
    field.reset({block}, 240 * 240);
    for (const auto& m : moves) sweepLine(field, *m.cutter, m.from, m.to);

    std::mt19937 random(17);
    std::uniform_int_distribution<int> column(0, field.columnsX() - 1);
    int layered = 0, checked = 0;
    for (int sample = 0; sample < 400; ++sample) {
        // Columns near the middle, where the tools go.
        const int i = column(random);
        const int j =
            std::clamp(field.columnsY() / 2 + (column(random) - field.columnsX() / 2) / 3, 0, field.columnsY() - 1);
        const double x = field.columnX(i), y = field.columnY(j);
        Intervals expected{{-4, 4}};
        for (const auto& m : moves) {
            const double reach = m.cutter->reach();
            const int steps = static_cast<int>(std::ceil(length(m.to - m.from) / 0.004)) + 1;
            for (int k = 0; k <= steps; ++k) {
                const Vec3 p = m.from + (m.to - m.from) * (static_cast<double>(k) / steps);
                const double d2 = (x - p.x) * (x - p.x) + (y - p.y) * (y - p.y);
                if (d2 > reach * reach) continue;
                auto [low, high] = occupied(*m.cutter, p, d2);
                subtract(expected, low, high);
            }
        }
        Intervals got;
        for (const auto& interval : field.below(i, j)) got.push_back({interval.bottom, interval.top});
        if (field.hasMaterial(i, j)) got.push_back({field.bottom(i, j), field.top(i, j)});
        layered += field.layered(i, j);
        // The main interval is the highest, and never empty while others lie below it.
        for (const auto& interval : field.below(i, j)) {
            ASSERT_TRUE(field.hasMaterial(i, j));
            ASSERT_LT(interval.top, field.bottom(i, j));
        }
        for (double z = -3.995; z < 4; z += 0.01) {
            if (nearestEnd(expected, z) < 2e-3 || nearestEnd(got, z) < 2e-3) continue;
            ++checked;
            ASSERT_EQ(holds(got, z), holds(expected, z)) << "column " << x << ", " << y << " at height " << z;
        }
    }
    EXPECT_GT(layered, 20); // the sample saw undercuts
    EXPECT_GT(checked, 100000);
}

MillCutter flatCutter()
{
    MillCutter flat;
    flat.kind = CutterKind::Flat;
    flat.diameter = 3;
    flat.cuttingLength = 20;
    return flat;
}

// Each cutter goes in from the side under the top of the block and wanders about inside it; a flat
// cutter then skims the block from above, down through what the undercut left.
TEST(MillUndercut, SphereOnANeckLeavesWhatStandsAboveIt)
{
    MillCutter sphere;
    sphere.kind = CutterKind::Sphere;
    sphere.diameter = 4;
    sphere.shankDiameter = 1.5;
    sphere.cuttingLength = 4;
    const MillCutter flat = flatCutter();
    ASSERT_TRUE(sphere.undercuts());
    expectBruteForceResult({{&sphere, {-9, 0, -2}, {0, 0, -2}},
                            {&sphere, {0, 0, -2}, {2, 2, -1.5}},
                            {&sphere, {2, 2, -1.5}, {2, 2, -3}},
                            {&sphere, {2, 2, -3}, {-1, 3.2, -2.5}},
                            {&sphere, {-1, 3.2, -2.5}, {-9, 3.2, -2.5}},
                            {&flat, {-9, -1, 1.5}, {9, 1.5, 1.5}}});
}

TEST(MillUndercut, DovetailLeavesWhatStandsAboveItsFlank)
{
    MillCutter dove;
    dove.kind = CutterKind::Dove;
    dove.diameter = 6;
    dove.tipDiameter = 2.5;
    dove.flankAngle = 55;
    dove.cuttingLength = 3;
    const MillCutter flat = flatCutter();
    ASSERT_TRUE(dove.undercuts());
    expectBruteForceResult({{&dove, {-10, 0.5, -1}, {0, 0.5, -1}},
                            {&dove, {0, 0.5, -1}, {1.5, 2.5, -0.2}},
                            {&dove, {1.5, 2.5, -0.2}, {1.5, 2.5, -2.5}},
                            {&dove, {1.5, 2.5, -2.5}, {-2, 1, -1.5}},
                            {&flat, {-9, -1, 2.5}, {9, 1.5, 2.5}}});
}

} // namespace
} // namespace talvora::engine
