// Where lathe geometry goes in the 3D world. The spindle axis is the world
// Y axis and the radial machine X points up (world Z), so the front view
// (psi 0, fita 90) shows Z to the right and X up as on a lathe drawing.
// A point of the (z, r) half-plane turned by theta about the axis lands at
// (r sin theta, z, r cos theta); theta 0 is the machine's X direction.
#pragma once

#include <cmath>

#include "engine/core/Scene.h"

namespace talvora::render {

inline Vec3 latheWorld(double z, double r, double theta) { return {r * std::sin(theta), z, r * std::cos(theta)}; }

// Machine lathe coordinates (x radial, y across, z spindle) to world.
inline Vec3 latheMachineToWorld(const Vec3& m) { return {m.y, m.z, m.x}; }

} // namespace talvora::render
