#pragma once
#include "CommandStream.h"
#include "Geometry.h"

namespace talvora::engine {

enum class Plane { XY, XZ, YZ };

// The plane of an arc record and its sense: G2 is clockwise in the plane's (u, v) axes,
// (X, Y) for XY, (Z, X) for XZ and (Y, Z) for YZ.
struct ArcFrame {
    Plane plane;
    bool clockwise;
    Point2 uv(Vec3 p) const
    {
        return plane == Plane::XY ? Point2{p.x, p.y} : plane == Plane::XZ ? Point2{p.z, p.x} : Point2{p.y, p.z};
    }
    double across(Vec3 p) const { return plane == Plane::XY ? p.z : plane == Plane::XZ ? p.y : p.x; }
    Vec3 back(Point2 q, double w) const
    {
        return plane == Plane::XY ? Vec3{q.x, q.y, w} : plane == Plane::XZ ? Vec3{q.y, w, q.x} : Vec3{w, q.x, q.y};
    }
};

inline bool isArcRecord(int code)
{
    return code == rec::ArcXYcw || code == rec::ArcXYccw || code == rec::ArcXZa || code == rec::ArcXZb ||
           code == rec::ArcYZcw || code == rec::ArcYZccw;
}

inline ArcFrame arcFrame(int code, bool lathe)
{
    if (code == rec::ArcXYcw || code == rec::ArcXYccw) return {Plane::XY, code == rec::ArcXYcw};
    if (code == rec::ArcYZcw || code == rec::ArcYZccw) return {Plane::YZ, code == rec::ArcYZcw};
    // The mill writes G2 in XZ as 7183, the lathe as 7182.
    return {Plane::XZ, lathe ? code == rec::ArcXZa : code == rec::ArcXZb};
}

} // namespace talvora::engine
