#pragma once
#include "HeightField.h"
#include "MillCutter.h"

namespace talvora::engine {

struct SweepResult {
    bool removed = false;      // some column lost material
    bool bodyContact = false;  // material stood above the cutting length where the tool passed
    long long columns = 0;     // columns evaluated
};

// Lowers every column to the exact lower envelope of the cutter swept along a straight move.
SweepResult sweepLine(HeightField& field, const MillCutter& cutter, Vec3 from, Vec3 to);
// The same for a circular move in the XY plane at constant height.
SweepResult sweepFlatArc(HeightField& field, const MillCutter& cutter, Vec3 from, Vec3 to, Point2 centre, bool clockwise);

// Lower envelope of the swept cutter at one column (infinity where the cutter does not pass).
double lineEnvelope(const MillCutter& cutter, Vec3 from, Vec3 to, double x, double y);

}  // namespace talvora::engine
