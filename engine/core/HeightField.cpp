/*
 * Models mill stock as a grid of vertical columns, each with one main material interval and, where
 * cuts passed under material, further intervals below it. `reset` rasterises the stock bodies and
 * holes into that grid and collects box fixtures; every other method relies on the arrays it
 * sizes. `cutFromAbove` and `cutBetween` carve columns. The lower intervals live in one map per
 * row and are flagged in `layered_`, which `below`, `heightAt` and `volume` read.
 */
#include "HeightField.h"

#include "common/HugePages.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace talvora::engine {

namespace {
// Material interval of one stock body at a column, or false when the column misses it.
bool bodyInterval(const StockRecord& s, double x, double y, double& lo, double& hi)
{
    // The values are a corner (v[0..2]) followed by extents along X, Y and Z (v[3..5]). Cylinders
    // use the extent across their axis as the diameter and sit centred in their box.
    const double* v = s.values;
    switch (s.code) {
    case rec::Box:
        if (x < v[0] || x > v[0] + v[3] || y < v[1] || y > v[1] + v[4]) return false;
        lo = v[2];
        hi = v[2] + v[5];
        return true;
    case rec::CylinderZ: {
        double r = v[3] / 2, cx = v[0] + r, cy = v[1] + v[4] / 2;
        if ((x - cx) * (x - cx) + (y - cy) * (y - cy) > r * r) return false;
        lo = v[2];
        hi = v[2] + v[5];
        return true;
    }
    case rec::CylinderX: { // axis along X: x0, y0-D/2, z0-D/2, H, D, D
        double r = v[4] / 2, cy = v[1] + r, cz = v[2] + v[5] / 2;
        if (x < v[0] || x > v[0] + v[3] || std::abs(y - cy) > r) return false;
        // This is half the chord of the circular section. For r = 5 and a column 3 off the axis,
        // half = 4 and the material spans cz ± 4.
        double half = std::sqrt(r * r - (y - cy) * (y - cy));
        lo = cz - half;
        hi = cz + half;
        return true;
    }
    case rec::CylinderY: { // axis along Y: x0-D/2, y0, z0-D/2, D, H, D
        double r = v[3] / 2, cx = v[0] + r, cz = v[2] + v[5] / 2;
        if (y < v[1] || y > v[1] + v[4] || std::abs(x - cx) > r) return false;
        double half = std::sqrt(r * r - (x - cx) * (x - cx));
        lo = cz - half;
        hi = cz + half;
        return true;
    }
    default: return false;
    }
}

// Only these codes add material; holes and fixtures are handled separately in `reset`.
bool isBody(int code)
{
    return code == rec::Box || code == rec::CylinderX || code == rec::CylinderY || code == rec::CylinderZ;
}
} // namespace

void HeightField::reset(const std::vector<StockRecord>& records, double columnBudget, double finestCell)
{
    // The grid bounds come from bodies alone, so fixtures and holes outside them are not
    // rasterised.
    double minX = std::numeric_limits<double>::max(), minY = minX, maxX = -minX, maxY = -minX;
    fixtures_.clear();
    layered_.clear();
    below_.clear();
    for (const auto& s : records) {
        const double* v = s.values;
        if (s.code == rec::BoxFixture) {
            fixtures_.push_back({{v[0], v[1], v[2]}, {v[0] + v[3], v[1] + v[4], v[2] + v[5]}});
            continue;
        }
        if (!isBody(s.code)) continue;
        minX = std::min(minX, v[0]);
        minY = std::min(minY, v[1]);
        maxX = std::max(maxX, v[0] + v[3]);
        maxY = std::max(maxY, v[1] + v[4]);
    }
    // Without a body the bounds stay inverted and the grid is 0 × 0; fixtures are still kept.
    if (maxX <= minX || maxY <= minY) {
        nx_ = ny_ = 0;
        top_.clear();
        bottom_.clear();
        return;
    }
    double area = (maxX - minX) * (maxY - minY);
    // For a 100 × 50 mm footprint and the default budget, the cell is sqrt(5000 / 1e6) ≈ 0.0707
    // mm, giving 1415 × 708 columns. The -1e-9 stops an exact multiple from gaining an extra
    // column through rounding.
    cell_ = std::max(finestCell, std::sqrt(area / std::max(1.0, columnBudget)));
    nx_ = std::max(1, static_cast<int>(std::ceil((maxX - minX) / cell_ - 1e-9)));
    ny_ = std::max(1, static_cast<int>(std::ceil((maxY - minY) / cell_ - 1e-9)));
    x0_ = minX;
    y0_ = minY;
    const size_t columns = static_cast<size_t>(nx_) * ny_;
    for (auto* heights : {&top_, &bottom_}) {
        reserveOnHugePages(*heights, columns);
        // Zeroing both arrays makes every column empty (top == bottom) until material is found for
        // it.
        heights->assign(columns, 0.0f);
    }
    layered_.assign(columns, 0);
    below_.assign(static_cast<size_t>(ny_), {});
    for (int j = 0; j < ny_; ++j) {
        for (int i = 0; i < nx_; ++i) {
            // Each column is sampled at its centre, and overlapping or stacked bodies merge into
            // one span from the lowest bottom to the highest top.
            double lo = std::numeric_limits<double>::max(), hi = -lo;
            double x = columnX(i), y = columnY(j);
            for (const auto& s : records) {
                double a, b;
                if (isBody(s.code) && bodyInterval(s, x, y, a, b)) {
                    lo = std::min(lo, a);
                    hi = std::max(hi, b);
                }
            }
            // Holes are boxes cut from above or from below the material.
            for (const auto& s : records) {
                const double* v = s.values;
                // A hole through the whole span empties the column. One reaching the top lowers
                // the top, and one reaching the bottom raises the bottom. A hole wholly inside the
                // span changes nothing.
                if (s.code != rec::BoxHole || hi <= lo) continue;
                if (x < v[0] || x > v[0] + v[3] || y < v[1] || y > v[1] + v[4]) continue;
                double h0 = v[2], h1 = v[2] + v[5];
                if (h0 <= lo && h1 >= hi)
                    hi = lo;
                else if (h1 >= hi)
                    hi = std::max(lo, h0);
                else if (h0 <= lo)
                    lo = std::min(hi, h1);
            }
            if (hi > lo) {
                top(i, j) = static_cast<float>(hi);
                bottom(i, j) = static_cast<float>(lo);
            }
        }
    }
}

double HeightField::heightAt(double x, double y) const
{
    // floor maps points left of or below the origin to -1, so they are rejected rather than folded
    // into column 0.
    int i = static_cast<int>(std::floor((x - x0_) / cell_));
    int j = static_cast<int>(std::floor((y - y0_) / cell_));
    if (i < 0 || j < 0 || i >= nx_ || j >= ny_ || !hasMaterial(i, j)) return std::numeric_limits<double>::quiet_NaN();
    return top(i, j);
}

double HeightField::volume() const
{
    double total = 0;
    // The main intervals and the layered intervals are summed as heights, then scaled by the cell
    // area.
    for (size_t k = 0; k < top_.size(); ++k) total += std::max(0.0f, top_[k] - bottom_[k]);
    for (const auto& row : below_)
        for (const auto& [i, intervals] : row)
            for (const auto& interval : intervals) total += interval.top - interval.bottom;
    return total * cell_ * cell_;
}

bool HeightField::layeredInRow(int j, int i0, int i1) const
{
    if (layered_.empty()) return false;
    const auto row = layered_.begin() + static_cast<std::ptrdiff_t>(j) * nx_;
    return std::any_of(row + i0, row + i1, [](std::uint8_t flag) { return flag != 0; });
}

const std::vector<HeightField::Interval>& HeightField::below(int i, int j) const
{
    static const std::vector<Interval> none;
    if (!layered(i, j)) return none;
    // The layered flag guarantees that this column has an entry in its row's map.
    return below_[j].at(i);
}

void HeightField::cutFromAbove(int i, int j, double z)
{
    float& t = top(i, j);
    float& b = bottom(i, j);
    // The top drops to z but never below the bottom; a z above the top leaves the column as it is.
    if (z < t) t = z <= b ? b : static_cast<float>(z);
    if (!layered(i, j)) return;
    // An emptied main interval gives way to the highest one below it.
    auto& intervals = below_[j][i];
    // Intervals are stored lowest first, so back() is the highest. Example: the main interval
    // empties, the column has [0,2] and [5,8] below, and z = 6. Then [5,8] becomes main as [5,6],
    // and [0,2] stays below.
    while (!(t > b) && !intervals.empty()) {
        Interval next = intervals.back();
        intervals.pop_back();
        b = next.bottom;
        t = z <= next.bottom ? next.bottom : static_cast<float>(std::min<double>(z, next.top));
    }
    if (intervals.empty()) {
        below_[j].erase(i);
        layered_[static_cast<size_t>(j) * nx_ + i] = 0;
    }
}

bool HeightField::cutBetween(int i, int j, double low, double high)
{
    float& t = top(i, j);
    float& b = bottom(i, j);
    // An empty column or an empty range removes nothing.
    if (!(t > b) || !(high > low)) return false;
    // A range reaching the top (within 1e-5) is a cut from above down to `low`; if `low` also
    // reaches the top there is nothing to take.
    if (high >= t - 1e-5) {
        if (!(low < t - 1e-5)) return false;
        cutFromAbove(i, j, low);
        return true;
    }
    // Material stays above the cut: the column keeps [high, top] as its main interval.
    std::vector<Interval> pieces; // what is left below `high`, lowest first
    if (layered(i, j)) pieces = below_[j][i];
    // The main interval, the highest piece, goes last so that the list stays lowest first.
    pieces.push_back({b, t});
    std::vector<Interval> kept;
    bool removed = false;
    for (const Interval& piece : pieces) {
        // Pieces overlapping the range by 1e-5 or less are kept whole; the others keep only their
        // parts below `low` and above `high`.
        if (std::min<double>(piece.top, high) - std::max<double>(piece.bottom, low) <= 1e-5) {
            kept.push_back(piece);
            continue;
        }
        removed = true;
        if (piece.bottom < low) kept.push_back({piece.bottom, static_cast<float>(low)});
        if (piece.top > high) kept.push_back({static_cast<float>(high), piece.top});
    }
    if (!removed) return false;
    // The highest kept piece becomes the main interval. For a main interval [0,10] cut by [3,5],
    // the main becomes [5,10] and [0,3] goes below, marking the column as layered.
    b = kept.back().bottom;
    t = kept.back().top;
    kept.pop_back();
    if (kept.empty()) {
        below_[j].erase(i);
        layered_[static_cast<size_t>(j) * nx_ + i] = 0;
    } else {
        below_[j][i] = std::move(kept);
        layered_[static_cast<size_t>(j) * nx_ + i] = 1;
    }
    return true;
}

} // namespace talvora::engine
