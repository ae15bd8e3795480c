// Meshes of the solid things around the stock: the tool (relative to its
// position, so moving it costs nothing) and the fixtures, in world
// coordinates.
#pragma once

#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/Mesh.h"

namespace talvora::render {

void addBox(Mesh& mesh, const Vec3& min, const Vec3& max);
void addCylinder(Mesh& mesh, const Vec3& base, const Vec3& axis, double radius, double length, int segments);
// An open (height, radius) polyline revolved about the Z axis through
// `origin`, with flat caps where it starts or ends off the axis.
void addRevolved(Mesh& mesh, const std::vector<ProfilePoint>& profile, const Vec3& origin, int segments);

Mesh toolMesh(const Tool& tool, MachineKind machine);
// Where the tool mesh's origin goes in the world.
Vec3 toolWorldPosition(const Tool& tool, MachineKind machine);
Mesh fixturesMesh(const Fixtures& fixtures, MachineKind machine);

} // namespace talvora::render
