#pragma once
#include "CommandStream.h"
#include "Geometry.h"

#include <clipper.hpp>
#include <cstdint>
#include <vector>

namespace talvora::engine {

// The turned part as an exact axisymmetric profile in the (Z, radius) half-plane. Cuts are queued
// and subtracted in batches, because one polygon difference per move costs far more than one per
// batch of moves.
class LatheStock {
public:
    // Cylinder stock minus its bore; the chuck is kept apart as a fixture.
    void reset(const std::vector<StockRecord>& records);

    // Queue an area to remove (any convex polygon in the lathe plane, either turn; parts below the
    // axis are mirrored, since the part turns).
    void queueCut(const Polygon2& area);
    void flush();
    size_t queuedCuts() const { return pending_.size(); }

    // Whether the area overlaps material (after flushing) or the chuck, by more than `minArea` mm².
    bool overlapsMaterial(const Polygon2& area, double minArea = kMinOverlap);
    bool overlapsChuck(const Polygon2& area, double minArea = kMinOverlap) const;
    // The parts of the areas that hold material as it was at the last flush (queued cuts not taken).
    std::vector<Polygon2> materialIn(const std::vector<Polygon2>& areas) const;

    // Outer boundaries and holes in mm, (x = Z, y = radius).
    std::vector<Polygon2> profile();
    std::vector<Polygon2> chuck() const;
    // The chuck as the cylinders it was made of (radius, start along Z, length).
    struct ChuckCylinder {
        double radius, zStart, length;
    };
    const std::vector<ChuckCylinder>& chuckCylinders() const { return chuckCylinders_; }
    // Counts the changes of the profile.
    std::uint64_t revision() const { return revision_; }
    // Goes back to an earlier state of this stock; the revision still moves on.
    void restore(const LatheStock& earlier);

    // a minus b, a and b, as polygons in mm.
    static std::vector<Polygon2> difference(const Polygon2& a, const Polygon2& b);
    static std::vector<Polygon2> difference(const std::vector<Polygon2>& a, const std::vector<Polygon2>& b);
    static std::vector<Polygon2> intersection(const std::vector<Polygon2>& a, const std::vector<Polygon2>& b);
    static double area(const std::vector<Polygon2>& polygons);
    // The areas shrunk by `depth` mm on every side (sharp corners kept sharp); slivers thinner than
    // twice the depth vanish.
    static std::vector<Polygon2> eroded(const std::vector<Polygon2>& areas, double depth);

    static constexpr double kScale = 1e5;       // clipper units per mm
    static constexpr double kMinOverlap = 1e-6; // mm², below it an overlap is rounding

private:
    static ClipperLib::Path toPath(const Polygon2& polygon, bool mirrored);
    static ClipperLib::Paths toPaths(const std::vector<Polygon2>& polygons);
    // The area and, where it reaches below the axis, its mirror: the part turns, so the tool meets
    // the material there on the other side as well.
    static ClipperLib::Paths revolved(const Polygon2& area);
    static double overlapArea(const ClipperLib::Paths& a, const ClipperLib::Paths& b);

    ClipperLib::Paths material_;
    ClipperLib::IntRect materialBox_{0, 0, 0, 0}; // bounds of material_, kept with it
    ClipperLib::Paths chuck_;
    ClipperLib::Paths pending_;
    std::vector<ChuckCylinder> chuckCylinders_;
    std::uint64_t revision_ = 0;
};

} // namespace talvora::engine
