/*
 * Geometry in the Z-X plane for contour elements: vector helpers, arc centres found from a radius,
 * from a start tangent or from three points, and buildCorner, which puts a chamfer or a rounding
 * between two elements. For a rounding, both elements are offset by the corner size toward the
 * inside of the turn. The two offsets are intersected, and the crossing nearest the shared point
 * becomes the corner's centre; its touch points trim the two elements. Results come back as an
 * optional, which stays empty when no answer exists, or as an error code.
 */
#include "PlaneGeometry.h"

#include "CalcError.h"

#include <cmath>
#include <vector>

namespace talvora::fanuc {

double dot(Vec a, Vec b) { return a.x * b.x + a.z * b.z; }
// Positive when b turns counter-clockwise from a: a along +Z and b along +X give 1.
double cross(Vec a, Vec b) { return a.z * b.x - a.x * b.z; }
double length(Vec a) { return std::hypot(a.x, a.z); }
Vec unit(Vec a)
{
    const double l = length(a);
    // A zero vector stays zero, so a line of no length has a zero direction.
    return l == 0 ? Vec{} : a * (1 / l);
}
// Rotated a quarter turn counter-clockwise (Z right, X up).
Vec leftNormal(Vec a) { return {a.z, -a.x}; }

Vec Element::directionAtStart() const
{
    if (!isArc()) return unit(end - start);
    const Vec radial = unit(start - centre);
    // Motion 3 travels counter-clockwise, along the left normal of the radius; any other motion
    // travels the opposite way.
    return motion == 3 ? leftNormal(radial) : leftNormal(radial) * -1;
}

Vec Element::directionAtEnd() const
{
    if (!isArc()) return unit(end - start);
    const Vec radial = unit(end - centre);
    return motion == 3 ? leftNormal(radial) : leftNormal(radial) * -1;
}

std::optional<Vec> arcCentreByRadius(Vec start, Vec end, double radius, bool clockwise)
{
    const Vec chord = end - start;
    const double half = length(chord) / 2;
    const double r = std::fabs(radius);
    // There is no centre when the ends coincide or the chord is longer than the diameter. Start
    // (0,0), end Z 6, radius 5: half 3, offset 4, centre at Z 3 and X +4 or -4. A negative radius
    // puts the centre on the other side.
    if (half == 0 || half > r * (1 + 1e-9)) return std::nullopt;
    const double offset = std::sqrt(std::max(0.0, r * r - half * half));
    const Vec middle = start + chord * 0.5;
    // The centre of the short counter-clockwise arc lies left of the chord.
    const bool left = clockwise == (radius < 0);
    const Vec normal = leftNormal(unit(chord));
    return middle + normal * (left ? offset : -offset);
}

std::optional<ArcThrough> tangentArc(Vec start, Vec direction, Vec end)
{
    const Vec chord = end - start;
    const Vec normal = leftNormal(unit(direction));
    const double across = dot(normal, chord);
    if (std::fabs(across) < 1e-9 * std::max(1.0, length(chord))) return std::nullopt;
    // The centre lies on the normal at start, equally far from start and end: d = |chord|² / (2
    // normal·chord). Direction +Z, end at Z 1 and X 1: d = 2 / 2 = 1, centre at X 1, motion 3.
    const double distance = dot(chord, chord) / (2 * across);
    return ArcThrough{start + normal * distance, distance > 0 ? 3 : 2};
}

std::optional<ArcThrough> arcThroughPoints(Vec start, Vec middle, Vec end)
{
    const Vec a = middle - start;
    const Vec b = end - middle;
    const double turn = cross(a, b);
    // Three points on a line give no circle.
    if (std::fabs(turn) < 1e-9 * std::max(1.0, length(a) * length(b))) return std::nullopt;
    // Crossing of the perpendicular bisectors of start-middle and middle-end.
    const Vec m1 = start + a * 0.5;
    const Vec m2 = middle + b * 0.5;
    const Vec n1 = leftNormal(a);
    const Vec n2 = leftNormal(b);
    // Solves m1 + n1·t = m2 + n2·s by crossing both sides with n2.
    const double t = cross(m2 - m1, n2) / cross(n1, n2);
    return ArcThrough{m1 + n1 * t, turn > 0 ? 3 : 2};
}

namespace {

// An element moved sideways by `offset` (left of travel when positive): a line or a circle.
struct Offset {
    // Selects which fields apply: point and direction for a line, centre and radius for a circle.
    bool circle;
    Vec point, direction; // line
    Vec centre;           // circle
    double radius = 0;
};

Offset offsetOf(const Element& e, double offset)
{
    if (!e.isArc()) {
        const Vec d = unit(e.end - e.start);
        return {false, e.start + leftNormal(d) * offset, d, {}, 0};
    }
    // Offsetting toward the centre by at least the radius gives a radius of zero or less, which
    // intersect treats as no crossing.
    const double r = length(e.start - e.centre);
    // A counter-clockwise arc has its centre on the left: offsetting left shrinks it.
    return {true, {}, {}, e.centre, e.motion == 3 ? r - offset : r + offset};
}

std::vector<Vec> intersect(const Offset& a, const Offset& b)
{
    std::vector<Vec> points;
    if (!a.circle && !b.circle) {
        const double den = cross(a.direction, b.direction);
        // Parallel lines give no point.
        if (std::fabs(den) < 1e-12) return points;
        const double t = cross(b.point - a.point, b.direction) / den;
        points.push_back(a.point + a.direction * t);
        return points;
    }
    if (a.circle && b.circle) {
        const Vec d = b.centre - a.centre;
        const double dist = length(d);
        if (dist == 0 || a.radius <= 0 || b.radius <= 0) return points;
        // The distance from a's centre to the chord joining the two crossings; a small negative h2
        // still counts as tangent.
        const double along = (dist * dist + a.radius * a.radius - b.radius * b.radius) / (2 * dist);
        const double h2 = a.radius * a.radius - along * along;
        if (h2 < -1e-6 * a.radius * a.radius) return points;
        const double h = std::sqrt(std::max(0.0, h2));
        const Vec base = a.centre + unit(d) * along;
        const Vec n = leftNormal(unit(d));
        points.push_back(base + n * h);
        points.push_back(base - n * h);
        return points;
    }
    const Offset& line = a.circle ? b : a;
    const Offset& circle = a.circle ? a : b;
    if (circle.radius <= 0) return points;
    // The foot of the perpendicular from the circle's centre; the crossings lie h either way along
    // the line.
    const Vec foot = line.point + line.direction * dot(circle.centre - line.point, line.direction);
    const double dist = length(circle.centre - foot);
    const double h2 = circle.radius * circle.radius - dist * dist;
    if (h2 < -1e-6 * circle.radius * circle.radius) return points;
    const double h = std::sqrt(std::max(0.0, h2));
    points.push_back(foot + line.direction * h);
    points.push_back(foot - line.direction * h);
    return points;
}

// Where a corner circle centred at `centre` touches the element.
Vec touchPoint(const Element& e, Vec centre)
{
    if (!e.isArc()) {
        const Vec d = unit(e.end - e.start);
        return e.start + d * dot(centre - e.start, d);
    }
    const double r = length(e.start - e.centre);
    return e.centre + unit(centre - e.centre) * r;
}

// Whether a point found on a line lies within it (with a small tolerance).
bool onLine(const Element& e, Vec p)
{
    const double len = e.lineLength();
    const double at = dot(p - e.start, unit(e.end - e.start));
    return at >= -1e-6 * std::max(1.0, len) && at <= len * (1 + 1e-9) + 1e-6;
}

} // namespace

int buildCorner(CornerKind kind, double size, const Element& first, const Element& second,
                std::optional<Corner>& corner)
{
    // The corner stays empty whenever an error returns, and also when the elements meet in line.
    corner.reset();
    if (kind == CornerKind::TangentExit && second.isArc()) return err::TangentExitNotLine;
    if (kind == CornerKind::Chamfer && (first.isArc() || second.isArc())) return err::CornerTooLarge;
    // Each line must be at least the corner size long; arcs are not checked here.
    if ((!first.isArc() && first.lineLength() < size) || (!second.isArc() && second.lineLength() < size))
        return err::CornerTooLarge;

    const Vec d1 = first.directionAtEnd();
    const Vec d2 = second.directionAtStart();
    const double turn = cross(d1, d2);
    if (std::fabs(turn) < 1e-9) {
        if (dot(d1, d2) > 0) return 0; // the elements continue in line: no corner
        return err::CornerTooLarge;    // the path turns back on itself
    }
    const Vec p = first.end;

    if (kind == CornerKind::Chamfer) {
        // The chamfer cuts size back along each element, so for a right angle and size 2 its
        // length is 2·√2.
        const Vec a = p - d1 * size;
        const Vec b = p + d2 * size;
        Corner c{first, {1, a, b, {}}, second};
        c.first.end = a;
        c.second.start = b;
        corner = c;
        return 0;
    }

    // The sign of the turn puts both offsets on the inside of the corner.
    const double side = turn > 0 ? size : -size;
    const std::vector<Vec> centres = intersect(offsetOf(first, side), offsetOf(second, side));
    const Vec* best = nullptr;
    // Two circles, or a line and a circle, can cross twice; the crossing nearest the corner point
    // is taken.
    for (const Vec& c : centres)
        if (!best || length(c - p) < length(*best - p)) best = &c;
    if (!best) return err::CornerTooLarge;
    const Vec a = touchPoint(first, *best);
    const Vec b = touchPoint(second, *best);
    // A touch point on a line must lie within that line; touch points on arcs are not checked.
    if ((!first.isArc() && !onLine(first, a)) || (!second.isArc() && !onLine(second, b))) return err::CornerTooLarge;
    // The rounding turns the same way as the path: motion 3 for a left turn.
    Corner c{first, {turn > 0 ? 3 : 2, a, b, *best}, second};
    c.first.end = a;
    c.second.start = b;
    corner = c;
    return 0;
}

} // namespace talvora::fanuc
