#include "engine/render/LatheMesher.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/render/LatheFrame.h"
#include "engine/render/ProfileGeometry.h"

namespace talvora::render {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kAxisEpsilon = 1e-6;

struct Sweep {
    double start; // first angle of the revolved range
    double span;  // angle covered
    int steps;
};

Sweep sweepFor(LatheSection section, int segments)
{
    if (section == LatheSection::ThreeQuarter) return {kPi / 2, 1.5 * kPi, std::max(3, segments * 3 / 4)};
    return {0, 2 * kPi, segments};
}

// Where a thread's helix takes the place of the turned surface: the band
// of radii between its diameters over its length, widened by `slack` for
// outlines that were simplified.
struct ThreadBand {
    double z0, z1, r0, r1;
    bool holds(double r) const { return r >= r0 && r <= r1; }
};

ThreadBand bandOf(const ThreadFeature& t, double slack)
{
    return {std::min(t.zStart, t.zEnd), std::max(t.zStart, t.zEnd),
            std::min(t.minorDiameter, t.majorDiameter) / 2 - slack,
            std::max(t.minorDiameter, t.majorDiameter) / 2 + slack};
}

// The pieces of edge a-b that no thread replaces.
std::vector<std::pair<ProfilePoint, ProfilePoint>>
uncoveredPieces(const ProfilePoint& a, const ProfilePoint& b, const std::vector<ThreadFeature>& threads, double slack)
{
    auto at = [&](double u) { return ProfilePoint{a.z + (b.z - a.z) * u, a.r + (b.r - a.r) * u}; };
    std::vector<std::pair<double, double>> keep{{0.0, 1.0}}; // edge parameter ranges
    for (const auto& t : threads) {
        ThreadBand band = bandOf(t, slack);
        if (a.z == b.z) {
            if (a.z > band.z0 && a.z < band.z1 && band.holds(a.r) && band.holds(b.r)) keep.clear();
            continue;
        }
        // The part of the edge along the thread's length, when it runs
        // within the thread's radii.
        double t0 = (band.z0 - a.z) / (b.z - a.z), t1 = (band.z1 - a.z) / (b.z - a.z);
        if (t0 > t1) std::swap(t0, t1);
        t0 = std::max(t0, 0.0);
        t1 = std::min(t1, 1.0);
        if (t1 <= t0 || !band.holds(at(t0).r) || !band.holds(at(t1).r)) continue;
        std::vector<std::pair<double, double>> next;
        for (auto [u0, u1] : keep) {
            if (t0 > u0) next.push_back({u0, std::min(u1, t0)});
            if (t1 < u1) next.push_back({std::max(u0, t1), u1});
        }
        keep.clear();
        for (auto piece : next)
            if (piece.second - piece.first > 1e-9) keep.push_back(piece);
    }
    std::vector<std::pair<ProfilePoint, ProfilePoint>> pieces;
    for (auto [u0, u1] : keep) pieces.push_back({at(u0), at(u1)});
    return pieces;
}

void revolveEdge(Mesh& mesh, const ProfilePoint& a, const ProfilePoint& b, const Sweep& sweep)
{
    // The edge's normal in the half-plane; its sign does not matter because
    // shading is two-sided.
    double dz = b.z - a.z, dr = b.r - a.r;
    double len = std::hypot(dz, dr);
    if (len <= 0) return;
    double nz = -dr / len, nr = dz / len;
    auto base = std::uint32_t(mesh.vertices.size());
    for (int i = 0; i <= sweep.steps; ++i) {
        double theta = sweep.start + sweep.span * i / sweep.steps;
        Vec3 n = latheWorld(nz, nr, theta);
        mesh.add(latheWorld(a.z, a.r, theta), n);
        mesh.add(latheWorld(b.z, b.r, theta), n);
    }
    for (int i = 0; i < sweep.steps; ++i) {
        std::uint32_t k = base + 2 * std::uint32_t(i);
        mesh.quad(k, k + 1, k + 3, k + 2);
    }
}

// Thread flanks as a helical grid: row j runs along the helix at phase j/2
// turns, alternating root and crest, so every ridge is an exact mesh line.
// A thread's surface: along the axis a triangle wave from root to crest,
// shifted by one pitch per turn.
struct ThreadWave {
    double z0, z1, pitch, root, crest;

    explicit ThreadWave(const ThreadFeature& t)
        : z0(std::min(t.zStart, t.zEnd)), z1(std::max(t.zStart, t.zEnd)), pitch(t.pitch),
          root((t.internal ? t.majorDiameter : t.minorDiameter) / 2),
          crest((t.internal ? t.minorDiameter : t.majorDiameter) / 2)
    {
    }

    double radiusAt(double z, double theta) const
    {
        double u = (z - z0) / pitch - theta / (2 * kPi);
        double f = u - std::floor(u);
        return root + (crest - root) * (1 - std::fabs(2 * f - 1));
    }
};

void meshThread(Mesh& mesh, const ThreadFeature& t, const Sweep& sweep)
{
    if (t.pitch <= 0 || t.zEnd == t.zStart) return;
    const ThreadWave wave(t);
    const double z0 = wave.z0, z1 = wave.z1, root = wave.root, crest = wave.crest;
    auto radiusAt = [&](double z, double theta) { return wave.radiusAt(z, theta); };
    // Twice the turn's segments: a helix drawn in chords shows its facets
    // sooner than a circle does.
    const int steps = 2 * sweep.steps;
    int rows = int(std::ceil((z1 - z0) / t.pitch * 2)) + 4;
    for (int j = -2; j < rows - 2; ++j) {
        for (int i = 0; i < steps; ++i) {
            double th[2] = {sweep.start + sweep.span * i / steps, sweep.start + sweep.span * (i + 1) / steps};
            Vec3 p[2][2];
            bool inside = false;
            for (int dj = 0; dj < 2; ++dj)
                for (int di = 0; di < 2; ++di) {
                    double z = z0 + ((j + dj) / 2.0 + th[di] / (2 * kPi)) * t.pitch;
                    if (z > z0 && z < z1) inside = true;
                    double zc = std::clamp(z, z0, z1);
                    double r = zc == z ? ((j + dj) % 2 == 0 ? root : crest) : radiusAt(zc, th[di]);
                    p[dj][di] = latheWorld(zc, r, th[di]);
                }
            if (!inside) continue;
            mesh.flatTriangle(p[0][0], p[0][1], p[1][1]);
            mesh.flatTriangle(p[0][0], p[1][1], p[1][0]);
        }
    }
    // Where the thread runs out, a ring closes the groove up to the turned
    // diameter beside it.
    for (double z : {z0, z1}) {
        for (int i = 0; i < steps; ++i) {
            double a = sweep.start + sweep.span * i / steps, b = sweep.start + sweep.span * (i + 1) / steps;
            mesh.flatQuad(latheWorld(z, radiusAt(z, a), a), latheWorld(z, radiusAt(z, b), b), latheWorld(z, crest, b),
                          latheWorld(z, crest, a));
        }
    }
}

// The section at angle theta through threads: where a trapezoid's outer
// edge (inner for a bore thread) runs along a thread, it follows the
// thread's teeth instead of the diameter kept in the profile.
std::vector<Trapezoid> sectionThroughThreads(std::vector<Trapezoid> traps, const std::vector<ThreadFeature>& threads,
                                             double theta, double slack)
{
    for (const auto& t : threads) {
        if (t.pitch <= 0 || t.zEnd == t.zStart) continue;
        const ThreadWave wave(t);
        const ThreadBand band = bandOf(t, slack);
        std::vector<Trapezoid> out;
        for (const auto& trap : traps) {
            double e0 = t.internal ? trap.rLow0 : trap.rHigh0, e1 = t.internal ? trap.rLow1 : trap.rHigh1;
            double lo = std::max(trap.z0, wave.z0), hi = std::min(trap.z1, wave.z1);
            if (hi <= lo || !band.holds(e0) || !band.holds(e1)) {
                out.push_back(trap);
                continue;
            }
            // Cut the trapezoid where the wave bends and where the thread
            // starts and ends.
            std::vector<double> cuts{trap.z0, lo, hi, trap.z1};
            double shift = theta / (2 * kPi);
            for (double k = std::ceil(((lo - wave.z0) / wave.pitch - shift) * 2);; ++k) {
                double z = wave.z0 + (k / 2 + shift) * wave.pitch;
                if (z >= hi) break;
                if (z > lo) cuts.push_back(z);
            }
            std::sort(cuts.begin(), cuts.end());
            cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
            auto along = [&](double a0, double a1, double z) {
                return a0 + (a1 - a0) * (z - trap.z0) / (trap.z1 - trap.z0);
            };
            for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
                double za = cuts[i], zb = cuts[i + 1];
                if (zb - za <= 1e-12) continue;
                Trapezoid piece{za,
                                zb,
                                along(trap.rLow0, trap.rLow1, za),
                                along(trap.rLow0, trap.rLow1, zb),
                                along(trap.rHigh0, trap.rHigh1, za),
                                along(trap.rHigh0, trap.rHigh1, zb)};
                if (za >= lo && zb <= hi) {
                    double ra = wave.radiusAt(za, theta), rb = wave.radiusAt(zb, theta);
                    if (t.internal) {
                        piece.rLow0 = ra;
                        piece.rLow1 = rb;
                    } else {
                        piece.rHigh0 = ra;
                        piece.rHigh1 = rb;
                    }
                }
                out.push_back(piece);
            }
        }
        traps = std::move(out);
    }
    return traps;
}

void meshCutFace(Mesh& mesh, const std::vector<Trapezoid>& traps, double theta)
{
    Vec3 n = latheWorld(0, 1, theta + kPi / 2);
    for (const auto& t : traps) {
        std::uint32_t a = mesh.add(latheWorld(t.z0, t.rLow0, theta), n);
        std::uint32_t b = mesh.add(latheWorld(t.z1, t.rLow1, theta), n);
        std::uint32_t c = mesh.add(latheWorld(t.z1, t.rHigh1, theta), n);
        std::uint32_t d = mesh.add(latheWorld(t.z0, t.rHigh0, theta), n);
        mesh.quad(a, b, c, d);
    }
}

} // namespace

int latheSegmentsFor(double maxRadius, double pixelsPerMm, double pixelTolerance)
{
    double rPixels = maxRadius * pixelsPerMm;
    if (rPixels <= pixelTolerance) return 24;
    double half = std::acos(std::clamp(1 - pixelTolerance / rPixels, -1.0, 1.0));
    int n = int(std::ceil(kPi / std::max(half, 1e-6)));
    n = std::clamp(n, 24, 192);
    return (n + 3) / 4 * 4; // a whole number of segments per quarter
}

LatheMeshes meshLatheStock(const LatheStock& stock, const LatheMeshOptions& options)
{
    LatheMeshes out;
    Sweep sweep = sweepFor(options.section, std::max(options.segments, 4));
    std::vector<ProfilePolygon> simple;
    simple.reserve(stock.polygons.size());
    for (const auto& poly : stock.polygons)
        if (poly.size() >= 3) simple.push_back(simplifyClosed(poly, options.tolerance));

    for (const auto& poly : simple) {
        for (std::size_t i = 0; i < poly.size(); ++i) {
            const auto& a = poly[i];
            const auto& b = poly[(i + 1) % poly.size()];
            if (a.r <= kAxisEpsilon && b.r <= kAxisEpsilon) continue; // on the axis
            for (const auto& [from, to] : uncoveredPieces(a, b, stock.threads, 1e-3 + options.tolerance))
                revolveEdge(out.surface, from, to, sweep);
        }
    }
    for (const auto& t : stock.threads) meshThread(out.surface, t, sweep);

    if (options.section == LatheSection::ThreeQuarter) {
        const auto traps = trapezoids(simple);
        const double slack = 1e-3 + options.tolerance;
        for (double theta : {0.0, kPi / 2})
            meshCutFace(out.cut, sectionThroughThreads(traps, stock.threads, theta, slack), theta);
    }
    return out;
}

} // namespace talvora::render
