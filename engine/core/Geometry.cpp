/*
 * Provides plane-geometry helpers used on their own: a convex hull, the region a convex polygon
 * covers while it slides, the signed area, and points along an arc. `sweptConvex` assumes a
 * counter-clockwise convex input such as `convexHull` returns.
 */
#include "Geometry.h"

#include <algorithm>

namespace talvora::engine {

Polygon2 convexHull(Polygon2 points)
{
    // The monotone chain needs the points ordered by x, then by y.
    std::sort(points.begin(), points.end(), [](Point2 a, Point2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // With fewer than three points there is no hull to build; the sorted input comes back,
    // duplicates included.
    if (points.size() < 3) return points;
    // Each chain holds at most n points, so 2n slots are enough.
    Polygon2 hull(2 * points.size());
    size_t k = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && cross(hull[k - 1] - hull[k - 2], points[i] - hull[k - 2]) <= 0) --k;
        hull[k++] = points[i];
    }
    // `lower` stops the upper chain from popping points of the finished lower chain. A turn test
    // of <= 0 drops both right turns and collinear points.
    for (size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && cross(hull[k - 1] - hull[k - 2], points[i] - hull[k - 2]) <= 0) --k;
        hull[k++] = points[i];
    }
    // The last point pushed repeats the first, so it is cut off.
    hull.resize(k - 1);
    return hull;
}

Polygon2 sweptConvex(const Polygon2& convex, Point2 from, Point2 to)
{
    const Point2 d = to - from;
    const size_t n = convex.size();
    Polygon2 result;
    result.reserve(n + 2);
    // Edges facing the motion are drawn at the end placement, the others at the start; where the
    // facing changes, the vertex appears at both and the long side joins them.
    auto facesForward = [&](size_t i) {
        Point2 e = convex[(i + 1) % n] - convex[i];
        // (e.y, -e.x) is the outward normal of a counter-clockwise edge, so this is positive when
        // the edge's normal points along the motion.
        return e.y * d.x - e.x * d.y > 0;
    };
    // Vertex i lies between edge i-1 (`before`) and edge i (`after`). Zero motion marks no edge as
    // forward and returns the polygon moved to `from`. An empty polygon gives an empty result.
    bool before = n > 0 && facesForward(n - 1);
    for (size_t i = 0; i < n; ++i) {
        bool after = facesForward(i);
        if (!before || !after) result.push_back(convex[i] + (before ? to : from));
        if (before || after) result.push_back(convex[i] + (after ? to : from));
        before = after;
    }
    return result;
}

double signedArea(const Polygon2& polygon)
{
    double area = 0;
    // Shoelace sum, positive for a counter-clockwise polygon; a unit square gives 1 and an empty
    // polygon gives 0.
    for (size_t i = 0, n = polygon.size(); i < n; ++i) area += cross(polygon[i], polygon[(i + 1) % n]);
    return area / 2;
}

Polygon2 arcPoints(Point2 from, Point2 to, Point2 centre, bool clockwise, double tolerance)
{
    double radius = length(from - centre);
    double a0 = std::atan2(from.y - centre.y, from.x - centre.x);
    double a1 = std::atan2(to.y - centre.y, to.x - centre.x);
    // The loops below make the sweep negative for clockwise and positive otherwise, so equal ends
    // give a full turn of ±2π.
    double sweep = a1 - a0;
    if (clockwise) {
        while (sweep >= -1e-12) sweep -= 2 * kPi;
    } else {
        while (sweep <= 1e-12) sweep += 2 * kPi;
    }
    // The chord over an angle s lies r(1 - cos(s/2)) from the arc, so this step holds that gap at
    // `tolerance`. For r = 10 and tolerance 0.01, the step is about 0.0894 rad, and a quarter
    // circle needs 18 chords (19 points).
    double step = radius > tolerance ? 2 * std::acos(1 - tolerance / radius) : kPi / 2;
    int count = std::max(1, static_cast<int>(std::ceil(std::abs(sweep) / step)));
    Polygon2 points;
    points.reserve(count + 1);
    points.push_back(from);
    for (int i = 1; i < count; ++i) {
        // The radius comes from `from`; the last point is `to` exactly as given.
        double a = a0 + sweep * i / count;
        points.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
    }
    points.push_back(to);
    return points;
}

} // namespace talvora::engine
