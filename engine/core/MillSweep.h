#pragma once
#include "HeightField.h"
#include "MillCutter.h"

namespace talvora::engine {

struct SweepResult {
    bool removed = false;     // some column lost material
    bool bodyContact = false; // material stood above the cutting length where the tool passed
    long long columns = 0;    // columns evaluated
    // The cutter standing at the end was swept as the end sphere of a ball's capsule: a capsule
    // that starts there need not sweep its start sphere again.
    bool capsuleEnd = false;
};

// Rows of the field that a sweep works on: every `stride`-th row from row `first`. Sweeps of the
// same moves on different rows are independent.
struct RowShare {
    int first = 0, stride = 1;
};

// Lowers every column to the exact lower envelope of the cutter swept along a straight move.
// `startSwept`: the previous move of this cutter ended at `from` with `capsuleEnd`, so the cutter
// standing there has lowered the field already.
SweepResult sweepLine(HeightField& field, const MillCutter& cutter, Vec3 from, Vec3 to, bool startSwept = false,
                      RowShare rows = {});
// The same for a circular move in the XY plane at constant height.
SweepResult sweepFlatArc(HeightField& field, const MillCutter& cutter, Vec3 from, Vec3 to, Point2 centre,
                         bool clockwise);

// Whether a sweep of this move ends with `capsuleEnd`.
bool endsInCapsuleSphere(const MillCutter& cutter, Vec3 from, Vec3 to);

// Lower envelope of the swept cutter at one column (infinity where the cutter does not pass).
double lineEnvelope(const MillCutter& cutter, Vec3 from, Vec3 to, double x, double y);

} // namespace talvora::engine
