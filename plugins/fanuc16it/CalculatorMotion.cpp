// The move of a block: its end point (coordinates, coordinate and angle, polar), arcs by centre, by
// radius, tangent (G8) and through three points (G9), the corner words, and the work-file records.
#include "Calculator.h"

#include "CalcError.h"

#include <cmath>
#include <numbers>

namespace talvora::fanuc {

namespace {

constexpr double RadiansPerDegree = std::numbers::pi / 180.0;
// The largest 32-bit signed value, scaled by UnitsPerMm. endPoint keeps a coordinate derived from
// an angle only when it lies within this bound; otherwise that axis stays at the current point.
constexpr double LargestCoordinate = 2147483647.0 * UnitsPerMm;
// The start and end radii of an arc may differ by at most 0.1 mm, in internal units. A larger
// difference is an ArcMismatch.
constexpr double ArcTolerance = 0.1 * UnitsPerMm;

// Raises Unexpected for NaN, infinity or magnitudes from 9e18 up, so llround never leaves the
// range of its result. Other values round half away from zero: 2.5 gives 3 and -2.5 gives -3.
Length roundUnits(double units)
{
    if (!std::isfinite(units) || std::fabs(units) >= 9.0e18) throw CalcError{err::Unexpected};
    return std::llround(units);
}

enum class Form { None, Coordinates, Angle, ArcRadius, Polar };

// The form of the end point, from the order of the X, Z, A, R and Q words left in the block.
Form formOf(Block& block)
{
    // Only the first three unused letters of interest are kept. A zero marks an empty slot and
    // matches none of the tests below.
    char letters[3] = {0, 0, 0};
    int n = 0;
    for (const Word& word : block) {
        if (word.used) continue;
        const char c = word.letter;
        if (c == 'X' || c == 'Z' || c == 'A' || c == 'R' || c == 'Q') {
            letters[n++] = c;
            if (n == 3) break;
        }
    }
    const auto axis = [](char c) { return c == 'X' || c == 'Z'; };
    // Traces: X10A30 gives Angle. X10Z5R3 and X10R3 give ArcRadius. A30X10 gives Angle. R5Q30
    // gives Polar. A lone A30, or A followed by R, gives None. Z5Q30 gives Coordinates, because a
    // Q after an axis is ignored.
    if (axis(letters[0])) {
        if (letters[1] == 'A') return Form::Angle;
        if (letters[1] == 'R' || letters[2] == 'R') return Form::ArcRadius;
        return Form::Coordinates;
    }
    if (letters[0] == 'A' && axis(letters[1])) return Form::Angle;
    if (letters[0] == 'R' || letters[0] == 'Q') return Form::Polar;
    return Form::None;
}

} // namespace

Length Calculator::readX(const Word& word, Length current, bool machineCoordinates) const
{
    // Unlike Z, X is divided by xDivisor. The incremental case adds to the current internal value.
    // The absolute case adds the machine origin (G53) or the work shift.
    const Length value = toLength(number(word) * unitFactor_ / project_.xDivisor);
    if (word.incremental || incremental_) return current + value;
    return value + (machineCoordinates ? originX_ : shiftX_);
}

Length Calculator::readZ(const Word& word, Length current, bool machineCoordinates) const
{
    const Length value = toLength(number(word) * unitFactor_);
    if (word.incremental || incremental_) return current + value;
    return value + (machineCoordinates ? originZ_ : shiftZ_);
}

WorkPoint Calculator::written(Vec internal) const
{
    // Rounds first, then removes the active origin, giving the origin-relative values that records
    // carry.
    return {roundUnits(internal.x) - originX_, roundUnits(internal.z) - originZ_};
}

// The end point in internal terms, from coordinates, a coordinate and an angle, or polar words.
Vec Calculator::endPoint(Block& block, bool machineCoordinates)
{
    // The form is read before any word is marked used. end starts at the current point, so an axis
    // the block does not name keeps its value.
    const Form form = formOf(block);
    Vec end{static_cast<double>(curX_), static_cast<double>(curZ_)};
    // The pole is the last arc centre. The angle is measured from +Z toward +X, because atan2
    // takes x first. With the pole at (0,0) and the current point at (0,10), radius is 10 and
    // angle is 0. Q90 then gives the end (10,0).
    if (form == Form::Polar) {
        const Vec pole{static_cast<double>(centreX_), static_cast<double>(centreZ_)};
        const Vec from = end - pole;
        double radius = length(from);
        double angle = std::atan2(from.x, from.z) / RadiansPerDegree;
        if (Word* r = block.find('R')) {
            r->used = true;
            // A polar R is scaled by unit and UnitsPerMm only. No xDivisor or shift is applied.
            const double value = number(*r) * unitFactor_ * UnitsPerMm;
            radius = incremental_ ? radius + value : value;
        }
        Word* q = block.find('Q');
        if (!q) q = block.find('A');
        if (q) {
            q->used = true;
            angle = incremental_ ? angle + number(*q) : number(*q);
        }
        return {pole.x + radius * std::sin(angle * RadiansPerDegree),
                pole.z + radius * std::cos(angle * RadiansPerDegree)};
    }
    Word* x = block.find('X');
    Word* z = block.find('Z');
    if (form == Form::Angle) {
        Word* a = block.find('A');
        a->used = true;
        // The slope is tan of the angle in degrees; A45 gives 1.
        const double slope = std::tan(number(*a) * RadiansPerDegree);
        // The word written first gives the coordinate; the other follows from the angle.
        const bool xFirst = x && (!z || x < z);
        if (xFirst) {
            x->used = true;
            end.x = static_cast<double>(readX(*x, curX_, machineCoordinates));
            // The derived Z is curZ + dx / slope. From (0,0), X10 with A45 gives Z10. A0 gives
            // slope 0, so the division is not finite and Z stays where it was.
            const double other = static_cast<double>(curZ_) + (end.x - static_cast<double>(curX_)) / slope;
            if (std::isfinite(other) && std::fabs(other) <= LargestCoordinate) end.z = other;
        } else {
            z->used = true;
            end.z = static_cast<double>(readZ(*z, curZ_, machineCoordinates));
            // The derived X is curX + slope * dz. Near A90 the slope is huge, so X can exceed
            // LargestCoordinate and then stays unchanged.
            const double other = static_cast<double>(curX_) + slope * (end.z - static_cast<double>(curZ_));
            if (std::isfinite(other) && std::fabs(other) <= LargestCoordinate) end.x = other;
        }
        return end;
    }
    // Coordinates and ArcRadius forms read each named axis independently.
    if (x) {
        x->used = true;
        end.x = static_cast<double>(readX(*x, curX_, machineCoordinates));
    }
    if (z) {
        z->used = true;
        end.z = static_cast<double>(readZ(*z, curZ_, machineCoordinates));
    }
    return end;
}

MoveRecord Calculator::takeRecord(int motion)
{
    // Moving the tool and M texts out and clearing them writes each only once. The compensation is
    // reset to -1 for the same reason. The cycle, spindle and feed fields are copied and stay for
    // later records.
    MoveRecord record;
    record.blockNumber = blockNumber_;
    record.line = reportLine();
    record.motion = motion;
    record.compensation = pendingCompensation_;
    record.cycleFields = cycleFields_;
    record.spindle = spindleField_;
    record.feed = feedField_;
    record.tool = std::move(pendingTool_);
    record.mFunctions = std::move(pendingM_);
    pendingCompensation_ = -1;
    pendingTool_.clear();
    pendingM_.clear();
    return record;
}

void Calculator::move(Block& block, bool machineCoordinates)
{
    const Form form = formOf(block);
    // A corner word applies only to this block's move, so it is taken and cleared here.
    const std::optional<CornerWord> corner = corner_;
    corner_.reset();
    const Vec start{static_cast<double>(curX_), static_cast<double>(curZ_)};
    if (form == Form::None) {
        // Nothing moves; the block is written only to carry its M functions or compensation (a tool
        // selection rides with the next block written).
        if (!blockCarriesFields_) return;
        flushPending();
        // A block with no end point writes a zero-length element. G8 and G9 have no record motion
        // of their own, so they are written as 1.
        const int motion = motion_ == 8 || motion_ == 9 ? 1 : motion_;
        MoveRecord record = takeRecord(motion);
        writeElement({motion, start, start, {}}, record);
        return;
    }
    // Every real move needs a tool. referenceReturn is the one path that moves without one.
    if (!toolSelected_) throw CalcError{err::NoTool};

    Element element;
    // With G53 the move is always rapid, whatever the modal motion.
    element.motion = machineCoordinates ? 0 : motion_;
    element.start = start;
    element.centre = {static_cast<double>(centreX_), static_cast<double>(centreZ_)};
    std::optional<Length> threadI, threadK;
    switch (element.motion) {
    case 2:
    case 3:
        // A radius arc reads its end without machine coordinates. It is clockwise for motion 2.
        // When no centre is found, ArcMismatch is raised.
        if (form == Form::ArcRadius) {
            Word* r = block.find('R');
            r->used = true;
            const double radius = number(*r) * unitFactor_ * UnitsPerMm;
            element.end = endPoint(block, false);
            const auto centre = arcCentreByRadius(start, element.end, radius, element.motion == 2);
            if (!centre) throw CalcError{err::ArcMismatch};
            element.centre = *centre;
        } else {
            Word* i = block.find('I');
            Word* k = block.find('K');
            if (i) {
                i->used = true;
                element.centre.x = start.x + static_cast<double>(toLength(number(*i) * unitFactor_));
            }
            if (k) {
                k->used = true;
                element.centre.z = start.z + static_cast<double>(toLength(number(*k) * unitFactor_));
            }
            element.end = endPoint(block, machineCoordinates);
        }
        break;
    case 8: {
        // G8 needs the end direction of an earlier move of nonzero length; before one exists, the
        // block is a Syntax error.
        if (!lastDirection_) throw CalcError{err::Syntax};
        element.end = endPoint(block, machineCoordinates);
        const auto arc = tangentArc(start, *lastDirection_, element.end);
        if (!arc) throw CalcError{err::ArcMismatch};
        element.centre = arc->centre;
        // The motion becomes whichever direction, 2 or 3, the tangent arc turns.
        element.motion = arc->motion;
        break;
    }
    case 9: {
        Word* i = block.find('I');
        Word* k = block.find('K');
        Vec middle = start;
        if (i) {
            i->used = true;
            middle.x = static_cast<double>(readX(*i, curX_, machineCoordinates));
        }
        if (k) {
            k->used = true;
            middle.z = static_cast<double>(readZ(*k, curZ_, machineCoordinates));
        }
        element.end = endPoint(block, machineCoordinates);
        const auto arc = arcThroughPoints(start, middle, element.end);
        if (!arc) throw CalcError{err::ArcMismatch};
        element.centre = arc->centre;
        element.motion = arc->motion;
        break;
    }
    default:
        // An R radius under a non-arc motion is rejected.
        if (form == Form::ArcRadius) throw CalcError{err::LowerCase};
        if (element.motion == 33) {
            if (Word* i = block.find('I')) threadI = toLength(number(*i) * unitFactor_), i->used = true;
            if (Word* k = block.find('K')) threadK = toLength(number(*k) * unitFactor_), k->used = true;
        }
        element.end = endPoint(block, machineCoordinates);
        break;
    }
    // Start is already whole units, so rounding the end here lets the no-move test below compare
    // exactly.
    element.end = {static_cast<double>(roundUnits(element.end.x)), static_cast<double>(roundUnits(element.end.z))};
    // A cycle program's move that goes nowhere is not written.
    if (line_ && line_->macroGroup && element.end.x == start.x && element.end.z == start.z) return;
    if (element.isArc()) {
        const double mismatch =
            std::fabs(length(element.start - element.centre) - length(element.end - element.centre));
        // Example: a start radius of 5.00 mm against an end radius of 5.15 mm gives a difference
        // of 0.15 mm. That exceeds the tolerance and raises ArcMismatch.
        if (mismatch > ArcTolerance) throw CalcError{err::ArcMismatch};
    }

    MoveRecord record = takeRecord(element.motion);
    record.threadI = threadI;
    record.threadK = threadK;
    // The current point and centre change only after every check has passed, so a thrown error
    // leaves them as they were.
    curX_ = roundUnits(element.end.x);
    curZ_ = roundUnits(element.end.z);
    if (element.isArc()) {
        centreX_ = roundUnits(element.centre.x);
        centreZ_ = roundUnits(element.centre.z);
    }
    // A zero-length move keeps the previous direction, so a following G8 still has a tangent.
    if (length(element.end - element.start) > 0) lastDirection_ = element.directionAtEnd();

    // Elements are kept in written terms, so that an origin change between two of them moves nothing.
    const Vec origin{static_cast<double>(originX_), static_cast<double>(originZ_)};
    element.start = element.start - origin;
    element.end = element.end - origin;
    element.centre = element.centre - origin;
    emit(element, std::move(record), corner);
}

bool Calculator::writeElement(const Element& element, MoveRecord& record)
{
    // This check repeats the one in move but reports and returns false instead of throwing.
    // Elements built for corners arrive here unchecked.
    if (element.isArc()) {
        const double mismatch =
            std::fabs(length(element.start - element.centre) - length(element.end - element.centre));
        if (mismatch > ArcTolerance) {
            reportError(err::ArcMismatch, record.line);
            return false;
        }
    }
    record.end = {roundUnits(element.end.x), roundUnits(element.end.z)};
    // A straight element carries the modal centre, converted to written terms.
    record.centre = element.isArc() ? WorkPoint{roundUnits(element.centre.x), roundUnits(element.centre.z)}
                                    : WorkPoint{centreX_ - originX_, centreZ_ - originZ_};
    writer_.writeMove(record);
    return true;
}

void Calculator::emit(const Element& element, MoveRecord record, const std::optional<CornerWord>& corner)
{
    // Holds one element of lookahead. A move with a corner word waits in pending_ until the next
    // move arrives, because the corner needs both elements.
    Element current = element;
    if (pending_) {
        Pending first = std::move(*pending_);
        pending_.reset();
        std::optional<Corner> built;
        const int code = buildCorner(first.corner.kind, first.corner.size, first.element, current, built);
        if (code != 0 || !built) {
            // When no corner can be built, the held element is written unchanged. If stop_ is then
            // set, the current element is dropped.
            writeElement(first.element, first.record);
            if (code != 0) reportError(code, first.record.line);
            if (stop_) return;
        } else {
            writeElement(built->first, first.record);
            // The corner element gets its own record with only the number, line, motion, spindle
            // and feed, so the tool and M functions are not written twice.
            MoveRecord cornerRecord;
            cornerRecord.blockNumber = first.record.blockNumber;
            cornerRecord.line = first.record.line;
            cornerRecord.motion = built->corner.motion;
            cornerRecord.spindle = first.record.spindle;
            cornerRecord.feed = first.record.feed;
            writeElement(built->corner, cornerRecord);
            // Only the start of the following element moves to where the corner ends; its end
            // stays.
            current.start = built->second.start;
        }
    }
    // When this move also has a corner word, it is held in turn, after any earlier one is
    // resolved.
    if (corner) {
        pending_ = Pending{current, std::move(record), *corner};
        return;
    }
    writeElement(current, record);
}

void Calculator::flushPending()
{
    // Output that is not a move (dwell, reference return, blocks without an end point) first
    // writes any held element, so records stay in program order.
    if (!pending_) return;
    Pending first = std::move(*pending_);
    pending_.reset();
    writeElement(first.element, first.record);
}

// Internal G74 (G28): to the intermediate point named by the block, then to the reference point.
// It needs no tool: programs usually start with it, before their first T.
void Calculator::referenceReturn(Block& block)
{
    Word* x = block.find('X');
    Word* z = block.find('Z');
    flushPending();
    // The intermediate point is a rapid move in written terms. Without X or Z no intermediate move
    // is written.
    if (x || z) {
        const Vec start{static_cast<double>(curX_), static_cast<double>(curZ_)};
        Vec end = start;
        if (x) end.x = static_cast<double>(readX(*x, curX_, false));
        if (z) end.z = static_cast<double>(readZ(*z, curZ_, false));
        curX_ = roundUnits(end.x);
        curZ_ = roundUnits(end.z);
        const Vec origin{static_cast<double>(originX_), static_cast<double>(originZ_)};
        MoveRecord record = takeRecord(0);
        writeElement({0, start - origin, end - origin, {}}, record);
    }
    // The order is 1 for X only and 2 for Z only. It is 4 when both are given and Z comes first in
    // the block, as in G28Z0X0. Otherwise it is 3, including a block with neither.
    const int order = x && !z ? 1 : z && !x ? 2 : (x && z && z < x) ? 4 : 3;
    WorkPoint point{curX_ - originX_, curZ_ - originZ_};
    // A named axis goes to its reference, and a block with neither word sends both. An unnamed
    // axis keeps its intermediate value. X uses machineZeroX divided by xDivisor.
    if (x || !z)
        point.x =
            toLength(project_.machineZeroX / project_.xDivisor + project_.preferredOriginX - project_.toolCorrectionX);
    if (z || !x) point.z = toLength(project_.machineZeroZ + project_.preferredOriginZ - project_.toolCorrectionZ);
    writer_.writeReferenceReturn(blockNumber_, reportLine(), order, point, {centreX_ - originX_, centreZ_ - originZ_});
    // The reference point is back in internal terms once the origin is added.
    curX_ = point.x + originX_;
    curZ_ = point.z + originZ_;
}

} // namespace talvora::fanuc
