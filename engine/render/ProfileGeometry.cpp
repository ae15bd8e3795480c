/*
 * Works on (z, r) profile points. simplifyClosed anchors a closed outline at its first point and
 * the point farthest from it. It then runs Douglas-Peucker through simplifyRange on the two chains
 * between them, and simplifyRange marks kept points in a shared flag vector. trapezoids sweeps the
 * polygons' edges through slabs between consecutive distinct vertex z values and pairs the edges
 * crossing each slab by their r.
 */
#include "engine/render/ProfileGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace talvora::render {

namespace {

// Finds the distance from p to the nearest point of a-b. The projection is clamped, so a point
// past an end measures to that end: a (0,0), b (2,0), p (3,1) gives t = 1.5, clamped to 1, and a
// distance of sqrt 2.
double distanceToSegment(const ProfilePoint& p, const ProfilePoint& a, const ProfilePoint& b)
{
    double dz = b.z - a.z, dr = b.r - a.r;
    double len2 = dz * dz + dr * dr;
    double t = len2 > 0 ? ((p.z - a.z) * dz + (p.r - a.r) * dr) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    double ez = a.z + t * dz - p.z, er = a.r + t * dr - p.r;
    return std::sqrt(ez * ez + er * er);
}

void simplifyRange(const ProfilePolygon& pts, std::size_t first, std::size_t last, double tolerance,
                   std::vector<char>& keep)
{
    // Iterative so long outlines cannot exhaust the stack.
    std::vector<std::pair<std::size_t, std::size_t>> work{{first, last}};
    while (!work.empty()) {
        auto [a, b] = work.back();
        work.pop_back();
        double worst = -1;
        std::size_t worstIndex = a;
        for (std::size_t i = a + 1; i < b; ++i) {
            // For the second chain b is n, and b % n closes the outline back at point 0.
            double d = distanceToSegment(pts[i], pts[a], pts[b % pts.size()]);
            if (d > worst) {
                worst = d;
                worstIndex = i;
            }
        }
        // A range with no interior point leaves worst at -1 and is not split.
        if (worst > tolerance) {
            keep[worstIndex] = 1;
            work.push_back({a, worstIndex});
            work.push_back({worstIndex, b});
        }
    }
}

} // namespace

ProfilePolygon simplifyClosed(const ProfilePolygon& polygon, double tolerance)
{
    const std::size_t n = polygon.size();
    // Four or fewer points, or a tolerance of zero or less, return the polygon unchanged.
    if (n <= 4 || tolerance <= 0) return polygon;
    // Anchor at the point farthest from the first one; the outline then
    // splits into two open chains.
    std::size_t far = 0;
    double best = -1;
    for (std::size_t i = 1; i < n; ++i) {
        double dz = polygon[i].z - polygon[0].z, dr = polygon[i].r - polygon[0].r;
        if (dz * dz + dr * dr > best) {
            best = dz * dz + dr * dr;
            far = i;
        }
    }
    std::vector<char> keep(n, 0);
    keep[0] = keep[far] = 1;
    simplifyRange(polygon, 0, far, tolerance, keep);
    simplifyRange(polygon, far, n, tolerance, keep);
    ProfilePolygon out;
    for (std::size_t i = 0; i < n; ++i)
        if (keep[i]) out.push_back(polygon[i]);
    return out;
}

std::vector<Trapezoid> trapezoids(const std::vector<ProfilePolygon>& polygons)
{
    struct Edge {
        double za, ra, zb, rb; // za < zb
        double rAt(double z) const { return ra + (rb - ra) * (z - za) / (zb - za); }
    };
    std::vector<Edge> edges;
    std::vector<double> zs;
    for (const auto& poly : polygons) {
        for (std::size_t i = 0; i < poly.size(); ++i) {
            const auto& a = poly[i];
            const auto& b = poly[(i + 1) % poly.size()];
            zs.push_back(a.z);
            if (a.z == b.z) continue; // vertical edges bound no slab
            edges.push_back(a.z < b.z ? Edge{a.z, a.r, b.z, b.r} : Edge{b.z, b.r, a.z, a.r});
        }
    }
    std::sort(zs.begin(), zs.end());
    zs.erase(std::unique(zs.begin(), zs.end()), zs.end());
    std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.za < b.za; });

    std::vector<Trapezoid> out;
    std::vector<const Edge*> active;
    std::size_t next = 0;
    for (std::size_t k = 0; k + 1 < zs.size(); ++k) {
        double z0 = zs[k], z1 = zs[k + 1], zm = (z0 + z1) / 2;
        active.erase(std::remove_if(active.begin(), active.end(), [&](const Edge* e) { return e->zb <= z0; }),
                     active.end());
        // Every vertex z is a slab boundary, so each active edge spans the whole slab and rAt at
        // z0 and z1 stays on it.
        while (next < edges.size() && edges[next].za <= z0) {
            if (edges[next].zb > z0) active.push_back(&edges[next]);
            ++next;
        }
        // Edges are ordered by r at the slab's middle, because edges leaving one vertex tie at z0.
        // Edges from (0,5) to (1,4) and to (1,6) give r 4.5 and 5.5 at z 0.5.
        std::sort(active.begin(), active.end(), [&](const Edge* a, const Edge* b) { return a->rAt(zm) < b->rAt(zm); });
        // Under the even-odd rule, material lies between edges 0 and 1, between edges 2 and 3, and
        // so on.
        for (std::size_t i = 0; i + 1 < active.size(); i += 2) {
            const Edge* lo = active[i];
            const Edge* hi = active[i + 1];
            out.push_back({z0, z1, lo->rAt(z0), lo->rAt(z1), hi->rAt(z0), hi->rAt(z1)});
        }
    }
    return out;
}

} // namespace talvora::render
