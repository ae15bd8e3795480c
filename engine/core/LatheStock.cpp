/*
 * Keeps the turned part as integer polygons in the (Z, radius) half-plane, scaled by kScale. reset
 * builds the material from stock cylinders minus bores, and the chuck minus the material. queueCut
 * only collects cut areas; flush subtracts them all in one difference, then refreshes the bounds
 * and advances the revision. overlapsMaterial and profile flush first. materialIn and the chuck
 * queries use the material as of the last flush. The static helpers convert between mm polygons
 * and Clipper paths and run one boolean operation each.
 */
#include "LatheStock.h"

#include <algorithm>
#include <cmath>

namespace talvora::engine {

using ClipperLib::cInt;
using ClipperLib::IntPoint;

namespace {
ClipperLib::Path rectangle(double z0, double z1, double r0, double r1)
{
    // Rounds to the nearest Clipper unit, e.g. 12.345678 mm gives 1234568.
    auto c = [](double v) { return static_cast<cInt>(std::llround(v * LatheStock::kScale)); };
    return {IntPoint(c(z0), c(r0)), IntPoint(c(z1), c(r0)), IntPoint(c(z1), c(r1)), IntPoint(c(z0), c(r1))};
}

ClipperLib::IntRect boundsOf(const ClipperLib::Paths& paths)
{
    // With no points at all, left stays above right. materialIn's overlap test then fails for
    // every area, so empty material skips all of them.
    ClipperLib::IntRect box{0, 0, -1, -1}; // empty
    bool first = true;
    for (const auto& path : paths)
        for (const auto& p : path) {
            if (first) box = {p.X, p.Y, p.X, p.Y};
            first = false;
            box = {std::min(box.left, p.X), std::min(box.top, p.Y), std::max(box.right, p.X),
                   std::max(box.bottom, p.Y)};
        }
    return box;
}

// Both inputs use the non-zero fill rule. Unioning with an empty clip merges the subject's
// overlapping paths into one outline.
ClipperLib::Paths combine(const ClipperLib::Paths& subject, const ClipperLib::Paths& clip, ClipperLib::ClipType type)
{
    ClipperLib::Clipper clipper;
    clipper.AddPaths(subject, ClipperLib::ptSubject, true);
    clipper.AddPaths(clip, ClipperLib::ptClip, true);
    ClipperLib::Paths result;
    clipper.Execute(type, result, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    return result;
}
} // namespace

void LatheStock::reset(const std::vector<StockRecord>& records)
{
    material_.clear();
    chuck_.clear();
    pending_.clear();
    chuckCylinders_.clear();
    // The revision advances on every reset, even one with no records.
    ++revision_;
    ClipperLib::Paths bores;
    for (const auto& s : records) {
        // x0 y0 z0 D D H: the cylinder stands on z0 along Z.
        double radius = s.values[3] / 2, z0 = s.values[2], height = s.values[5];
        // Cylinders with no radius or no height are skipped.
        if (radius <= 0 || height <= 0) continue;
        if (s.code == rec::CylinderZ)
            material_.push_back(rectangle(z0, z0 + height, 0, radius));
        else if (s.code == rec::LatheBore)
            bores.push_back(rectangle(z0, z0 + height, 0, radius));
        else if (s.code == rec::LatheChuck) {
            chuck_.push_back(rectangle(z0, z0 + height, 0, radius));
            // The raw cylinders are kept even though chuck_ is later cut down.
            chuckCylinders_.push_back({radius, z0, height});
        }
    }
    // Overlapping stock cylinders become one region before the bores are subtracted.
    material_ = combine(material_, {}, ClipperLib::ctUnion);
    if (!bores.empty()) material_ = combine(material_, bores, ClipperLib::ctDifference);
    // The chuck holds the stock: only the part of it outside the stock can be hit.
    if (!chuck_.empty()) chuck_ = combine(chuck_, material_, ClipperLib::ctDifference);
    materialBox_ = boundsOf(material_);
}

void LatheStock::restore(const LatheStock& earlier)
{
    // Going past both revisions gives a value unlike either state's own. Example: this at 7 and
    // earlier at 5 give 8.
    const std::uint64_t revision = std::max(revision_, earlier.revision_) + 1;
    *this = earlier;
    revision_ = revision;
}

ClipperLib::Path LatheStock::toPath(const Polygon2& polygon, bool mirrored)
{
    ClipperLib::Path path;
    path.reserve(polygon.size());
    for (const auto& p : polygon)
        path.emplace_back(static_cast<cInt>(std::llround(p.x * kScale)),
                          static_cast<cInt>(std::llround((mirrored ? -p.y : p.y) * kScale)));
    return path;
}

ClipperLib::Paths LatheStock::toPaths(const std::vector<Polygon2>& polygons)
{
    ClipperLib::Paths paths;
    paths.reserve(polygons.size());
    for (const auto& polygon : polygons) paths.push_back(toPath(polygon, false));
    return paths;
}

ClipperLib::Paths LatheStock::revolved(const Polygon2& area)
{
    // Both counter-clockwise: under the non-zero rule an area and a mirror of opposite turn cancel
    // where they overlap, and the overlap would stay uncut.
    ClipperLib::Paths paths{toPath(area, false)};
    // Orientation is true for positive area. A mirror is added only when some vertex has y < 0,
    // and negating y reverses its turn, hence the second ReversePath.
    if (!ClipperLib::Orientation(paths[0])) ClipperLib::ReversePath(paths[0]);
    if (std::any_of(area.begin(), area.end(), [](Point2 p) { return p.y < 0; })) {
        paths.push_back(toPath(area, true));
        ClipperLib::ReversePath(paths[1]);
    }
    return paths;
}

void LatheStock::queueCut(const Polygon2& area)
{
    // Fewer than three points cannot enclose area and are ignored.
    if (area.size() < 3) return;
    for (auto& path : revolved(area)) pending_.push_back(std::move(path));
}

void LatheStock::flush()
{
    // With nothing queued, neither the material nor the revision changes.
    if (pending_.empty()) return;
    material_ = combine(material_, pending_, ClipperLib::ctDifference);
    materialBox_ = boundsOf(material_);
    pending_.clear();
    ++revision_;
}

double LatheStock::overlapArea(const ClipperLib::Paths& a, const ClipperLib::Paths& b)
{
    double total = 0;
    for (const auto& path : combine(a, b, ClipperLib::ctIntersection)) total += ClipperLib::Area(path);
    // Signed Clipper areas are summed, then converted from units² to mm². Example: 1e10 units² is
    // 1 mm².
    return std::abs(total) / (kScale * kScale);
}

bool LatheStock::overlapsMaterial(const Polygon2& area, double minArea)
{
    // Flushing first makes queued cuts count as already removed.
    flush();
    return overlapArea(revolved(area), material_) > minArea;
}

bool LatheStock::overlapsChuck(const Polygon2& area, double minArea) const
{
    if (chuck_.empty()) return false;
    // Here the area is taken as given, with no mirror below the axis.
    return overlapArea({toPath(area, false)}, chuck_) > minArea;
}

namespace {
std::vector<Polygon2> toPolygons(const ClipperLib::Paths& paths)
{
    std::vector<Polygon2> result;
    for (const auto& path : paths) {
        Polygon2 polygon;
        for (const auto& p : path) polygon.push_back({p.X / LatheStock::kScale, p.Y / LatheStock::kScale});
        result.push_back(std::move(polygon));
    }
    return result;
}
} // namespace

std::vector<Polygon2> LatheStock::materialIn(const std::vector<Polygon2>& areas) const
{
    // Most areas (holders far above the bar) miss the material's bounds: no polygon operation for them.
    ClipperLib::Paths near;
    for (const auto& area : areas) {
        ClipperLib::Path path = toPath(area, false);
        ClipperLib::IntRect box = boundsOf({path});
        // Touching bounds count as near.
        if (box.left <= materialBox_.right && materialBox_.left <= box.right && box.top <= materialBox_.bottom &&
            materialBox_.top <= box.bottom)
            near.push_back(std::move(path));
    }
    if (near.empty()) return {};
    return toPolygons(combine(near, material_, ClipperLib::ctIntersection));
}

std::vector<Polygon2> LatheStock::difference(const Polygon2& a, const Polygon2& b)
{
    return toPolygons(combine({toPath(a, false)}, {toPath(b, false)}, ClipperLib::ctDifference));
}

std::vector<Polygon2> LatheStock::difference(const std::vector<Polygon2>& a, const std::vector<Polygon2>& b)
{
    return toPolygons(combine(toPaths(a), toPaths(b), ClipperLib::ctDifference));
}

std::vector<Polygon2> LatheStock::intersection(const std::vector<Polygon2>& a, const std::vector<Polygon2>& b)
{
    return toPolygons(combine(toPaths(a), toPaths(b), ClipperLib::ctIntersection));
}

double LatheStock::area(const std::vector<Polygon2>& polygons)
{
    double total = 0;
    for (const auto& polygon : polygons) total += signedArea(polygon); // holes count negative
    return std::abs(total);
}

std::vector<Polygon2> LatheStock::eroded(const std::vector<Polygon2>& areas, double depth)
{
    // A negative delta shrinks the areas; depth is converted to Clipper units, e.g. 0.01 mm gives
    // −1000.
    ClipperLib::ClipperOffset offset(1e6); // miter limit high enough to keep every corner sharp
    offset.AddPaths(toPaths(areas), ClipperLib::jtMiter, ClipperLib::etClosedPolygon);
    ClipperLib::Paths result;
    offset.Execute(result, -depth * kScale);
    return toPolygons(result);
}

std::vector<Polygon2> LatheStock::profile()
{
    // Flushing first so the profile includes every queued cut.
    flush();
    return toPolygons(material_);
}

std::vector<Polygon2> LatheStock::chuck() const { return toPolygons(chuck_); }

} // namespace talvora::engine
