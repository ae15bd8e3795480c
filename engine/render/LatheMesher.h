// Meshes of a turned part: the profile revolved about the spindle axis, the
// helical surfaces of its threads and, in three-quarter section, the two
// flat faces where the removed quarter was cut off.
#pragma once

#include "engine/core/Scene.h"
#include "engine/render/Mesh.h"

namespace talvora::render {

struct LatheMeshOptions {
    int segments = 64;       // around a full turn
    double tolerance = 0.01; // profile simplification, mm
    LatheSection section = LatheSection::Whole;
};

struct LatheMeshes {
    Mesh surface; // revolved profile and threads
    Mesh cut;     // section faces, empty for a whole part
};

LatheMeshes meshLatheStock(const LatheStock& stock, const LatheMeshOptions& options);

// Segments around a turn so the largest radius deviates from a true circle
// by at most `pixelTolerance` at `pixelsPerMm`.
int latheSegmentsFor(double maxRadius, double pixelsPerMm, double pixelTolerance = 0.5);

} // namespace talvora::render
