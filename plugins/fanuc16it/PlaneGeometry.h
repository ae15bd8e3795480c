#pragma once

#include <optional>

namespace talvora::fanuc {

// A point of the X-Z plane (X as a radius), in length units. Seen with Z to the right and X up,
// a positive turn is counter-clockwise: G3; a negative one clockwise: G2.
struct Vec {
    double x = 0;
    double z = 0;
};

inline Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.z + b.z}; }
inline Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.z - b.z}; }
inline Vec operator*(Vec a, double k) { return {a.x * k, a.z * k}; }
double dot(Vec a, Vec b);
double cross(Vec a, Vec b); // > 0 when b turns counter-clockwise from a
double length(Vec a);
Vec unit(Vec a);
Vec leftNormal(Vec a);

// A straight (motion 0, 1, 33) or circular (2 clockwise, 3 counter-clockwise) path element.
struct Element {
    int motion = 1;
    Vec start, end, centre;
    bool isArc() const { return motion == 2 || motion == 3; }
    // Unit direction of travel at the start and at the end.
    Vec directionAtStart() const;
    Vec directionAtEnd() const;
    double lineLength() const { return length(end - start); }
};

// Centre of the arc of radius |radius| from start to end in the given sense: the short arc
// (at most 180 degrees) when radius >= 0, the long one otherwise. None when the points are farther
// apart than the diameter.
std::optional<Vec> arcCentreByRadius(Vec start, Vec end, double radius, bool clockwise);

struct ArcThrough {
    Vec centre;
    int motion; // 2 or 3
};
// The arc leaving `start` along `direction` and ending at `end`; none when end lies on that line.
std::optional<ArcThrough> tangentArc(Vec start, Vec direction, Vec end);
// The arc from `start` through `middle` to `end`; none when the three points are in line.
std::optional<ArcThrough> arcThroughPoints(Vec start, Vec middle, Vec end);

// A corner built between two elements that meet: the first ends at the first tangent or chamfer
// point, then the corner element, then the second from the second point.
struct Corner {
    Element first, corner, second;
};

enum class CornerKind { Rounding, TangentExit, Chamfer };

// Builds the corner, or returns the error code: 136 when a line of the corner is shorter than the
// size or no corner of that size fits, 122 when a tangential exit is not followed by a line.
// `corner` is left untouched when the elements meet in line (no corner is needed).
int buildCorner(CornerKind kind, double size, const Element& first, const Element& second,
                std::optional<Corner>& corner);

} // namespace talvora::fanuc
