#pragma once
#include "CommandStream.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace talvora::engine {

// Axis-aligned box (vise jaws and other fixtures).
struct Box3 {
    Vec3 min, max;
};

// Mill stock: one material interval [bottom, top] per column of a regular XY grid; a column whose
// top is not above its bottom is empty. Where an undercut cutter passed under material, a column
// also holds intervals below its main one (the main interval is always the highest).
class HeightField {
public:
    struct Interval {
        float bottom, top;
    };
    // The grid covers the stock bodies; the cell edge is chosen so that the grid holds at most
    // `columnBudget` columns, and never finer than `finestCell` mm.
    void reset(const std::vector<StockRecord>& records, double columnBudget = 1.0e6, double finestCell = 0.01);

    int columnsX() const { return nx_; }
    int columnsY() const { return ny_; }
    double cell() const { return cell_; }
    double originX() const { return x0_; }
    double originY() const { return y0_; }
    // Centre of column (i, j).
    double columnX(int i) const { return x0_ + (i + 0.5) * cell_; }
    double columnY(int j) const { return y0_ + (j + 0.5) * cell_; }
    float& top(int i, int j) { return top_[static_cast<size_t>(j) * nx_ + i]; }
    float& bottom(int i, int j) { return bottom_[static_cast<size_t>(j) * nx_ + i]; }
    float top(int i, int j) const { return top_[static_cast<size_t>(j) * nx_ + i]; }
    float bottom(int i, int j) const { return bottom_[static_cast<size_t>(j) * nx_ + i]; }
    bool hasMaterial(int i, int j) const { return top(i, j) > bottom(i, j); }
    // Height of the material at a point, or NaN where the column is empty or outside.
    double heightAt(double x, double y) const;
    double volume() const;

    // Material under the main interval of a column, lowest first; empty for most columns. Columns of
    // different rows may be changed from different threads.
    bool layered(int i, int j) const { return !layered_.empty() && layered_[static_cast<size_t>(j) * nx_ + i]; }
    // Whether any of columns [i0, i1) of row j is layered.
    bool layeredInRow(int j, int i0, int i1) const;
    const std::vector<Interval>& below(int i, int j) const;
    // Takes away everything above z from the column, the intervals below the main one included.
    void cutFromAbove(int i, int j, double z);
    // Takes away [low, high] from the column, leaving material above it; true when it removed some.
    bool cutBetween(int i, int j, double low, double high);

    const std::vector<Box3>& fixtures() const { return fixtures_; }
    const std::vector<float>& tops() const { return top_; }
    const std::vector<float>& bottoms() const { return bottom_; }

private:
    int nx_ = 0, ny_ = 0;
    double x0_ = 0, y0_ = 0, cell_ = 1;
    std::vector<float> top_, bottom_;
    std::vector<std::uint8_t> layered_; // per column; sized when the first column splits
    std::vector<std::unordered_map<int, std::vector<Interval>>> below_; // per row, by column
    std::vector<Box3> fixtures_;
};

} // namespace talvora::engine
