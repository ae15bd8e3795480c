#include "MillSweep.h"

#include "ColumnListing.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

namespace talvora::engine {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Constants of one straight move, shared by every column it touches.
struct LineMove {
    const MillCutter& cutter;
    Vec3 p0, p1;
    double R;
    bool startSwept;
    double dx, dy, dz, len2xy;
    bool plunge, horizontal;
    // ball: sphere centres from A along D
    double Dlen2, invDlen2, cylinderA, halfInvCylinderA;

    LineMove(const MillCutter& c, Vec3 a, Vec3 b, bool swept = false)
        : cutter(c), p0(a), p1(b), R(c.reach()), startSwept(swept)
    {
        dx = b.x - a.x;
        dy = b.y - a.y;
        dz = b.z - a.z;
        len2xy = dx * dx + dy * dy;
        plunge = len2xy < 1e-14;
        horizontal = std::abs(dz) < 1e-9;
        Dlen2 = len2xy + dz * dz;
        invDlen2 = Dlen2 > 0 ? 1 / Dlen2 : 0;
        cylinderA = Dlen2 > 0 ? len2xy / Dlen2 : 0;
        halfInvCylinderA = cylinderA > 0 ? 0.5 / cylinderA : 0;
    }

    // Parameter interval in which the axis passes within R of the column.
    bool reachInterval(double wx, double wy, double& t0, double& t1) const
    {
        double b = wx * dx + wy * dy;
        double c = wx * wx + wy * wy - R * R;
        double disc = b * b - len2xy * c;
        if (disc < 0) return false;
        double s = std::sqrt(disc);
        t0 = std::max(0.0, (b - s) / len2xy);
        t1 = std::min(1.0, (b + s) / len2xy);
        return t0 <= t1;
    }

    double valueAt(double wx, double wy, double t) const
    {
        double ex = wx - t * dx, ey = wy - t * dy;
        double rho = std::sqrt(ex * ex + ey * ey);
        return p0.z + t * dz + cutter.lowerSurface(std::min(rho, R));
    }

    double ballEnvelope(double x, double y) const
    {
        // Lowest point of the capsule swept by the ball's sphere on the vertical line through (x, y).
        // The line enters the capsule where it enters the infinite cylinder around the centre line,
        // when that point lies between the ends; otherwise through one of the end spheres.
        const double r2 = R * R;
        const double az = p0.z + R;
        const double wx = x - p0.x, wy = y - p0.y;
        // |W + s e|^2 - (W.D + s Dz)^2 / |D|^2 = R^2 with W = (wx, wy, -az).
        const double wd = wx * dx + (wy * dy - az * dz);
        const double w2 = wx * wx + (wy * wy + az * az);
        const double qb = 2 * (-az - wd * dz * invDlen2);
        const double qc = w2 - wd * wd * invDlen2 - r2;
        const double disc = qb * qb - 4 * cylinderA * qc;
        if (disc >= 0) {
            double s = (-qb - std::sqrt(disc)) * halfInvCylinderA;
            double t = (wd + s * dz) * invDlen2;
            if (t >= 0 && t <= 1) return s;
        }
        double best = kInfinity;
        double d0 = wx * wx + wy * wy;
        if (d0 <= r2) best = az - std::sqrt(r2 - d0);
        double ex = x - p1.x, ey = y - p1.y;
        double d1 = ex * ex + ey * ey;
        if (d1 <= r2) best = std::min(best, p1.z + R - std::sqrt(r2 - d1));
        return best;
    }

    double envelope(double x, double y) const
    {
        double wx = x - p0.x, wy = y - p0.y;
        if (plunge) {
            double rho = std::sqrt(wx * wx + wy * wy);
            return rho > R ? kInfinity : std::min(p0.z, p1.z) + cutter.lowerSurface(rho);
        }
        if (horizontal) {
            double t = std::clamp((wx * dx + wy * dy) / len2xy, 0.0, 1.0);
            double ex = wx - t * dx, ey = wy - t * dy;
            double rho = std::sqrt(ex * ex + ey * ey);
            return rho > R ? kInfinity : p0.z + cutter.lowerSurface(rho);
        }
        switch (cutter.kind) {
        case CutterKind::Ball:
        case CutterKind::Sphere: return ballEnvelope(x, y);
        default: break;
        }
        double t0, t1;
        if (!reachInterval(wx, wy, t0, t1)) return kInfinity;
        if (cutter.kind == CutterKind::Flat || cutter.kind == CutterKind::Dove)
            return p0.z + std::min(t0 * dz, t1 * dz); // a flat disk: lowest where it covers the column
        // Convex profiles: golden-section search; the concave radius corner starts from samples.
        if (!cutter.convexProfile()) {
            double bestT = t0, best = valueAt(wx, wy, t0);
            for (int k = 1; k <= 16; ++k) {
                double t = t0 + (t1 - t0) * k / 16;
                double v = valueAt(wx, wy, t);
                if (v < best) best = v, bestT = t;
            }
            double step = (t1 - t0) / 16;
            t0 = std::max(t0, bestT - step);
            t1 = std::min(t1, bestT + step);
        }
        constexpr double g = 0.6180339887498949;
        double a = t0, b = t1;
        double c = b - g * (b - a), d = a + g * (b - a);
        double fc = valueAt(wx, wy, c), fd = valueAt(wx, wy, d);
        for (int k = 0; k < 40 && b - a > 1e-9; ++k) {
            if (fc < fd) {
                b = d, d = c, fd = fc, c = b - g * (b - a), fc = valueAt(wx, wy, c);
            } else {
                a = c, c = d, fc = fd, d = a + g * (b - a), fd = valueAt(wx, wy, d);
            }
        }
        return std::min({fc, fd, valueAt(wx, wy, t0), valueAt(wx, wy, t1)});
    }

    // X interval of the capsule of radius R around the move's XY track on row y.
    bool rowSpan(double y, double& xl, double& xr) const
    {
        xl = kInfinity;
        xr = -kInfinity;
        auto circle = [&](double cx, double cy) {
            double d = y - cy;
            if (std::abs(d) > R) return;
            double half = std::sqrt(R * R - d * d);
            xl = std::min(xl, cx - half);
            xr = std::max(xr, cx + half);
        };
        circle(p0.x, p0.y);
        circle(p1.x, p1.y);
        if (!plunge) {
            double len = std::sqrt(len2xy);
            double nx = -dy / len * R, ny = dx / len * R;
            Point2 corners[4] = {
                {p0.x + nx, p0.y + ny}, {p1.x + nx, p1.y + ny}, {p1.x - nx, p1.y - ny}, {p0.x - nx, p0.y - ny}};
            for (int k = 0; k < 4; ++k) {
                Point2 a = corners[k], b = corners[(k + 1) % 4];
                if ((a.y - y) * (b.y - y) > 0) continue;
                double x = std::abs(b.y - a.y) < 1e-15 ? a.x : a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y);
                xl = std::min({xl, x, std::abs(b.y - a.y) < 1e-15 ? b.x : x});
                xr = std::max({xr, x, std::abs(b.y - a.y) < 1e-15 ? b.x : x});
            }
        }
        return xl <= xr;
    }
};

void lowerColumn(HeightField& field, int i, int j, double envelope, double bodyLimit, SweepResult& result)
{
    float& top = field.top(i, j);
    float bottom = field.bottom(i, j);
    if (!(top > bottom) || !(envelope < top - 1e-5)) return;
    result.removed = true;
    if (top > bodyLimit) result.bodyContact = true;
    if (envelope <= bottom && field.layered(i, j))
        field.cutFromAbove(i, j, envelope);
    else
        top = envelope <= bottom ? bottom : static_cast<float>(envelope);
}

void rowRange(const HeightField& field, double xl, double xr, int& i0, int& i1)
{
    i0 = std::max(0, static_cast<int>(std::ceil((xl - field.originX()) / field.cell() - 0.5)));
    i1 = std::min(field.columnsX() - 1, static_cast<int>(std::floor((xr - field.originX()) / field.cell() - 0.5)));
}

// Lowers the columns i0..i1 of row j; `envelope(x)` is the move's envelope on that row. Written
// for one kind of envelope at a time so that the compiler keeps the column loop free of dispatch.
// `floor` is a bound the envelope never goes below on this row: a column no higher than it above
// the removal threshold keeps its height without evaluating the envelope. For envelopes dear to
// evaluate.
template <typename Envelope>
void lowerRowSkipping(HeightField& field, int j, int i0, int i1, double bodyLimit, double floor, SweepResult& result,
                      Envelope envelope)
{
    float* top = &field.top(0, j);
    const float* bottom = &field.bottom(0, j);
    long long columns = 0;
    bool removed = false, bodyContact = false;
    for (int i = i0; i <= i1; ++i) {
        const float t = top[i], b = bottom[i];
        if (!(t > b) || !(floor < t - 1e-5)) continue;
        ++columns;
        const double e = envelope(field.columnX(i));
        if (!(e < t - 1e-5)) continue; // also skips columns the cutter does not reach (infinity)
        removed = true;
        bodyContact = bodyContact || t > bodyLimit;
        if (e <= b && field.layered(i, j))
            field.cutFromAbove(i, j, e);
        else
            top[i] = e <= b ? b : static_cast<float>(e);
    }
    result.columns += columns;
    result.removed = result.removed || removed;
    result.bodyContact = result.bodyContact || bodyContact;
}

// The same for closed-form envelopes without branches: the columns of a stretch that stand above
// the floor are listed, their envelope is worked out in one straight loop that the compiler turns
// into vector instructions, then applied. Same heights as lowerRowSkipping.
template <typename Envelope>
[[gnu::always_inline]] inline void lowerRowStraight(HeightField& field, int j, int i0, int i1, double bodyLimit,
                                                    double floor, SweepResult& result, Envelope envelope)
{
    float* top = &field.top(0, j);
    const float* bottom = &field.bottom(0, j);
    const double x0 = field.originX(), cell = field.cell();
    constexpr int kStretch = 256;
    int listed[kStretch + kListingSlack];
    double e[kStretch];
    long long columns = 0;
    bool removed = false, bodyContact = false;
    for (int start = i0; start <= i1; start += kStretch) {
        const int end = std::min(i1 + 1, start + kStretch);
        const int n = listColumnsAbove(top, bottom, start, end, floor, listed);
        for (int k = 0; k < n; ++k) e[k] = envelope(x0 + (listed[k] + 0.5) * cell);
        for (int k = 0; k < n; ++k) {
            const int i = listed[k];
            const float t = top[i], b = bottom[i];
            if (!(e[k] < t - 1e-5)) continue; // also skips columns the cutter does not reach (infinity)
            removed = true;
            bodyContact = bodyContact || t > bodyLimit;
            if (e[k] <= b && field.layered(i, j))
                field.cutFromAbove(i, j, e[k]);
            else
                top[i] = e[k] <= b ? b : static_cast<float>(e[k]);
        }
        columns += n;
    }
    result.columns += columns;
    result.removed = result.removed || removed;
    result.bodyContact = result.bodyContact || bodyContact;
}

// Undercutting cutters. Under the neck's track everything above the cutting part goes (the neck
// only stands above it, and touching material there is a body contact); elsewhere in the cutter's
// reach the column loses just the stretch between the lowest and the highest point of the swept
// cutting part, and material above it stays. Both swept solids are convex, so each column meets
// them in one stretch.
void sweepUndercutRow(HeightField& field, const LineMove& move, int j, double bodyLimit, SweepResult& result)
{
    const double y = field.columnY(j);
    double xl, xr;
    if (!move.rowSpan(y, xl, xr)) return;
    int i0, i1;
    rowRange(field, xl, xr, i0, i1);
    const MillCutter& cutter = move.cutter;
    const double R = move.R, R2 = R * R, neck = cutter.neckRadius();
    const bool sphere = cutter.kind == CutterKind::Sphere;
    const Vec3 p0 = move.p0, p1 = move.p1;
    const double wy = y - p0.y, az = p0.z + R, bz = p1.z + R;
    for (int i = i0; i <= i1; ++i) {
        if (!field.hasMaterial(i, j)) continue;
        const double x = field.columnX(i), wx = x - p0.x;
        // Distance in XY from the column to the track of the axis.
        const double u = move.plunge ? 0 : std::clamp((wx * move.dx + wy * move.dy) / move.len2xy, 0.0, 1.0);
        const double fx = wx - u * move.dx, fy = wy - u * move.dy, d2 = fx * fx + fy * fy;
        if (d2 > R2) continue;
        double low, high;
        if (!sphere) {
            // Dovetail: the flat bottom is lowest where its disk covers the column; the flank is
            // highest at the one-dimensional maximum over the move (a concave function).
            double t0 = 0, t1 = 1;
            if (!move.plunge && !move.reachInterval(wx, wy, t0, t1)) continue;
            low = p0.z + std::min(t0 * move.dz, t1 * move.dz);
            auto flankTop = [&](double t) {
                const double ex = wx - t * move.dx, ey = wy - t * move.dy;
                return p0.z + t * move.dz + cutter.flankHeight(std::min(R, std::sqrt(ex * ex + ey * ey)));
            };
            constexpr double g = 0.6180339887498949;
            double a = t0, b = t1, c = b - g * (b - a), d = a + g * (b - a);
            double fc = flankTop(c), fd = flankTop(d);
            for (int k = 0; k < 60 && b - a > 1e-10; ++k) {
                if (fc > fd)
                    b = d, d = c, fd = fc, c = b - g * (b - a), fc = flankTop(c);
                else
                    a = c, c = d, fc = fd, d = a + g * (b - a), fd = flankTop(d);
            }
            high = std::max({fc, fd, flankTop(t0), flankTop(t1)});
        } else if (move.plunge || move.horizontal) {
            const double half = std::sqrt(R2 - d2);
            low = std::min(az, bz) - half;
            high = std::max(az, bz) + half;
        } else {
            // Roots of the vertical line in the cylinder around the centres' line, where their foot
            // lies between the ends; else the end spheres.
            const double wd = wx * move.dx + (wy * move.dy - az * move.dz);
            const double w2 = wx * wx + (wy * wy + az * az);
            const double qb = 2 * (-az - wd * move.dz * move.invDlen2);
            const double qc = w2 - wd * wd * move.invDlen2 - R2;
            const double disc = qb * qb - 4 * move.cylinderA * qc;
            auto end = [&](double cz, double ex, double ey, double sign) {
                const double e2 = ex * ex + ey * ey;
                return e2 <= R2 ? cz + sign * std::sqrt(R2 - e2) : sign * -kInfinity;
            };
            low = std::min(end(az, wx, wy, -1), end(bz, x - p1.x, y - p1.y, -1));
            high = std::max(end(az, wx, wy, 1), end(bz, x - p1.x, y - p1.y, 1));
            for (double sign : {-1.0, 1.0}) {
                if (disc < 0) break; // the line misses the cylinder
                const double s = (-qb + sign * std::sqrt(disc)) * move.halfInvCylinderA;
                const double t = (wd + s * move.dz) * move.invDlen2;
                if (t < 0 || t > 1) continue;
                if (sign < 0)
                    low = s;
                else
                    high = s;
            }
        }
        ++result.columns;
        if (d2 <= neck * neck) {
            const float t = field.top(i, j);
            if (!(low < t - 1e-5)) continue;
            result.removed = true;
            result.bodyContact = result.bodyContact || t > bodyLimit;
            field.cutFromAbove(i, j, low);
        } else if (field.cutBetween(i, j, low, high)) {
            result.removed = true;
        }
    }
}

// Built also for processors with wider vectors; the loader picks the build that fits.
__attribute__((target_clones("arch=x86-64-v4", "avx2", "default"))) void
sweepRow(HeightField& field, const LineMove& move, int j, double bodyLimit, SweepResult& result)
{
    const double y = field.columnY(j);
    double xl, xr;
    if (!move.rowSpan(y, xl, xr)) return;
    int i0, i1;
    rowRange(field, xl, xr, i0, i1);
    if (i0 > i1) return;
    const MillCutter& cutter = move.cutter;
    const double R = move.R, R2 = R * R;
    const Vec3 p0 = move.p0, p1 = move.p1;
    const double wy = y - p0.y;
    const bool flatBottom = cutter.kind == CutterKind::Flat || cutter.kind == CutterKind::Dove;
    const bool ball = cutter.kind == CutterKind::Ball || cutter.kind == CutterKind::Sphere;
    // The lowest the cutter reaches on this row, a nanometre low to stay clear of rounding.
    double floor = -kInfinity;
    const double zLow = std::min(p0.z, p1.z);
    if (flatBottom) floor = zLow - 1e-9;
    if (ball) {
        const double across = std::max({0.0, std::min(p0.y, p1.y) - y, y - std::max(p0.y, p1.y)});
        if (across <= R) floor = zLow + R - std::sqrt(R * R - across * across) - 1e-9;
    }
    const double r = cutter.diameter / 2, r2 = r * r;
    if (move.plunge) {
        const double z = std::min(p0.z, p1.z);
        if (flatBottom) {
            lowerRowStraight(field, j, i0, i1, bodyLimit, floor, result, [&](double x) {
                const double wx = x - p0.x;
                return z + (wx * wx + wy * wy > R2 ? kInfinity : 0.0); // a sum, so that it vectorises
            });
        } else if (ball) {
            lowerRowStraight(field, j, i0, i1, bodyLimit, floor, result, [&](double x) {
                const double wx = x - p0.x, rho2 = wx * wx + wy * wy;
                const double lowered = z + (r - std::sqrt(std::max(0.0, r2 - rho2)));
                return rho2 > R2 ? kInfinity : lowered;
            });
        } else {
            lowerRowSkipping(field, j, i0, i1, bodyLimit, floor, result, [&](double x) {
                double wx = x - p0.x;
                double rho = std::sqrt(wx * wx + wy * wy);
                return rho > R ? kInfinity : z + cutter.lowerSurface(rho);
            });
        }
    } else if (move.horizontal) {
        const double dx = move.dx, dy = move.dy, invLen2 = 1 / move.len2xy, z = p0.z;
        // Squared distance from the column to the move's track.
        auto distance2 = [=](double x) {
            const double wx = x - p0.x;
            const double t = std::clamp((wx * dx + wy * dy) * invLen2, 0.0, 1.0);
            const double ex = wx - t * dx, ey = wy - t * dy;
            return ex * ex + ey * ey;
        };
        if (flatBottom) {
            lowerRowStraight(field, j, i0, i1, bodyLimit, floor, result,
                             [&](double x) { return z + (distance2(x) > R2 ? kInfinity : 0.0); });
        } else if (ball) {
            lowerRowStraight(field, j, i0, i1, bodyLimit, floor, result, [&](double x) {
                const double rho2 = distance2(x);
                const double lowered = z + (r - std::sqrt(std::max(0.0, r2 - rho2)));
                return rho2 > R2 ? kInfinity : lowered;
            });
        } else {
            lowerRowSkipping(field, j, i0, i1, bodyLimit, floor, result, [&](double x) {
                const double rho = std::sqrt(distance2(x));
                return rho > R ? kInfinity : z + cutter.lowerSurface(rho);
            });
        }
    } else if (ball) {
        // The capsule of the ball's sphere with the row's share of its quadratic worked out once.
        const double dx = move.dx, dy = move.dy, dz = move.dz, invD = move.invDlen2;
        const double cylinderA = move.cylinderA, halfInvA = move.halfInvCylinderA;
        const double az = p0.z + R, bz = p1.z + R;
        const double wyPart = wy * dy - az * dz, w2Part = wy * wy + az * az;
        const double ey = y - p1.y, ey2 = ey * ey, wy2 = wy * wy;
        auto capsule = [&](double x, auto withStartSphere) {
            // Through the cylinder around the centre line where that point lies between the ends,
            // else through the lower of the end spheres.
            const double wx = x - p0.x;
            const double wd = wx * dx + wyPart;
            const double w2 = wx * wx + w2Part;
            const double qb = 2 * (-az - wd * dz * invD);
            const double qc = w2 - wd * wd * invD - R2;
            const double disc = qb * qb - 4 * cylinderA * qc;
            const double s = (-qb - std::sqrt(std::max(0.0, disc))) * halfInvA;
            const double t = (wd + s * dz) * invD;
            double e0 = kInfinity;
            if constexpr (withStartSphere) {
                const double d0 = wx * wx + wy2;
                const double sphere0 = az - std::sqrt(std::max(0.0, R2 - d0));
                e0 = d0 <= R2 ? sphere0 : kInfinity;
            }
            const double ex = x - p1.x;
            const double d1 = ex * ex + ey2;
            const double sphere1 = bz - std::sqrt(std::max(0.0, R2 - d1));
            const double e1 = d1 <= R2 ? sphere1 : kInfinity;
            const bool throughCylinder = (disc >= 0) & (t >= 0) & (t <= 1);
            const double ends = e1 < e0 ? e1 : e0;
            return throughCylinder ? s : ends;
        };
        // Where the previous move of this cutter ended here, the start sphere is in the field already.
        if (move.startSwept)
            lowerRowStraight(field, j, i0, i1, bodyLimit, floor, result,
                             [&](double x) { return capsule(x, std::false_type{}); });
        else
            lowerRowStraight(field, j, i0, i1, bodyLimit, floor, result,
                             [&](double x) { return capsule(x, std::true_type{}); });
    } else {
        lowerRowSkipping(field, j, i0, i1, bodyLimit, floor, result, [&](double x) { return move.envelope(x, y); });
    }
}

} // namespace

double lineEnvelope(const MillCutter& cutter, Vec3 from, Vec3 to, double x, double y)
{
    return LineMove(cutter, from, to).envelope(x, y);
}

SweepResult sweepLine(HeightField& field, const MillCutter& cutter, Vec3 from, Vec3 to, bool startSwept, RowShare rows)
{
    SweepResult result;
    if (field.columnsX() == 0) return result;
    LineMove move(cutter, from, to, startSwept);
    double bodyLimit = std::min(from.z, to.z) + cutter.cuttingLength + 1e-4;
    double R = move.R;
    double ymin = std::min(from.y, to.y) - R, ymax = std::max(from.y, to.y) + R;
    int j0 = std::max(0, static_cast<int>(std::ceil((ymin - field.originY()) / field.cell() - 0.5)));
    int j1 =
        std::min(field.columnsY() - 1, static_cast<int>(std::floor((ymax - field.originY()) / field.cell() - 0.5)));
    j0 += ((rows.first - j0) % rows.stride + rows.stride) % rows.stride;
    if (cutter.undercuts()) {
        for (int j = j0; j <= j1; j += rows.stride) sweepUndercutRow(field, move, j, bodyLimit, result);
    } else {
        for (int j = j0; j <= j1; j += rows.stride) sweepRow(field, move, j, bodyLimit, result);
    }
    result.capsuleEnd = endsInCapsuleSphere(cutter, from, to);
    return result;
}

bool endsInCapsuleSphere(const MillCutter& cutter, Vec3 from, Vec3 to)
{
    const LineMove move(cutter, from, to);
    return !move.plunge && !move.horizontal && (cutter.kind == CutterKind::Ball || cutter.kind == CutterKind::Sphere);
}

SweepResult sweepFlatArc(HeightField& field, const MillCutter& cutter, Vec3 from, Vec3 to, Point2 centre,
                         bool clockwise)
{
    SweepResult result;
    if (field.columnsX() == 0) return result;
    const double R = cutter.reach();
    const double z = from.z;
    const double bodyLimit = z + cutter.cuttingLength + 1e-4;
    Point2 a{from.x, from.y}, b{to.x, to.y};
    const double radius = length(a - centre);
    double a0 = std::atan2(a.y - centre.y, a.x - centre.x);
    double a1 = std::atan2(b.y - centre.y, b.x - centre.x);
    // Sweep measured counter-clockwise from the start; a clockwise arc is the mirror.
    double span = clockwise ? a0 - a1 : a1 - a0;
    while (span <= 1e-12) span += 2 * kPi;
    auto onArc = [&](double angle) {
        double d = clockwise ? a0 - angle : angle - a0;
        d = std::fmod(d, 2 * kPi);
        if (d < 0) d += 2 * kPi;
        return d <= span;
    };
    auto pts = arcPoints(a, b, centre, clockwise, 0.01);
    double xmin = kInfinity, xmax = -kInfinity, ymin = kInfinity, ymax = -kInfinity;
    for (auto p : pts) {
        xmin = std::min(xmin, p.x), xmax = std::max(xmax, p.x), ymin = std::min(ymin, p.y), ymax = std::max(ymax, p.y);
    }
    double margin = R + 0.01;
    int i0 = std::max(0, static_cast<int>(std::ceil((xmin - margin - field.originX()) / field.cell() - 0.5)));
    int i1 = std::min(field.columnsX() - 1,
                      static_cast<int>(std::floor((xmax + margin - field.originX()) / field.cell() - 0.5)));
    int j0 = std::max(0, static_cast<int>(std::ceil((ymin - margin - field.originY()) / field.cell() - 0.5)));
    int j1 = std::min(field.columnsY() - 1,
                      static_cast<int>(std::floor((ymax + margin - field.originY()) / field.cell() - 0.5)));
    for (int j = j0; j <= j1; ++j) {
        double y = field.columnY(j);
        for (int i = i0; i <= i1; ++i) {
            if (!field.hasMaterial(i, j)) continue;
            double x = field.columnX(i);
            double qx = x - centre.x, qy = y - centre.y;
            double rho = std::sqrt(qx * qx + qy * qy);
            double d;
            if (rho > 1e-12 && onArc(std::atan2(qy, qx))) {
                d = std::abs(rho - radius);
            } else {
                d = std::min(std::hypot(x - a.x, y - a.y), std::hypot(x - b.x, y - b.y));
                if (rho <= 1e-12) d = std::min(d, radius);
            }
            ++result.columns;
            if (d <= R) lowerColumn(field, i, j, z + cutter.lowerSurface(d), bodyLimit, result);
        }
    }
    return result;
}

} // namespace talvora::engine
