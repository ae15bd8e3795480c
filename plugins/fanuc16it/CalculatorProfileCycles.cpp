// Stock removal along a profile (turning and facing): the profile is checked and prepared, then
// roughed element by element from its last block back to its first, each element in passes of equal
// depth that stop at the profile offset by the finishing allowances.
#include "Calculator.h"

#include "CalcError.h"
#include "FanucTranslation.h"
#include "common/NumberFormat.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace talvora::fanuc {

namespace {

constexpr double Tolerance = 0.0001;
constexpr double FirstElementMarker = 900000;

struct UV {
    double u = 0, v = 0;
};

double sweep(Vec centre, Vec from, Vec to, int motion)
{
    const double a0 = std::atan2(from.x - centre.x, from.z - centre.z);
    const double a1 = std::atan2(to.x - centre.x, to.z - centre.z);
    double turn = motion == 3 ? a1 - a0 : a0 - a1;
    while (turn < 0) turn += 2 * std::numbers::pi;
    return turn;
}

bool cycleLetter(char c) { return std::string_view("GXZIKRFSTM").find(c) != std::string_view::npos; }

} // namespace

// Reads the blocks from `first` to `last` with running absolute values (programmed units), and the
// text each would have with its number and absolute X and Z.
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
        bool simple = true;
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
                if (code == 0 || code == 1 || code == 33) motion = code;
                if (code == 2 || code == 3) motion = project_.swapArcDirections ? 5 - code : code;
                gWords += "G" + std::string(word.value);
            }
        }
        step.startX = x;
        step.startZ = z;
        for (Word& word : block) {
            switch (word.letter) {
            case 'X': {
                const double value = number(word) * unitFactor_;
                x = word.incremental || incremental ? x + value : value;
                step.hasX = true;
                break;
            }
            case 'Z': {
                const double value = number(word) * unitFactor_;
                z = word.incremental || incremental ? z + value : value;
                step.hasZ = true;
                break;
            }
            case 'I': step.i = number(word) * unitFactor_; step.hasCentre = true; break;
            case 'K': step.k = number(word) * unitFactor_; step.hasCentre = true; break;
            case 'R': step.r = number(word) * unitFactor_; step.hasRadius = true; break;
            default: break;
            }
            if (word.letter != 'G' && word.letter != 'X' && word.letter != 'Z' && word.letter != '=')
                otherWords += word.letter + std::string(word.value);
        }
        step.x = x;
        step.z = z;
        step.motion = motion == 2 || motion == 3 ? motion : 1;
        if (simple) step.text = gWords + "X" + formatFixed(x, 3) + "Z" + formatFixed(z, 3) + otherWords;
        steps.push_back(std::move(step));
        if (line == last) break;
    }
    return steps;
}

void Calculator::runProfileCycle(int code, Block& block)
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
        const bool elsewhere = program_->findBlock(std::lround(firstNumber)) && program_->findBlock(std::lround(lastNumber));
        throw CalcError{elsewhere ? err::Unexpected : err::TargetNotFound};
    }

    const double divisor = project_.xDivisor;
    std::vector<ProfileStep> steps = readProfile(first, last, programmedX(), programmedZ());
    if (facing ? !steps.front().hasZ : !steps.front().hasX) throw CalcError{err::ProfileStartMissing};

    // X must change in one direction only along the profile.
    bool monotonic = true;
    double previous = facing ? programmedX() : steps.front().x;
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
        return;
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

    // Elements in radius terms; the first runs from the profile start to the end of block P.
    std::vector<ProfileElement> elements;
    Vec start{steps.front().x / divisor, params_.get(1)};
    for (const ProfileStep& step : steps) {
        ProfileElement element;
        element.start = start;
        element.end = {step.x / divisor, step.z};
        if (step.motion != 1 && (step.hasCentre || step.hasRadius)) {
            element.motion = step.motion;
            if (step.hasRadius) {
                const auto centre = arcCentreByRadius(element.start, element.end, step.r, step.motion == 2);
                if (!centre) throw CalcError{err::ArcMismatch};
                element.centre = *centre;
            } else {
                element.centre = element.start + Vec{step.i, step.k};
            }
        }
        elements.push_back(element);
        start = element.end;
    }
    elements.front().start = {steps.front().x / divisor, params_.get(1)};

    const std::string flag = facing ? "C69,R0," : "C68,R0,";
    cycleFlag_ = flag;
    cycleFields_ = flag;
    // The start point holds the allowances.
    const double startX = (params_.get(0) + params_.get(7)) / divisor;
    const double startZ = params_.get(1) + params_.get(8);
    cycleMove(0, startX, startZ);
    params_.set(7, std::fabs(params_.get(7) / divisor));
    params_.set(8, std::fabs(params_.get(8)));
    params_.set(0, steps.front().x / divisor);

    {
        CycleScope scope(*this, true);
        double level = facing ? startZ : startX;
        const double along = facing ? startX : startZ;
        for (size_t i = elements.size(); i-- > 1;) roughElement(facing, elements[i], level, along, 0);
        roughElement(facing, elements.front(), level, along, FirstElementMarker);
        cycleMove(0, startX, startZ);
        scope.restoreParameters();
    }
    cursor_ = resume;
    jumped_ = true;
}

// One element: the stock between the tool's level and the element, offset by the allowances, in
// passes along the element's direction of travel. `levelU` is the tool's level across the passes
// (X when turning, Z when facing) and is left at the level the element ends on.
void Calculator::roughElement(bool facing, const ProfileElement& element, double& levelU, double startV, double finishing)
{
    const auto uv = [&](Vec p) { return facing ? UV{p.z, p.x} : UV{p.x, p.z}; };
    const auto xz = [&](double u, double v) { return facing ? Vec{v, u} : Vec{u, v}; };
    const auto go = [&](int motion, double u, double v) {
        const Vec p = xz(u, v);
        cycleMove(motion, p.x, p.z);
    };
    const double a = facing ? params_.get(8) : params_.get(7);
    const double w = facing ? params_.get(7) : params_.get(8);
    const double depth = params_.get(5);
    const UV s = uv(element.start), f = uv(element.end);
    const double uc = levelU, vc = startV;

    if (!(finishing >= 0 && depth > 0 && a >= 0 && w >= 0 && std::fabs(uc - s.u) > a + Tolerance / 2)) return;
    const bool tapered = std::fabs(f.u - s.u) >= Tolerance;
    if (tapered && (f.u >= s.u ? uc < f.u + a - Tolerance : uc > f.u - a + Tolerance)) return;
    const double ov = f.v <= vc ? w : -w;
    const double ve = f.v + ov, vs = s.v + ov;
    if (std::fabs(ve - vc) < Tolerance || std::fabs(vs - vc) < Tolerance || (ve - vc) * (vs - vc) < 0 ||
        std::fabs(vs - vc) > std::fabs(ve - vc) + Tolerance / 2)
        return;

    const double dir = uc >= s.u ? -1 : 1;
    const double ou = -dir * a;
    const double total = std::fabs(uc - s.u) - a;
    const double height = std::fabs(f.u - s.u);
    const auto passCount = [&](double stock) {
        const double n = std::max(1.0, std::ceil(stock / depth - 1e-9));
        if (n > MaxCyclePasses) throw CalcError{err::Unexpected};
        return static_cast<int>(n);
    };

    double lp = uc;
    if (total - height >= Tolerance) {
        const double stock = total - height;
        const int n = passCount(stock);
        for (int k = 1; k <= n; ++k) {
            const double level = uc + dir * stock * k / n;
            go(0, level, vc);
            go(1, level, ve);
            go(1, lp, ve);
            go(0, lp, vc);
            lp = level;
        }
    } else if (tapered) {
        finishing = -finishing;
    }

    // The element offset by the allowances, toward the tool.
    const Vec offset = xz(ou, ov);
    const Element shifted{element.motion, element.start + offset, element.end + offset, element.centre + offset};
    const auto meet = [&](double level) {
        const UV a0 = uv(shifted.start), a1 = uv(shifted.end);
        const double linear = a0.v + (level - a0.u) * (a1.v - a0.v) / (a1.u - a0.u);
        if (!shifted.isArc()) return linear;
        const UV c = uv(shifted.centre);
        const double radius = length(shifted.start - shifted.centre);
        const double dv = std::sqrt(std::max(0.0, radius * radius - (level - c.u) * (level - c.u)));
        const double total = sweep(shifted.centre, shifted.start, shifted.end, shifted.motion);
        double best = linear, bestDistance = 1e300;
        for (double candidate : {c.v - dv, c.v + dv}) {
            const Vec p = xz(level, candidate);
            const bool onArc = sweep(shifted.centre, shifted.start, p, shifted.motion) <= total + 1e-9;
            const double distance = std::fabs(candidate - linear) + (onArc ? 0 : 1e6);
            if (distance < bestDistance) {
                best = candidate;
                bestDistance = distance;
            }
        }
        return best;
    };
    if (tapered) {
        const int n = passCount(height);
        const double top = f.u + ou;
        double levelBefore = top, vBefore = ve;
        for (int k = 1; k <= n; ++k) {
            const double level = k == n ? s.u + ou : top + dir * height * k / n;
            const double vEnd = k == n ? vs : meet(level);
            go(0, level, vc);
            go(1, level, vEnd);
            const Vec to = xz(levelBefore, vBefore);
            if (shifted.isArc()) cycleArc(shifted.motion, to.x, to.z, shifted.centre);
            else go(1, levelBefore, vBefore);
            go(0, levelBefore, vc);
            levelBefore = level;
            vBefore = vEnd;
        }
    }

    if (std::fabs(finishing) == FirstElementMarker) {
        levelU = uv(Vec{toMm(curX_ - shiftX_), toMm(curZ_ - shiftZ_)}).u;
        return;
    }
    if (finishing == 0) {
        go(0, s.u + ou, vc);
        levelU = s.u + ou;
        return;
    }
    // A finishing pass along the element, then back.
    go(0, s.u, vc);
    go(1, s.u, s.v);
    if (element.isArc()) cycleArc(element.motion, element.end.x, element.end.z, element.centre);
    else go(1, f.u, f.v);
    if (finishing < 0) {
        go(0, uc, vc);
    } else {
        go(1, uc, f.v);
        go(0, uc, vc);
    }
    levelU = uc;
}

// A single element cycle run with the parameters as they stand: (P0, P1) to (P2, P3), X programmed.
void Calculator::elementCycle(int code)
{
    const bool facing = code == 82 || code == 85;
    const double divisor = project_.xDivisor;
    ProfileElement element;
    element.start = {params_.get(0) / divisor, params_.get(1)};
    element.end = {params_.get(2) / divisor, params_.get(3)};
    if (code == 84 || code == 85) {
        const double i = params_.get(18), k = params_.get(19);
        if (i == 0 && k == 0) return;
        element.centre = element.start + Vec{i, k};
        element.motion = params_.get(76) == 3 ? 2 : 3;
    }
    const double startX = toMm(curX_ - shiftX_), startZ = toMm(curZ_ - shiftZ_);
    double level = facing ? startZ : startX;
    roughElement(facing, element, level, facing ? startX : startZ, params_.get(9));
}

} // namespace talvora::fanuc
