// The multiple-repetitive cycles: their words are stored in parameters (the first block of a pair only
// stores), then the cycle runs at nesting level 1 and writes its moves with the cycle field.
#include "Calculator.h"

#include "CalcError.h"
#include "common/NumberFormat.h"

#include <algorithm>
#include <cmath>

namespace talvora::fanuc {

namespace {

constexpr double Tolerance = 0.0001;

double sign(double value) { return value < 0 ? -1 : 1; }

} // namespace

double Calculator::programmedX() const { return toMm(curX_ - shiftX_) * project_.xDivisor; }
double Calculator::programmedZ() const { return toMm(curZ_ - shiftZ_); }

// The value of a cycle word; U and W are also found as the incremental X and Z the loader made of them.
double Calculator::cycleWord(Block& block, char letter, bool& present)
{
    Word* word = block.find(letter);
    if (!word && (letter == 'U' || letter == 'W')) {
        for (Word& candidate : block)
            if (!candidate.used && candidate.incremental && candidate.letter == (letter == 'U' ? 'X' : 'Z')) word = &candidate;
    }
    present = word != nullptr;
    if (!word) return 0;
    word->used = true;
    const double value = number(*word);
    return letter == 'U' || letter == 'W' || letter == 'X' || letter == 'Z' ? value * unitFactor_ : value;
}

void Calculator::writeCycleElement(Element element, std::optional<Length> threadI, std::optional<Length> threadK)
{
    if (!toolSelected_) throw CalcError{err::NoTool};
    element.end = {std::round(element.end.x), std::round(element.end.z)};
    if (element.end.x == element.start.x && element.end.z == element.start.z) return;
    MoveRecord record = takeRecord(element.motion);
    record.threadI = threadI;
    record.threadK = threadK;
    curX_ = static_cast<Length>(element.end.x);
    curZ_ = static_cast<Length>(element.end.z);
    if (element.isArc()) {
        centreX_ = std::llround(element.centre.x);
        centreZ_ = std::llround(element.centre.z);
    }
    lastDirection_ = element.directionAtEnd();
    const Vec origin{static_cast<double>(originX_), static_cast<double>(originZ_)};
    element.start = element.start - origin;
    element.end = element.end - origin;
    element.centre = element.centre - origin;
    emit(element, std::move(record), std::nullopt);
}

// Cycle moves take X as a radius and Z in mm, before the local shift.
void Calculator::cycleMove(int motion, double x, double z)
{
    const Vec start{static_cast<double>(curX_), static_cast<double>(curZ_)};
    const Vec end{static_cast<double>(toLength(x) + shiftX_), static_cast<double>(toLength(z) + shiftZ_)};
    writeCycleElement({motion, start, end, {static_cast<double>(centreX_), static_cast<double>(centreZ_)}}, {}, {});
}

void Calculator::cycleArc(int motion, double x, double z, Vec centre)
{
    const Vec start{static_cast<double>(curX_), static_cast<double>(curZ_)};
    const Vec end{static_cast<double>(toLength(x) + shiftX_), static_cast<double>(toLength(z) + shiftZ_)};
    const Vec c{static_cast<double>(toLength(centre.x) + shiftX_), static_cast<double>(toLength(centre.z) + shiftZ_)};
    writeCycleElement({motion, start, end, c}, {}, {});
}

void Calculator::cycleThread(double x, double z, double lead, bool face)
{
    const Vec start{static_cast<double>(curX_), static_cast<double>(curZ_)};
    const Vec end{static_cast<double>(toLength(x) + shiftX_), static_cast<double>(toLength(z) + shiftZ_)};
    std::optional<Length> i, k;
    (face ? i : k) = toLength(lead);
    writeCycleElement({33, start, end, {static_cast<double>(centreX_), static_cast<double>(centreZ_)}}, i, k);
}

void Calculator::runCycle(int code, Block& block)
{
    if (motion_ == 2 || motion_ == 3 || motion_ == 8 || motion_ == 9 || motion_ == 33) {
        reportError(err::CycleInArcMode, reportLine());
        if (stop_) return;
    }
    // Only the pattern cycle runs program blocks while it is active; a cycle among them cannot run.
    if (nesting_ > 0) throw CalcError{err::Unexpected};
    if (code == 72) return finishingCycle(block);
    const bool first = (code == 66 || code == 68 || code == 69) ? block.has('R') && !block.has('Q')
                       : (code == 83 || code == 88)             ? !block.has('Q')
                       : code == 86                             ? !block.has('C')
                                                                : false;
    if (first) return storeCycleWords(code, block);
    if (code == 68 || code == 69) {
        callingLine_ = line_->lineCount;
        return runProfileCycle(code, block);
    }
    storeCycleWords(code, block);
    if (code == 66) return; // the pattern cycle has run while its words were stored

    callingLine_ = line_->lineCount;
    const double startX = toMm(curX_ - shiftX_), startZ = toMm(curZ_ - shiftZ_);
    const double divisor = project_.xDivisor;
    if (code == 88) {
        cycleMove(0, (params_.get(0) + params_.get(7)) / divisor, params_.get(1) + params_.get(8));
        params_.set(7, std::fabs(params_.get(7) / divisor));
        params_.set(8, std::fabs(params_.get(8)));
    }
    CycleScope scope(*this, false);
    switch (code) {
    case 81: case 82: case 84: case 85: elementCycle(code); break;
    case 83: case 830: peckDrilling(); break;
    case 86: case 87: threading(code == 87); break;
    default: grooving(code == 89); break;
    }
    if (code != 88) cycleMove(0, startX, startZ);
    scope.restoreParameters();
}

// Both blocks of a pair store their words; the second of the pattern cycle then runs it.
void Calculator::storeCycleWords(int code, Block& block)
{
    const double divisor = project_.xDivisor;
    const double currentX = toMm(curX_ - shiftX_), currentZ = toMm(curZ_ - shiftZ_);
    bool hasX = false, hasZ = false, hasU = false, hasW = false, present = false;
    // The block's end point as a radius and an absolute Z.
    const auto endPoint = [&](double& x, double& z) {
        const double xWord = cycleWord(block, 'X', hasX), zWord = cycleWord(block, 'Z', hasZ);
        const double u = cycleWord(block, 'U', hasU), w = cycleWord(block, 'W', hasW);
        x = hasX ? xWord / divisor : currentX + u / divisor;
        z = hasZ ? zWord : currentZ + w;
    };
    const bool first = (code == 66 || code == 68 || code == 69) ? block.has('R') && !block.has('Q') : false;
    switch (code) {
    case 66:
        if (first) {
            params_.set(4, std::fabs(cycleWord(block, 'U', present)) * divisor);
            params_.set(98, std::fabs(cycleWord(block, 'W', present)));
            const double divisions = cycleWord(block, 'R', present);
            params_.set(97, divisions);
            if (divisions <= 0) throw CalcError{err::DivisionsNotPositive};
            return;
        }
        return patternRepeat(block);
    case 68:
    case 69:
        params_.set(0, currentX * divisor);
        params_.set(1, currentZ);
        params_.set(5, std::fabs(cycleWord(block, code == 68 ? 'U' : 'W', present)));
        return;
    case 83:
        if (!block.has('Q')) {
            params_.set(17, cycleWord(block, 'R', present));
            return;
        }
        {
            double x = 0, z = 0;
            endPoint(x, z);
            params_.set(0, 0);
            params_.set(1, currentZ);
            params_.set(4, std::fabs(z - currentZ));
            params_.set(5, cycleWord(block, 'Q', present) / 1000);
            params_.set(6, 0);
            params_.set(15, 0);
            params_.set(16, cycleWord(block, 'R', present));
        }
        return;
    case 830: {
        double x = 0, z = 0;
        const double r = cycleWord(block, 'R', present);
        endPoint(x, z);
        params_.set(0, x * divisor);
        params_.set(1, currentZ + r);
        params_.set(4, std::fabs(z - params_.get(1)));
        const double q = cycleWord(block, 'Q', present);
        params_.set(5, present ? q / 1000 : 2 * params_.get(4));
        params_.set(6, 0);
        params_.set(15, cycleWord(block, 'P', present));
        params_.set(16, 1);
        params_.set(17, 1);
        params_.set(101, line_ && (line_->text.find("G84") != std::string::npos || line_->text.find("G86") != std::string::npos) ? 1 : 0);
        return;
    }
    case 86:
        if (!block.has('C')) {
            params_.set(6, 1);
            params_.set(7, 0);
            params_.set(11, 0);
            params_.set(12, 0);
            return;
        }
        {
            double x = 0, z = 0;
            endPoint(x, z);
            params_.set(0, x * divisor);
            params_.set(1, currentZ);
            params_.set(3, z);
            double height = cycleWord(block, 'P', present) / 1000;
            if (currentX * divisor < params_.get(0)) height = -height;
            params_.set(4, height);
            params_.set(5, cycleWord(block, 'Q', present) / 1000);
            params_.set(10, cycleWord(block, 'C', present));
            params_.set(0, params_.get(0) + height * divisor);
            params_.set(2, params_.get(0));
        }
        return;
    case 88:
        if (!block.has('Q')) {
            params_.set(6, cycleWord(block, 'R', present) / 1000);
            return;
        }
        {
            double x = 0, z = 0;
            endPoint(x, z);
            params_.set(0, (currentX + params_.get(6)) * divisor);
            params_.set(1, currentZ);
            params_.set(2, x * divisor);
            params_.set(3, z);
            params_.set(5, cycleWord(block, 'Q', present) / 1000);
            for (int p : {6, 7, 8, 15}) params_.set(p, 0);
        }
        return;
    default:
        return; // the other cycles run with the parameters as they stand
    }
}

// Runs the lines from `first` to `last` once, as a block range, and comes back.
void Calculator::runRange(ProgramLine* first, ProgramLine* last)
{
    ProgramLine* const resume = cursor_;
    ProgramLine* const caller = line_;
    const size_t depth = frames_.size();
    pushFrame({true, first, last, nullptr, 1, -1});
    cursor_ = first;
    while (cursor_ && !stop_ && !endOfProgram_ && frames_.size() > depth && !cancelPending()) {
        ProgramLine* line = cursor_;
        cursor_ = line->next;
        executeReporting(*line);
        if (!jumped_) finishLine(line);
    }
    if (frames_.size() > depth) frames_.resize(depth);
    cursor_ = resume;
    line_ = caller;
    jumped_ = false;
}

// G73: the profile repeated under a shift that shrinks pass by pass toward the allowances.
void Calculator::patternRepeat(Block& block)
{
    const double divisor = project_.xDivisor;
    bool present = false;
    params_.set(7, std::fabs(cycleWord(block, 'U', present)) / divisor);
    params_.set(8, std::fabs(cycleWord(block, 'W', present)));
    params_.set(5, std::nearbyint(params_.get(4) / params_.get(97)));
    params_.set(9, 0);
    params_.set(12, 0);
    const double firstNumber = cycleWord(block, 'P', present);
    const double lastNumber = cycleWord(block, 'Q', present);
    params_.set(13, firstNumber);
    params_.set(14, lastNumber);
    if (lastNumber < firstNumber) throw CalcError{err::ProfileOrder};
    ProgramLine* first = program_->findBlock(std::lround(firstNumber));
    ProgramLine* last = program_->findBlock(std::lround(lastNumber));
    if (!first || !last) throw CalcError{err::TargetNotFound};
    const std::vector<ProfileStep> profileStart = readProfile(first, first, programmedX(), programmedZ());
    if (!profileStart.front().hasX || !profileStart.front().hasZ) throw CalcError{err::ProfileStartMissing};
    params_.set(0, profileStart.front().x);
    params_.set(1, profileStart.front().z);
    ProgramLine* resume = last->next;
    if (!resume || resume->blockNumber < 0) throw CalcError{err::TargetNotFound};

    callingLine_ = line_->lineCount;
    const double startX = toMm(curX_ - shiftX_), startZ = toMm(curZ_ - shiftZ_);
    const double relief = params_.get(4) / divisor, allowX = params_.get(7), allowZ = params_.get(8);
    const double perPass = params_.get(5) / divisor;
    const double profileX = params_.get(0) / divisor, profileZ = params_.get(1);
    const bool valid = perPass > 0 && relief >= 0 && allowX >= 0 && allowZ >= 0 && relief >= allowX &&
                       std::fabs(startX - profileX) >= Tolerance && std::fabs(startZ - profileZ) >= Tolerance;
    if (valid) {
        const double count = relief == allowX ? 1 : std::ceil((relief - allowX) / perPass - 1e-9);
        if (count > MaxCyclePasses) throw CalcError{err::Unexpected};
        const int passes = static_cast<int>(count);
        const double stepX = (relief - allowX) / passes;
        const double sideX = sign(startX - profileX), sideZ = sign(startZ - profileZ);
        cycleFlag_ = "C66,R0,";
        cycleFields_ = cycleFlag_;
        CycleScope scope(*this, true);
        for (int k = 1; k <= passes && !stop_; ++k) {
            const Length shiftX = toLength(sideX * (allowX + (passes - k) * stepX));
            const Length shiftZ = toLength(sideZ * allowZ);
            shiftX_ += shiftX;
            shiftZ_ += shiftZ;
            runRange(first, last);
            shiftX_ -= shiftX;
            shiftZ_ -= shiftZ;
            cycleFields_ = cycleFlag_;
            cycleMove(0, startX, startZ);
        }
        scope.restoreParameters();
    }
    cursor_ = resume;
    jumped_ = true;
}

// G70: the profile blocks once, then straight back to where the block started.
void Calculator::finishingCycle(Block& block)
{
    bool present = false;
    const long firstNumber = std::lround(cycleWord(block, 'P', present));
    const long lastNumber = std::lround(cycleWord(block, 'Q', present));
    if (lastNumber < firstNumber) throw CalcError{err::ProfileOrder};
    ProgramLine& back = returnLines_.emplace_back();
    back.lineCount = line_->lineCount;
    back.blockNumber = blockNumber_;
    back.text = "G0X" + formatFixed(programmedX() / unitFactor_, 4) + "Z" + formatFixed(programmedZ() / unitFactor_, 4);
    back.translate = false;
    back.next = cursor_;
    ProgramLine* const after = cursor_;
    cursor_ = &back;
    try {
        jump(std::to_string(firstNumber) + "." + std::to_string(lastNumber));
    } catch (...) {
        cursor_ = after;
        throw;
    }
}

// Drilling in pecks along Z at X P0 from the approach plane P1 + P6.
void Calculator::peckDrilling()
{
    const double divisor = project_.xDivisor;
    const double depth = params_.get(4), peck = params_.get(5), approach = params_.get(6);
    const double relief = params_.get(16), back = params_.get(17);
    if (depth == 0 || peck <= 0 || approach < 0 || params_.get(15) < 0 || relief < 0 || back < 0) return;
    const double x = params_.get(0) / divisor, top = params_.get(1);
    const double down = depth > 0 ? -1 : 1;
    const double n = std::ceil(std::fabs(depth) / peck - 1e-9);
    if (n > MaxCyclePasses) throw CalcError{err::Unexpected};
    const int pecks = static_cast<int>(std::max(1.0, n));
    const double each = std::fabs(depth) / pecks;
    const double plane = top + approach;
    cycleMove(0, x, plane);
    for (int k = 1; k < pecks; ++k) {
        const double bottom = top + down * each * k;
        cycleMove(1, x, bottom);
        if (relief > 0) cycleMove(0, x, bottom - down * relief);
        else cycleMove(0, x, plane);
        cycleMove(0, x, bottom - down * back);
    }
    cycleMove(1, x, top + down * std::fabs(depth));
    cycleMove(params_.get(101) == 1 ? 1 : 0, x, plane);
}

// Grooving: plunges from the relief level to the bottom at the first wall, every step strictly
// inside the groove and at the far wall. Along X (wall Z P1 to P3) or, for the face, along Z.
void Calculator::grooving(bool alongZ)
{
    const double divisor = project_.xDivisor;
    const double step = params_.get(5), dwell = params_.get(15);
    if (step <= 0 || params_.get(6) < 0 || dwell < 0 || dwell >= 655.36) return;
    // u: the plunge axis, v: across the groove.
    double uRelief, uBottom, v1, v3, uc;
    if (!alongZ) {
        uRelief = params_.get(0) / divisor;
        uBottom = params_.get(2) / divisor;
        v1 = params_.get(1);
        v3 = params_.get(3);
        uc = toMm(curX_ - shiftX_);
    } else {
        uRelief = params_.get(1);
        uBottom = params_.get(3);
        v1 = params_.get(0) / divisor;
        v3 = params_.get(2) / divisor;
        uc = toMm(curZ_ - shiftZ_);
    }
    if (std::fabs(uRelief - uBottom) < Tolerance) return;
    const double out = sign(uRelief - uBottom);
    if ((uc - uRelief) * out < -Tolerance) return; // the tool must start clear of the groove
    const double startX = toMm(curX_ - shiftX_), startZ = toMm(curZ_ - shiftZ_);
    const auto go = [&](int motion, double u, double v) {
        if (alongZ) cycleMove(motion, v, u);
        else cycleMove(motion, u, v);
    };
    const double width = std::fabs(v3 - v1), across = sign(v3 - v1);
    go(0, uRelief, alongZ ? startX : startZ);
    go(0, uRelief, v1);
    go(1, uBottom, v1);
    go(0, uRelief, v1);
    const double steps = std::ceil(width / step - 1e-9);
    if (steps > MaxCyclePasses) throw CalcError{err::Unexpected};
    for (int k = 1; k * step < width - Tolerance; ++k) {
        const double v = v1 + across * k * step;
        go(0, uRelief, v);
        go(1, uBottom, v);
        go(0, uRelief, v);
    }
    if (width >= Tolerance) {
        go(0, uRelief, v3);
        go(1, uBottom, v3);
        go(1, uRelief, v3);
    }
    cycleMove(1, startX, startZ);
}

// Threading in passes: depth P5 x sqrt(k) (or k x |P5| when P5 is negative) up to the height less
// the finishing allowance, then one pass at the full height. For the face, the roles of X and Z turn.
void Calculator::threading(bool face)
{
    const double divisor = project_.xDivisor;
    const double height = params_.get(4), first = params_.get(5), safety = params_.get(6);
    const double allowance = params_.get(7), lead = params_.get(10), runOut = params_.get(11);
    if (first == 0 || height == 0 || safety < 0 || runOut < 0) return;
    if ((face ? params_.get(0) == params_.get(2) : params_.get(1) == params_.get(3))) return;
    const double limit = std::fabs(height) - std::fabs(allowance);
    if (limit < 0) return;
    // u: across the thread (the depth), v: along it.
    const double u0 = face ? params_.get(1) : params_.get(0) / divisor;
    const double u2 = face ? params_.get(3) : params_.get(2) / divisor;
    const double v1 = face ? params_.get(0) / divisor : params_.get(1);
    const double v3 = face ? params_.get(2) / divisor : params_.get(3);
    const double out = sign(height); // an inside thread is cut toward +X
    const double along = sign(v3 - v1);
    const auto go = [&](int motion, double u, double v) {
        if (face) cycleMove(motion, v, u);
        else cycleMove(motion, u, v);
    };
    const auto thread = [&](double u, double v) {
        if (face) cycleThread(v, u, lead, true);
        else cycleThread(u, v, lead, false);
    };
    const auto pass = [&](double depth) {
        const double runOutEnd = v3 - along * runOut;
        const double fraction = std::fabs(v3 - v1) > 0 ? (runOutEnd - v1) / (v3 - v1) : 1;
        go(0, u0 - out * depth, v1);
        thread(u0 + (u2 - u0) * fraction - out * depth, runOutEnd);
        if (runOut > 0) thread(u2 + out * safety, v3);
        else go(0, u2 + out * safety, v3);
        go(0, u0 + out * safety, v1);
    };
    go(0, u0 + out * safety, v1);
    for (int k = 1;; ++k) {
        if (k > MaxCyclePasses) throw CalcError{err::Unexpected};
        double depth = first > 0 ? first * std::sqrt(static_cast<double>(k)) : k * std::fabs(first);
        const bool last = depth >= limit - Tolerance / 2;
        if (last) depth = limit;
        pass(depth);
        if (last) break;
    }
    pass(std::fabs(height));
}

} // namespace talvora::fanuc
