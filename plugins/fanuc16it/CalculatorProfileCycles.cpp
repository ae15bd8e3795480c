// The profile of the stock-removal cycles (turning and facing): checked and prepared before the
// cycle's program walks it backwards by block number.
#include "Calculator.h"

#include "CalcError.h"
#include "FanucTranslation.h"
#include "common/NumberFormat.h"

#include <cmath>

namespace talvora::fanuc {

namespace {

bool cycleLetter(char c) { return std::string_view("GXZIKRFSTM").find(c) != std::string_view::npos; }

bool isMotionCode(int code) { return code == 0 || code == 1 || code == 2 || code == 3 || code == 33; }

} // namespace

// Reads the blocks from `first` to `last` with running absolute values (programmed units), and the
// text each would have with its number, its motion, absolute X and Z, and an arc's centre as I and K
// (so that the cycle's program can read every block by its number).
std::vector<Calculator::ProfileStep> Calculator::readProfile(ProgramLine* first, ProgramLine* last, double x, double z)
{
    std::vector<ProfileStep> steps;
    bool incremental = incremental_;
    int motion = motion_;
    for (ProgramLine* line = first;; line = line->next) {
        ProfileStep step;
        step.line = line;
        std::string text = line->text;
        if (line->translate) {
            Translation translation = translateFanuc(line->text);
            if (translation.error) throw CalcError{translation.error};
            text = std::move(translation.text);
        }
        const std::string_view body = afterBlockNumber(text);
        Block block;
        if (const int code = parseBlock(body, block)) throw CalcError{code};
        bool simple = true, motionWritten = false;
        std::string gWords, otherWords;
        for (Word& word : block) {
            if (!cycleLetter(word.letter)) simple = false;
            if (word.letter == 'G') {
                const int code = static_cast<int>(number(word));
                if (code == 91) {
                    incremental = true;
                    continue;
                }
                if (code == 90) incremental = false;
                if (isMotionCode(code)) {
                    motion = code;
                    motionWritten = true;
                }
                gWords += "G" + std::string(word.value);
            }
        }
        if (!motionWritten) gWords = "G" + std::to_string(motion) + gWords;
        const double startX = x, startZ = z;
        double radius = 0;
        bool hasRadius = false;
        for (Word& word : block) {
            switch (word.letter) {
            case 'X': {
                const double value = number(word);
                x = word.incremental || incremental ? x + value : value;
                step.hasX = true;
                break;
            }
            case 'Z': {
                const double value = number(word);
                z = word.incremental || incremental ? z + value : value;
                step.hasZ = true;
                break;
            }
            case 'R':
                radius = number(word);
                hasRadius = true;
                break;
            default: break;
            }
            if (word.letter != 'G' && word.letter != 'X' && word.letter != 'Z' && word.letter != 'R' &&
                word.letter != '=')
                otherWords += word.letter + std::string(word.value);
        }
        if (hasRadius) {
            if (motion == 2 || motion == 3) {
                const double divisor = project_.xDivisor;
                const bool clockwise = (project_.swapArcDirections ? 5 - motion : motion) == 2;
                const auto centre = arcCentreByRadius({startX / divisor, startZ}, {x / divisor, z}, radius, clockwise);
                if (!centre) throw CalcError{err::ArcMismatch};
                otherWords +=
                    "I" + formatFixed(centre->x - startX / divisor, 4) + "K" + formatFixed(centre->z - startZ, 4);
            } else {
                otherWords += "R" + formatFixed(radius, 4);
            }
        }
        step.x = x;
        step.z = z;
        if (simple) step.text = gWords + "X" + formatFixed(x, 3) + "Z" + formatFixed(z, 3) + otherWords;
        steps.push_back(std::move(step));
        if (line == last) break;
    }
    return steps;
}

// Checks and prepares the profile of the second block of G71 or G72. Returns the line the run
// resumes at after the profile, with `profileStartX` the X (radius, mm) of its first block; or
// nullptr when the profile turns back and is run once as ordinary blocks instead.
ProgramLine* Calculator::prepareProfile(int code, Block& block, double& profileStartX)
{
    const bool facing = code == 69;
    bool present = false;
    const double u = cycleWord(block, 'U', present);
    const double w = cycleWord(block, 'W', present);
    const double firstNumber = cycleWord(block, 'P', present);
    const double lastNumber = cycleWord(block, 'Q', present);
    params_.set(7, std::fabs(u));
    params_.set(8, std::fabs(w));
    params_.set(9, 0);
    params_.set(13, firstNumber);
    params_.set(14, lastNumber);
    if (lastNumber < firstNumber) throw CalcError{err::ProfileOrder};

    // The profile must follow the cycle block: that is where the run resumes after it.
    ProgramLine* first = nullptr;
    ProgramLine* last = nullptr;
    for (ProgramLine* line = line_->next; line && !last; line = line->next) {
        if (!first && line->blockNumber == std::lround(firstNumber)) first = line;
        if (first && line->blockNumber == std::lround(lastNumber)) last = line;
    }
    if (!first || !last) {
        const bool elsewhere =
            program_->findBlock(std::lround(firstNumber)) && program_->findBlock(std::lround(lastNumber));
        throw CalcError{elsewhere ? err::Unexpected : err::TargetNotFound};
    }

    const double divisor = project_.xDivisor;
    const double currentX = programmedX() / unitFactor_;
    std::vector<ProfileStep> steps = readProfile(first, last, currentX, programmedZ() / unitFactor_);
    if (facing ? !steps.front().hasZ : !steps.front().hasX) throw CalcError{err::ProfileStartMissing};

    // X must change in one direction only along the profile.
    bool monotonic = true;
    double previous = facing ? currentX : steps.front().x;
    const bool rising = (u >= 0) != facing;
    for (const ProfileStep& step : steps) {
        if (rising ? step.x < previous - 1e-9 : step.x > previous + 1e-9) monotonic = false;
        previous = step.x;
    }
    if (!monotonic) {
        // No cycle: to the point the cycle block names, then the profile once as ordinary blocks.
        const double x = toMm(curX_ - shiftX_) + (facing ? 0 : u / divisor);
        const double z = programmedZ() + (facing ? 0 : w);
        cycleMove(0, x, z);
        cursor_ = first;
        jumped_ = true;
        return nullptr;
    }
    ProgramLine* resume = last->next;
    if (!resume || resume->blockNumber < 0) throw CalcError{err::TargetNotFound};

    // Every profile block is given a number and absolute X and Z, so that it can be read by number.
    for (ProfileStep& step : steps) {
        ProgramLine& line = *step.line;
        if (line.blockNumber < 0) program_->number(&line, ++generatedNumber_);
        if (step.text.empty()) continue;
        line.text = "N" + std::to_string(line.blockNumber) + step.text;
        line.translate = false;
    }
    profileStartX = steps.front().x * unitFactor_ / divisor;
    return resume;
}

} // namespace talvora::fanuc
