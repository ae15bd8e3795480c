// Plane helpers for (z, r) profiles: simplifying outlines for display and
// cutting the material between closed polygons into trapezoids.
#pragma once

#include <vector>

#include "engine/core/Scene.h"

namespace talvora::render {

// Drops points that lie within `tolerance` of the outline through their
// neighbours (Douglas-Peucker on the closed polygon). Keeps at least the
// two points farthest apart, so nothing shrinks to a point.
ProfilePolygon simplifyClosed(const ProfilePolygon& polygon, double tolerance);

// One trapezoid of material between z0 and z1: the lower edge runs from
// rLow0 (at z0) to rLow1 (at z1), the upper edge from rHigh0 to rHigh1.
struct Trapezoid {
    double z0, z1;
    double rLow0, rLow1;
    double rHigh0, rHigh1;
};

// The region the polygons enclose under the even-odd rule, as trapezoids
// between consecutive vertex z values. Polygons must not cross themselves
// or each other.
std::vector<Trapezoid> trapezoids(const std::vector<ProfilePolygon>& polygons);

} // namespace talvora::render
