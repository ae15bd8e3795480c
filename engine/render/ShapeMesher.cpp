/*
 * Appends quads and triangles to Mesh objects for boxes, cylinders and revolved profiles, and
 * assembles the tool and fixture meshes from them. The tool mesh is built about its own origin,
 * and toolWorldPosition gives where that origin goes, with lathe positions passed through
 * latheWorld. On a lathe, fixtures are converted to world coordinates before meshing. Each helper
 * records the vertex count before adding vertices, so its faces index only the vertices it added.
 */
#include "engine/render/ShapeMesher.h"

#include <algorithm>
#include <cmath>

#include "engine/render/LatheFrame.h"
#include "engine/render/ProfileGeometry.h"

namespace talvora::render {

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr int kToolSegments = 32;

// Any two unit vectors perpendicular to `axis` and to each other.
void perpendiculars(const Vec3& axis, Vec3& u, Vec3& v)
{
    // The helper must not be nearly parallel to the axis or the cross product would be near zero;
    // Z is used unless |axis.z| is 0.9 or more, and then X is used.
    Vec3 helper = std::fabs(axis.z) < 0.9 ? Vec3{0, 0, 1} : Vec3{1, 0, 0};
    u = normalized(cross(axis, helper));
    // With a unit axis, v needs no normalising, since axis and u are perpendicular unit vectors.
    v = cross(axis, u);
}

// A flat polygon in (z, r) extruded across the lathe's tool plane.
void addPlate(Mesh& mesh, const ProfilePolygon& outline, double thickness)
{
    // Fewer than three points enclose no area.
    if (outline.size() < 3) return;
    double h = thickness / 2;
    // Both faces are made from the outline's trapezoids at x = ±thickness/2, with profile z going
    // to world y and r to world z.
    for (const auto& t : trapezoids({outline})) {
        for (double x : {-h, h}) {
            mesh.flatQuad({x, t.z0, t.rLow0}, {x, t.z1, t.rLow1}, {x, t.z1, t.rHigh1}, {x, t.z0, t.rHigh0});
        }
    }
    // The side walls join each point to the next, wrapping from the last point back to the first.
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const auto& a = outline[i];
        const auto& b = outline[(i + 1) % outline.size()];
        mesh.flatQuad({-h, a.z, a.r}, {-h, b.z, b.r}, {h, b.z, b.r}, {h, a.z, a.r});
    }
}
} // namespace

void addBox(Mesh& mesh, const Vec3& lo, const Vec3& hi)
{
    Vec3 c[8];
    // Bit 0 of i picks x, bit 1 picks y and bit 2 picks z, so c[0] is lo and c[7] is hi.
    for (int i = 0; i < 8; ++i) c[i] = {(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
    mesh.flatQuad(c[0], c[2], c[3], c[1]); // bottom
    mesh.flatQuad(c[4], c[5], c[7], c[6]); // top
    mesh.flatQuad(c[0], c[1], c[5], c[4]); // front
    mesh.flatQuad(c[2], c[6], c[7], c[3]); // back
    mesh.flatQuad(c[0], c[4], c[6], c[2]); // left
    mesh.flatQuad(c[1], c[3], c[7], c[5]); // right
}

void addCylinder(Mesh& mesh, const Vec3& base, const Vec3& axisIn, double radius, double length, int segments)
{
    // Non-positive sizes, or fewer than three segments, add nothing.
    if (radius <= 0 || length <= 0 || segments < 3) return;
    Vec3 axis = normalized(axisIn), u, v;
    perpendiculars(axis, u, v);
    Vec3 topCentre = base + axis * length;
    auto side = std::uint32_t(mesh.vertices.size());
    // Uses segments+1 ring positions, the last repeating the first at angle 2π, so the quad loop
    // needs no wrap-around.
    for (int i = 0; i <= segments; ++i) {
        double a = 2 * kPi * i / segments;
        Vec3 n = u * std::cos(a) + v * std::sin(a);
        mesh.add(base + n * radius, n);
        mesh.add(topCentre + n * radius, n);
    }
    for (int i = 0; i < segments; ++i) {
        std::uint32_t k = side + 2 * std::uint32_t(i);
        // Vertex 2i lies on the base ring and 2i+1 on the top ring.
        mesh.quad(k, k + 2, k + 3, k + 1);
    }
    for (int end = 0; end < 2; ++end) {
        Vec3 centre = end ? topCentre : base;
        // The base cap faces back down the axis and the top cap faces up it; the caps get their
        // own vertices so their normals differ from the side's.
        Vec3 n = end ? axis : axis * -1.0;
        std::uint32_t c = mesh.add(centre, n);
        for (int i = 0; i <= segments; ++i) {
            double a = 2 * kPi * i / segments;
            mesh.add(centre + (u * std::cos(a) + v * std::sin(a)) * radius, n);
        }
        // A fan from centre c, whose rim vertices start at c+1.
        for (int i = 0; i < segments; ++i) mesh.triangle(c, c + 1 + std::uint32_t(i), c + 2 + std::uint32_t(i));
    }
}

void addRevolved(Mesh& mesh, const std::vector<ProfilePoint>& profile, const Vec3& origin, int segments)
{
    if (profile.size() < 2 || segments < 3) return;
    for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
        const auto& a = profile[i];
        const auto& b = profile[i + 1];
        // Zero-length segments are skipped, since their normal would divide by zero.
        double dz = b.z - a.z, dr = b.r - a.r, len = std::hypot(dz, dr);
        if (len <= 0) continue;
        auto base = std::uint32_t(mesh.vertices.size());
        for (int k = 0; k <= segments; ++k) {
            double t = 2 * kPi * k / segments, c = std::cos(t), s = std::sin(t);
            // The normal is the segment direction (dr, dz) turned a quarter turn and swept around
            // Z; a wall with dr 0 and dz > 0 gets a radial outward normal.
            Vec3 n{dz / len * c, dz / len * s, -dr / len};
            mesh.add(origin + Vec3{a.r * c, a.r * s, a.z}, n);
            mesh.add(origin + Vec3{b.r * c, b.r * s, b.z}, n);
        }
        for (int k = 0; k < segments; ++k) {
            std::uint32_t q = base + 2 * std::uint32_t(k);
            mesh.quad(q, q + 2, q + 3, q + 1);
        }
    }
    for (const auto* end : {&profile.front(), &profile.back()}) {
        // An end on the axis (r ≤ 0) is already closed and needs no cap.
        if (end->r <= 0) continue;
        Vec3 centre = origin + Vec3{0, 0, end->z};
        // The first point's cap faces −Z and the last point's cap faces +Z.
        Vec3 n{0, 0, end == &profile.front() ? -1.0 : 1.0};
        std::uint32_t c = mesh.add(centre, n);
        for (int k = 0; k <= segments; ++k) {
            double t = 2 * kPi * k / segments;
            mesh.add(centre + Vec3{end->r * std::cos(t), end->r * std::sin(t), 0}, n);
        }
        for (int k = 0; k < segments; ++k) mesh.triangle(c, c + 1 + std::uint32_t(k), c + 2 + std::uint32_t(k));
    }
}

Mesh toolMesh(const Tool& tool, MachineKind machine)
{
    Mesh mesh;
    // A lathe insert on any machine other than a lathe, and any kind other than these two, gives
    // an empty mesh.
    if (tool.kind == ToolKind::LatheInsert && machine == MachineKind::Lathe) {
        addPlate(mesh, tool.lathe.insert, tool.lathe.thickness);
        if (tool.showHolder) addPlate(mesh, tool.lathe.holder, tool.lathe.thickness * 0.9);
    } else if (tool.kind == ToolKind::MillCutter) {
        const auto& m = tool.mill;
        addRevolved(mesh, m.profile, {}, kToolSegments);
        // The shank starts where the profile ends, or at 0 with no profile, and the holder sits on
        // top of it; a profile ending at z 20 with a shank length of 40 puts the holder at z 60.
        double z = m.profile.empty() ? 0 : m.profile.back().z;
        addCylinder(mesh, {0, 0, z}, {0, 0, 1}, m.shankDiameter / 2, m.shankLength, kToolSegments);
        if (tool.showHolder)
            addCylinder(mesh, {0, 0, z + m.shankLength}, {0, 0, 1}, m.holderDiameter / 2, m.holderLength,
                        kToolSegments);
    }
    return mesh;
}

Vec3 toolWorldPosition(const Tool& tool, MachineKind machine)
{
    // On a lathe only the tool's z and x are passed to latheWorld; its y is not used.
    if (machine == MachineKind::Lathe) return latheWorld(tool.position.z, tool.position.x, 0);
    return tool.position;
}

Mesh fixturesMesh(const Fixtures& fixtures, MachineKind machine)
{
    Mesh mesh;
    auto toWorld = [&](const Vec3& p) { return machine == MachineKind::Lathe ? latheMachineToWorld(p) : p; };
    for (const auto& b : fixtures.boxes) {
        Vec3 p = toWorld(b.min), q = toWorld(b.max);
        // Min and max are taken per axis after the conversion, so the box's corners come out
        // ordered whatever the mapping does to them.
        addBox(mesh, {std::min(p.x, q.x), std::min(p.y, q.y), std::min(p.z, q.z)},
               {std::max(p.x, q.x), std::max(p.y, q.y), std::max(p.z, q.z)});
    }
    for (const auto& c : fixtures.cylinders)
        addCylinder(mesh, toWorld(c.base), toWorld(c.axis), c.radius, c.length, 48);
    return mesh;
}

} // namespace talvora::render
