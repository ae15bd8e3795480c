/*
 * Computes axis-aligned boxes. stockBounds covers the workpiece alone, either the lathe profile
 * revolved about world y or the mill height field. sceneBounds adds the fixtures, which are mapped
 * to world space through latheMachineToWorld on the lathe.
 */
#include "engine/render/SceneBounds.h"

#include <algorithm>
#include <cmath>

#include "engine/render/LatheFrame.h"
#include "engine/render/Mesh.h"

namespace talvora::render {

Bounds stockBounds(const Scene& scene)
{
    Bounds b;
    if (scene.machine == MachineKind::Lathe) {
        double rMax = 0;
        // With no profile points, zMin stays above zMax and the box is left empty.
        double zMin = 1e300, zMax = -1e300;
        for (const auto& poly : scene.lathe.polygons)
            for (const auto& p : poly) {
                rMax = std::max(rMax, p.r);
                zMin = std::min(zMin, p.z);
                zMax = std::max(zMax, p.z);
            }
        if (zMin <= zMax) {
            // The profile's z goes on world y and rMax spans both x and z: r up to 20 over z
            // -50..0 gives (-20,-50,-20) to (20,0,20).
            b.add({-rMax, zMin, -rMax});
            b.add({rMax, zMax, rMax});
        }
        return b;
    }
    const HeightField& f = scene.mill;
    if (f.nx <= 0 || f.ny <= 0) return b;
    // Starts the top at the floor, skips NaN heights and includes overhang tops.
    float top = f.floor;
    for (float h : f.top)
        if (!std::isnan(h)) top = std::max(top, h);
    for (const auto& tile : f.overhangs)
        for (const Overhang& o : tile) top = std::max(top, o.top);
    b.add({f.x0, f.y0, f.floor});
    b.add({f.x0 + f.nx * f.cell, f.y0 + f.ny * f.cell, top});
    return b;
}

Bounds sceneBounds(const Scene& scene)
{
    Bounds b = stockBounds(scene);
    auto toWorld = [&](const Vec3& p) { return scene.machine == MachineKind::Lathe ? latheMachineToWorld(p) : p; };
    for (const auto& box : scene.fixtures.boxes) {
        b.add(toWorld(box.min));
        b.add(toWorld(box.max));
    }
    for (const auto& c : scene.fixtures.cylinders) {
        Vec3 base = toWorld(c.base), axis = normalized(toWorld(c.axis));
        Vec3 top = base + axis * c.length;
        // Cubes of half-side radius around both end centres enclose the cylinder, whatever its
        // axis direction.
        for (const Vec3& end : {base, top}) {
            b.add(end - Vec3{c.radius, c.radius, c.radius});
            b.add(end + Vec3{c.radius, c.radius, c.radius});
        }
    }
    return b;
}

} // namespace talvora::render
