// The multiple-repetitive cycles: their words are stored in parameters (the first block of a pair only
// stores), then the cycle's program runs one level deep and its moves carry the cycle field.
#include "Calculator.h"

#include "CalcError.h"
#include "common/NumberFormat.h"

#include <cmath>

namespace talvora::fanuc {

// The position as the program states it, in mm: the local shift is taken off the internal value
// and X is multiplied by the project's xDivisor, while Z needs no divisor; the origin stays in, as
// it does in the internal terms.
double Calculator::programmedX() const { return toMm(curX_ - shiftX_) * project_.xDivisor; }
double Calculator::programmedZ() const { return toMm(curZ_ - shiftZ_); }

// The value of a cycle word in mm; U and W are also found as the incremental X and Z the loader made
// of them.
double Calculator::cycleWord(Block& block, char letter, bool& present)
{
    Word* word = block.find(letter);
    // When U or W is absent the unused incremental X or Z word stands for it; the loop does not
    // stop at a match, so the last such word in the block wins.
    if (!word && (letter == 'U' || letter == 'W')) {
        for (Word& candidate : block)
            if (!candidate.used && candidate.incremental && candidate.letter == (letter == 'U' ? 'X' : 'Z'))
                word = &candidate;
    }
    present = word != nullptr;
    if (!word) return 0;
    // Marking the word used keeps the U/W search above from taking it again.
    word->used = true;
    const double value = number(*word);
    // Only the axis letters are scaled to mm; R, P, Q and the rest come back as written, e.g. with
    // unitFactor_ 10 a U of 0.5 gives 5 but an R of 0.5 stays 0.5.
    return letter == 'U' || letter == 'W' || letter == 'X' || letter == 'Z' ? value * unitFactor_ : value;
}

// A move of the calculator's own, X as a radius and Z in mm, before the local shift.
void Calculator::cycleMove(int motion, double x, double z)
{
    if (!toolSelected_) throw CalcError{err::NoTool};
    const Vec start{static_cast<double>(curX_), static_cast<double>(curZ_)};
    const Vec end{static_cast<double>(toLength(x) + shiftX_), static_cast<double>(toLength(z) + shiftZ_)};
    // A zero-length move writes nothing and leaves lastDirection_ as it was.
    if (end.x == start.x && end.z == start.z) return;
    Element element{motion, start, end, {static_cast<double>(centreX_), static_cast<double>(centreZ_)}};
    // The record is taken before curX_ and curZ_ move to the end point.
    MoveRecord record = takeRecord(motion);
    curX_ = static_cast<Length>(end.x);
    curZ_ = static_cast<Length>(end.z);
    lastDirection_ = element.directionAtEnd();
    // The current position stays in internal terms; only the written element has the active origin
    // taken off its start, end and centre.
    const Vec origin{static_cast<double>(originX_), static_cast<double>(originZ_)};
    element.start = element.start - origin;
    element.end = element.end - origin;
    element.centre = element.centre - origin;
    emit(element, std::move(record), std::nullopt);
}

namespace {

// Motion codes counted as arc modes; a cycle started at the outer level in one of them is
// reported.
bool isArcMotion(int motion) { return motion == 2 || motion == 3 || motion == 8 || motion == 9 || motion == 33; }

// The cycle field of the moves a cycle makes.
std::string cycleField(int code)
{
    // For example, 68 gives "C68,R0,", 830 gives "C83,R0," and 71 gives "C71,".
    if (code == 66 || code == 68 || code == 69) return "C" + std::to_string(code) + ",R0,";
    const int number = code == 830 ? 83 : code;
    return "C" + std::to_string(number) + "," + (number == 83 || number >= 86 ? "R0," : "");
}

} // namespace

void Calculator::runCycle(int code, Block& block)
{
    // Only the cycle programs start cycles while one runs (68 and 69 run the element cycles); a cycle
    // among the blocks of a profile cannot run.
    const bool fromCycleProgram = line_ && line_->macroGroup;
    // Nested cycles are allowed only when the line running belongs to a cycle program.
    if (nesting_ > 0 && !fromCycleProgram) throw CalcError{err::Unexpected};
    if (nesting_ == 0 && isArcMotion(motion_)) {
        reportError(err::CycleInArcMode, reportLine());
        // reportError may set stop_; then the cycle does not run at all.
        if (stop_) return;
    }
    if (code == 72) return finishingCycle(block);
    // The first block of a pair is told apart by its words: R without Q for 66, 68 and 69, no Q
    // for 83 and 88, no C for 86; every other code has a single block.
    const bool first = (code == 66 || code == 68 || code == 69) ? block.has('R') && !block.has('Q')
                       : (code == 83 || code == 88)             ? !block.has('Q')
                       : code == 86                             ? !block.has('C')
                                                                : false;
    if (first) return storeCycleWords(code, block);

    ProgramLine* resume = nullptr;
    double profileStartX = 0;
    if (code == 66) {
        resume = storePatternWords(block);
    } else if (code == 68 || code == 69) {
        resume = prepareProfile(code, block, profileStartX);
        // When prepareProfile gives no resume line, its profile runs once as ordinary blocks, so
        // no cycle program is started.
        if (!resume) return; // the profile runs once as ordinary blocks
    } else {
        storeCycleWords(code, block);
    }

    // Only the outermost cycle sets the calling line and the cycle field; nested cycle programs
    // keep those of the cycle that started them.
    if (nesting_ == 0) {
        callingLine_ = line_->lineCount;
        cycleFlag_ = cycleField(code);
        cycleFields_ = cycleFlag_;
        if (code == 68 || code == 69 || code == 88) {
            const double divisor = project_.xDivisor;
            // The approach is a rapid to P0+P7 over the divisor and P1+P8; afterwards P7 and P8
            // hold magnitudes, P7 as a radius, e.g. divisor 2, P0 40, P7 -4 moves to X 18 and
            // leaves P7 at 2.
            cycleMove(0, (params_.get(0) + params_.get(7)) / divisor, params_.get(1) + params_.get(8));
            params_.set(7, std::fabs(params_.get(7) / divisor));
            params_.set(8, std::fabs(params_.get(8)));
        }
    }
    // P0 becomes the profile start only after the approach move has used the stored value.
    if (code == 68 || code == 69) params_.set(0, profileStartX);
    runMacro(code == 830 ? 83 : code);
    if (resume) {
        cursor_ = resume;
        // The run continues after the profile's last block instead of stepping through the profile
        // lines.
        jumped_ = true;
    }
}

// Both blocks of a pair store their words.
void Calculator::storeCycleWords(int code, Block& block)
{
    const double divisor = project_.xDivisor;
    // The current position as a radius in mm, local shift removed; endPoint falls back to it for a
    // missing X or Z.
    const double currentX = toMm(curX_ - shiftX_), currentZ = toMm(curZ_ - shiftZ_);
    bool hasX = false, hasZ = false, hasU = false, hasW = false, present = false;
    // The block's end point as a radius and an absolute Z.
    const auto endPoint = [&](double& x, double& z) {
        const double xWord = cycleWord(block, 'X', hasX), zWord = cycleWord(block, 'Z', hasZ);
        const double u = cycleWord(block, 'U', hasU), w = cycleWord(block, 'W', hasW);
        // All four words are read first, so each is marked used whether or not it decides the
        // point.
        x = hasX ? xWord / divisor : currentX + u / divisor;
        z = hasZ ? zWord : currentZ + w;
    };
    switch (code) {
    case 66: {
        params_.set(4, std::fabs(cycleWord(block, 'U', present)) * divisor);
        params_.set(98, std::fabs(cycleWord(block, 'W', present)));
        const double divisions = cycleWord(block, 'R', present);
        params_.set(97, divisions);
        // P97 is later the divisor in storePatternWords, so a zero or negative count stops here,
        // after it has been stored.
        if (divisions <= 0) throw CalcError{err::DivisionsNotPositive};
        return;
    }
    case 68:
    case 69:
        // P0 is the current X put back into programmed terms by multiplying by the divisor.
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
            // Q is scaled by 1/1000, e.g. Q2500 stores 2.5.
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
        // For example, current Z 0, R 2 and Z -10 give P1 2 and P4 12; with no Q, P5 is then 24.
        params_.set(1, currentZ + r);
        params_.set(4, std::fabs(z - params_.get(1)));
        const double q = cycleWord(block, 'Q', present);
        params_.set(5, present ? q / 1000 : 2 * params_.get(4));
        params_.set(6, 0);
        params_.set(15, cycleWord(block, 'P', present));
        params_.set(16, 1);
        params_.set(17, 1);
        // P101 is 1 only when the line text contains G84 or G86.
        params_.set(
            101, line_ && (line_->text.find("G84") != std::string::npos || line_->text.find("G86") != std::string::npos)
                     ? 1
                     : 0);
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
            // Worked case with divisor 2: X30 gives P0 30; from a current X of 40 the height stays
            // positive, so P1500 gives 1.5 and P0 ends at 33, copied into P2.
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
            // P6 from the first block is used here before the loop below sets it to 0.
            params_.set(0, (currentX + params_.get(6)) * divisor);
            params_.set(1, currentZ);
            params_.set(2, x * divisor);
            params_.set(3, z);
            params_.set(5, cycleWord(block, 'Q', present) / 1000);
            for (int p : {6, 7, 8, 15}) params_.set(p, 0);
        }
        return;
    default: return; // the other cycles run with the parameters as they stand
    }
}

// The second block of the pattern cycle. Returns the line the run resumes at after the profile.
ProgramLine* Calculator::storePatternWords(Block& block)
{
    const double divisor = project_.xDivisor;
    bool present = false;
    params_.set(7, std::fabs(cycleWord(block, 'U', present)) / divisor);
    params_.set(8, std::fabs(cycleWord(block, 'W', present)));
    // P5 is the rounded count of passes, e.g. P4 10 over P97 3 gives 3.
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
    // Only the first profile block is read, from the current position in program units, to find
    // where the profile starts; it must give both X and Z.
    const std::vector<ProfileStep> profileStart =
        readProfile(first, first, programmedX() / unitFactor_, programmedZ() / unitFactor_);
    if (!profileStart.front().hasX || !profileStart.front().hasZ) throw CalcError{err::ProfileStartMissing};
    params_.set(0, profileStart.front().x * unitFactor_);
    params_.set(1, profileStart.front().z * unitFactor_);
    ProgramLine* resume = last->next;
    // The block after the profile must have a block number, or there is nowhere to resume.
    if (!resume || resume->blockNumber < 0) throw CalcError{err::TargetNotFound};
    return resume;
}

// G70: the profile blocks once, then straight back to where the block started.
void Calculator::finishingCycle(Block& block)
{
    if (nesting_ > 0) throw CalcError{err::Unexpected};
    bool present = false;
    const long firstNumber = std::lround(cycleWord(block, 'P', present));
    const long lastNumber = std::lround(cycleWord(block, 'Q', present));
    if (lastNumber < firstNumber) throw CalcError{err::ProfileOrder};
    // A std::deque keeps references to its elements valid when more are added at the end, so this
    // line can stay linked into the run while later G70 blocks add theirs.
    ProgramLine& back = returnLines_.emplace_back();
    back.lineCount = line_->lineCount;
    back.blockNumber = blockNumber_;
    // The return line is a rapid back to the position at the start of the block, in program units
    // with four decimals, followed by the line that came after the cycle block.
    back.text = "G0X" + formatFixed(programmedX() / unitFactor_, 4) + "Z" + formatFixed(programmedZ() / unitFactor_, 4);
    back.translate = false;
    back.next = cursor_;
    ProgramLine* const after = cursor_;
    // The return line becomes the next line before the jump to the range written as first.last.
    cursor_ = &back;
    try {
        jump(std::to_string(firstNumber) + "." + std::to_string(lastNumber));
    } catch (...) {
        // On failure the cursor is put back; the unused return line stays in returnLines_ but
        // nothing links to it.
        cursor_ = after;
        throw;
    }
}

// Runs cycle program `number` as a call one level deeper: its moves carry the cycle field, and the
// cycle's words P0 to P69 come back afterwards, as do the modal motion, the absolute or incremental
// mode and the units of the part program.
void Calculator::runMacro(int number)
{
    ProgramLine* entry = macros_.entry(number);
    if (!entry) throw CalcError{err::Unexpected};
    const bool outermost = nesting_ == 0;
    // The line count starts afresh only at the outermost cycle, so nested cycle programs add to
    // the same limit.
    if (outermost) macroLines_ = 0;
    const int motion = motion_;
    const bool incremental = incremental_;
    ProgramLine* const resume = cursor_;
    ProgramLine* const caller = line_;
    const size_t depth = frames_.size();
    // The scope raises nesting_ and, for the outermost cycle only, clears cycleFlag_ when it is
    // left.
    CycleScope scope(*this, outermost);
    const auto leave = [&] {
        if (frames_.size() > depth) frames_.resize(depth);
        cursor_ = resume;
        line_ = caller;
        jumped_ = false;
        motion_ = motion;
        incremental_ = incremental;
        unitFactor_ = programUnitFactor_;
    };
    // The pushed frame marks the call; once a return pops it the loop ends, as it also does on
    // stop, end of program or a cancel request.
    pushFrame({false, nullptr, nullptr, nullptr, 0, -1});
    cursor_ = entry;
    try {
        while (cursor_ && !stop_ && !endOfProgram_ && frames_.size() > depth && !cancelPending()) {
            // A runaway cycle program is stopped after MaxMacroLines lines in all.
            if (++macroLines_ > MaxMacroLines) throw CalcError{err::Unexpected};
            ProgramLine* line = cursor_;
            cursor_ = line->next;
            executeReporting(*line);
            if (!jumped_) finishLine(line);
        }
    } catch (...) {
        // After an exception the flow and modes are put back but the parameters are not, and
        // nesting_ still drops when the scope is left.
        leave();
        throw;
    }
    leave();
    // Parameters come back only after leave(), and only P0 to P69; higher ones keep the values the
    // cycle program left.
    scope.restoreParameters();
}

} // namespace talvora::fanuc
