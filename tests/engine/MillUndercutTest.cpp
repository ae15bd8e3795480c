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

void subtract(Intervals& column, double low, double high) {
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

bool holds(const Intervals& column, double z) {
    for (auto [b, t] : column)
        if (z > b && z < t) return true;
    return false;
}

double nearestEnd(const Intervals& column, double z) {
    double best = std::numeric_limits<double>::infinity();
    for (auto [b, t] : column) best = std::min({best, std::abs(z - b), std::abs(z - t)});
    return best;
}

// A sphere on a thin neck goes in from the side under the top of a block, wanders about inside it,
// and a flat cutter then skims it from above. Every sampled column must hold material exactly where
// a dense brute-force sweep of the tools leaves it.
TEST(MillUndercut, SphereOnANeckLeavesWhatStandsAboveIt) {
    StockRecord block;
    block.code = rec::Box;
    double v[6] = {-6, -6, -4, 12, 12, 8};
    std::copy(v, v + 6, block.values);
    HeightField field;
    field.reset({block}, 240 * 240);

    MillCutter sphere;
    sphere.kind = CutterKind::Sphere;
    sphere.diameter = 4;
    sphere.shankDiameter = 1.5;
    sphere.cuttingLength = 4;
    MillCutter flat;
    flat.kind = CutterKind::Flat;
    flat.diameter = 3;
    flat.cuttingLength = 20;
    ASSERT_TRUE(sphere.undercuts());

    struct Move {
        const MillCutter* cutter;
        Vec3 from, to;
    };
    const std::vector<Move> moves = {
        {&sphere, {-9, 0, -2}, {0, 0, -2}},      {&sphere, {0, 0, -2}, {2, 2, -1.5}},  {&sphere, {2, 2, -1.5}, {2, 2, -3}},
        {&sphere, {2, 2, -3}, {-1, 3.2, -2.5}},  {&sphere, {-1, 3.2, -2.5}, {-9, 3.2, -2.5}},
        {&flat, {-9, -1, 1.5}, {9, 1.5, 1.5}},
    };
    for (const auto& m : moves) sweepLine(field, *m.cutter, m.from, m.to);

    std::mt19937 random(17);
    std::uniform_int_distribution<int> column(0, field.columnsX() - 1);
    int layered = 0, checked = 0;
    for (int sample = 0; sample < 400; ++sample) {
        // Columns near the tools' tracks, where something happens.
        const int i = column(random), j = std::clamp(field.columnsY() / 2 + (column(random) - field.columnsX() / 2) / 3, 0, field.columnsY() - 1);
        const double x = field.columnX(i), y = field.columnY(j);
        Intervals expected{{-4, 4}};
        for (const auto& m : moves) {
            const double r = m.cutter->diameter / 2;
            const int steps = static_cast<int>(std::ceil(length(m.to - m.from) / 0.004)) + 1;
            for (int k = 0; k <= steps; ++k) {
                const Vec3 p = m.from + (m.to - m.from) * (static_cast<double>(k) / steps);
                const double d2 = (x - p.x) * (x - p.x) + (y - p.y) * (y - p.y);
                if (d2 > r * r) continue;
                if (m.cutter->kind == CutterKind::Flat) {
                    subtract(expected, p.z, 1e9);
                } else {
                    const double half = std::sqrt(r * r - d2), centre = p.z + r;
                    const double neck = m.cutter->shankDiameter / 2;
                    subtract(expected, centre - half, d2 <= neck * neck ? 1e9 : centre + half);
                }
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
    EXPECT_GT(layered, 20);  // the sample saw undercuts
    EXPECT_GT(checked, 100000);
}

}  // namespace
}  // namespace talvora::engine
