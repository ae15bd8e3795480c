// Small scenes with known geometry for the render tests and benchmark.
#pragma once

#include <cmath>

#include "engine/core/Scene.h"

namespace talvora::render::samples {

// A bar of diameter 40 from z -50 to 0, turned to diameter 30 over the last
// 20 mm with a 0.8 mm nose radius at the shoulder, and a chuck behind it.
inline Scene turnedPart()
{
    Scene s;
    s.machine = MachineKind::Lathe;
    ProfilePolygon p{{-50, 0}, {-50, 20}, {-20, 20}};
    for (int i = 0; i <= 8; ++i) { // nose radius fillet in the shoulder corner
        double a = 1.5707963267948966 * i / 8;
        p.push_back({-19.2 - 0.8 * std::cos(a), 15.8 - 0.8 * std::sin(a)});
    }
    p.push_back({0, 15});
    p.push_back({0, 0});
    s.lathe.polygons = {p};
    s.lathe.revision = 1;
    s.fixtures.cylinders.push_back({{0, 0, -80}, {0, 0, 1}, 45, 25});
    s.tool.kind = ToolKind::LatheInsert;
    s.tool.lathe.insert = {{0, 0}, {4, 2}, {2, 8}, {-2, 6}};
    s.tool.lathe.holder = {{1, 6}, {4, 6}, {4, 30}, {1, 30}};
    s.tool.position = {25, 0, 5}; // radius 25, z 5: clear of the part
    s.axes.length = 15;
    return s;
}

// A tube: outside radius 20, bore radius 10, z from -50 to 0.
inline Scene tube(LatheSection section)
{
    Scene s;
    s.machine = MachineKind::Lathe;
    s.section = section;
    s.lathe.polygons = {{{-50, 10}, {-50, 20}, {0, 20}, {0, 10}}};
    s.lathe.revision = 1;
    s.axes.visible = false;
    return s;
}

// A block 60 x 40 x 20 (x 0..60, y 0..40, z -20..0) at `cell` mm columns,
// with a 20 x 20 pocket 5 deep in the middle and, when asked, a round
// through-hole of radius 4 at (10, 10).
inline Scene pocketedBlock(double cell, bool throughHole = false)
{
    Scene s;
    s.machine = MachineKind::Mill;
    HeightField& f = s.mill;
    f.reset(0, 0, cell, int(std::lround(60 / cell)), int(std::lround(40 / cell)), -20, 0);
    for (int iy = 0; iy < f.ny; ++iy)
        for (int ix = 0; ix < f.nx; ++ix) {
            double x = (ix + 0.5) * cell, y = (iy + 0.5) * cell;
            if (x > 20 && x < 40 && y > 10 && y < 30) f.at(ix, iy) = -5;
            if (throughHole && std::hypot(x - 10, y - 10) < 4) f.at(ix, iy) = HeightField::empty();
        }
    s.axes.visible = false;
    return s;
}

// A block `size` x `size` x 20 (z -20..0) at `cell` mm columns with a
// dovetail slot through its centre, along Y turned by `angle` degrees
// towards X: a neck 6 wide down to the floor at z -8, widening under the top
// to 12 at the floor, its flanks rising from the floor's edge 6 from the
// axis to the neck at z -4. Under the flanks the columns keep the material
// below the floor as their ground and the overhang from the flank up to the
// top.
inline Scene dovetailBlock(double size, double cell, double angle = 0)
{
    Scene s;
    s.machine = MachineKind::Mill;
    HeightField& f = s.mill;
    const int n = int(std::lround(size / cell));
    f.reset(0, 0, cell, n, n, -20, 0);
    const double a = angle * 3.14159265358979323846 / 180, c = size / 2;
    for (int iy = 0; iy < f.ny; ++iy)
        for (int ix = 0; ix < f.nx; ++ix) {
            const double d = std::fabs(((ix + 0.5) * cell - c) * std::cos(a) - ((iy + 0.5) * cell - c) * std::sin(a));
            if (d >= 6) continue;
            f.at(ix, iy) = -8;
            if (d < 3) continue;
            const float ceiling = float(-8 + (6 - d) * 4 / 3);
            f.overhangs[f.tileOf(ix, iy)].push_back({ix, iy, ceiling, 0});
        }
    s.axes.visible = false;
    return s;
}

// A 100 x 100 block at 0.1 mm columns finished with a 6 mm ball cutter in a
// raster of 0.5 mm step-over over a wavy surface. `ripple` adds a pattern of
// about 1 mm wave length and that height, so that every tile needs detail.
inline Scene finishedBlock(double ripple = 0)
{
    Scene s;
    s.machine = MachineKind::Mill;
    HeightField& f = s.mill;
    const double cell = 0.1, ball = 3, stepOver = 0.5;
    f.reset(0, 0, cell, 1000, 1000, -30, 0);
    for (int iy = 0; iy < f.ny; ++iy)
        for (int ix = 0; ix < f.nx; ++ix) {
            double x = (ix + 0.5) * cell, y = (iy + 0.5) * cell;
            double form = -8 + 4 * std::sin(x / 15) * std::cos(y / 20);
            double d = std::fmod(y, stepOver) - stepOver / 2;
            double scallop = ball - std::sqrt(ball * ball - d * d);
            f.at(ix, iy) = float(form + scallop + ripple * std::sin(x * 6) * std::sin(y * 6));
        }
    s.tool.kind = ToolKind::MillCutter;
    s.tool.mill.profile = {{0, 0}, {0.2, 1.08}, {0.8, 1.96}, {1.8, 2.6}, {3, 3}, {20, 3}};
    s.tool.mill.shankDiameter = 6;
    s.tool.mill.shankLength = 20;
    s.tool.mill.holderDiameter = 30;
    s.tool.mill.holderLength = 25;
    s.tool.position = {50, 50, 10};
    s.fixtures.boxes.push_back({{-20, 5, -35}, {0, 95, -15}});
    s.fixtures.boxes.push_back({{100, 5, -35}, {120, 95, -15}});
    return s;
}

} // namespace talvora::render::samples
