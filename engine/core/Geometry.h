#pragma once
#include <cmath>
#include <vector>

namespace talvora::engine {

constexpr double kPi = 3.14159265358979323846;
inline double radians(double degrees) { return degrees * kPi / 180.0; }

struct Point2 {
    double x = 0, y = 0;
};
inline Point2 operator+(Point2 a, Point2 b) { return {a.x + b.x, a.y + b.y}; }
inline Point2 operator-(Point2 a, Point2 b) { return {a.x - b.x, a.y - b.y}; }
inline Point2 operator*(Point2 a, double s) { return {a.x * s, a.y * s}; }
inline double dot(Point2 a, Point2 b) { return a.x * b.x + a.y * b.y; }
inline double cross(Point2 a, Point2 b) { return a.x * b.y - a.y * b.x; }
inline double length(Point2 a) { return std::hypot(a.x, a.y); }

struct Vec3 {
    double x = 0, y = 0, z = 0;
};
inline Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator*(Vec3 a, double s) { return {a.x * s, a.y * s, a.z * s}; }
inline double dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline double length(Vec3 a) { return std::sqrt(dot(a, a)); }

using Polygon2 = std::vector<Point2>;

// Counter-clockwise convex hull (Andrew's monotone chain); collinear points dropped.
Polygon2 convexHull(Polygon2 points);
double signedArea(const Polygon2& polygon);
// The area a counter-clockwise convex polygon sweeps when moved by `from` to `to`: the convex hull
// of its two placements, found in linear time (collinear points may stay).
Polygon2 sweptConvex(const Polygon2& convex, Point2 from, Point2 to);

// Points of an arc from `from` to `to` about `centre` (end points included), no chord further than
// `tolerance` from the arc. Clockwise when `clockwise`; equal ends make a full circle.
Polygon2 arcPoints(Point2 from, Point2 to, Point2 centre, bool clockwise, double tolerance);

} // namespace talvora::engine
