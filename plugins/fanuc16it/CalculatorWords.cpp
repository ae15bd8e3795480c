// The words of a block other than the move: modal functions, tool, feed, spindle, M functions,
// origins and settings, and the identification of the G codes that jump, call or select a motion.
#include "Calculator.h"

#include "CalcError.h"
#include "Expression.h"
#include "common/NumberFormat.h"

#include <algorithm>
#include <cctype>

namespace talvora::fanuc {

namespace {

bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

bool holds(const GCodes& codes, int code) { return codes.holds(code); }

bool isCycleCode(int code)
{
    // These are the codes that processBlock hands to runCycle: G81 to G89 and a few others, but
    // not G80.
    return code == 66 || code == 68 || code == 69 || code == 72 || (code >= 81 && code <= 89) || code == 830;
}

} // namespace

double Calculator::number(const Word& word) const
{
    // A leading sign is split off first. After it, "(" starts an expression and "P" followed by
    // digits names a parameter. Anything else is read as digits with at most one point. Example:
    // "-12.5" gives 12, then 0.5 more, then the sign, for -12.5. An empty remainder raises Syntax.
    std::string_view text = word.value;
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) throw CalcError{err::Syntax};
    double value = 0;
    if (text[0] == '(') {
        value = evaluateExpression(
            text, {params_, static_cast<double>(project_.xDivisor), toMm(curX_) * project_.xDivisor, toMm(curZ_)});
    } else if (text[0] == 'P') {
        int index = 0;
        for (size_t i = 1; i < text.size(); ++i) {
            index = index * 10 + (text[i] - '0');
            // The index is checked after each digit, so an index of ParameterCount or more is a
            // Syntax error.
            if (index >= ParameterCount) throw CalcError{err::Syntax};
        }
        value = params_.get(index);
    } else {
        bool point = false;
        double scale = 1;
        for (char c : text) {
            if (c == '.') {
                if (point) throw CalcError{err::Syntax};
                point = true;
            } else if (point) {
                scale /= 10;
                value += (c - '0') * scale;
            } else {
                value = value * 10 + (c - '0');
            }
        }
    }
    return negative ? -value : value;
}

double Calculator::numberOf(Block& block, char letter)
{
    Word* word = block.find(letter);
    // An absent letter counts as 0 and marks nothing. For example, G10 without Z sets Z to 0.
    if (!word) return 0;
    word->used = true;
    return number(*word);
}

void Calculator::processBlock(Block& block)
{
    GCodes codes;
    for (Word& word : block) {
        if (word.letter != 'G') continue;
        const size_t point = word.value.find('.');
        // Only the part before a point is the code, so G28.1 counts as 28.
        const double code = number({'G', false, false, -1, word.value.substr(0, point)});
        if (code < 0 || code > 999) throw CalcError{err::Syntax};
        if (codes.count == GCodes::Max) throw CalcError{err::Syntax};
        codes.codes[codes.count++] = static_cast<int>(code);
        word.used = true;
    }
    // Under G21 the assignments wait until the parameter table has been pushed, so the saved copy
    // holds the values from before them.
    const bool callWithParameters = holds(codes, 21);
    if (!callWithParameters)
        for (Word& word : block)
            if (word.letter == '=') {
                word.used = true;
                assign(word);
            }

    cycleFields_.clear();
    blockCarriesFields_ = false;
    bool cycleReturn = false;
    // Each G80 to G89 adds "C<code>,". G83 and G86 to G89 also add "R0,". So G81 gives "C81," and
    // G86 gives "C86,R0,".
    for (int code : codes)
        if (code >= 80 && code <= 89) {
            cycleFields_ += 'C' + std::to_string(code) + ',';
            cycleReturn = cycleReturn || code == 83 || code >= 86;
        }
    if (cycleReturn) cycleFields_ += "R0,";
    if (!cycleFlag_.empty()) cycleFields_ = cycleFlag_; // a profile run by a cycle carries the cycle's field
    if (holds(codes, 86))
        if (Word* lead = block.find('F')) lead->letter = 'C'; // the threading cycle's F is its lead

    // A dwell must be the only G code and needs X or P. dwell reads the block's other words
    // itself.
    if (holds(codes, 4)) {
        if (codes.size() > 1 || (!block.has('X') && !block.has('P'))) throw CalcError{err::Syntax};
        modalFunctions(block, codes);
        return dwell(block);
    }
    // Modal codes come first so that G90/G91, G94/G95 and G96/G97 apply to this block. feedWord
    // runs before spindleWord, so a per-revolution feed is checked against the speed of an earlier
    // block.
    modalFunctions(block, codes);
    toolWord(block);
    feedWord(block);
    spindleWord(block, holds(codes, 92));
    mWords(block);
    originsAndSettings(block, codes);
    if (holds(codes, 74)) return referenceReturn(block);

    // The first jump, call or cycle code in the block returns. Any later code is not reached.
    for (int code : codes) {
        switch (code) {
        case 0:
        case 1:
        case 33:
        case 8:
        case 9: motion_ = code; break;
        case 2:
        // With swapArcDirections, 5 - code exchanges 2 and 3.
        case 3: motion_ = project_.swapArcDirections ? 5 - code : code; break;
        case 20:
        case 21: {
            Word* target = block.find('N');
            if (!target) throw CalcError{err::Syntax};
            target->used = true;
            if (code == 21) {
                savedTables_.push_back(params_);
                for (Word& word : block)
                    if (word.letter == '=') {
                        word.used = true;
                        assign(word);
                    }
            }
            return call(target->value, code == 21);
        }
        case 24: return returnFromCall();
        case 25:
        case 26:
        case 27:
        case 28:
        case 29: {
            Word* target = block.find('N');
            if (!target) throw CalcError{err::Syntax};
            target->used = true;
            // G25 always jumps. G26 and G27 test the zero flag, and G28 and G29 test the less
            // flag. A jump not taken falls through, and the block still moves.
            const bool taken = code == 25 || (code == 26 && params_.zeroFlag) || (code == 27 && !params_.zeroFlag) ||
                               (code == 28 && params_.lessFlag) || (code == 29 && !params_.lessFlag);
            if (taken) return jump(target->value);
            break;
        }
        default:
            if (isCycleCode(code)) return runCycle(code, block);
            break;
        }
    }
    move(block, holds(codes, 53));
}

void Calculator::modalFunctions(Block& block, const GCodes& codes)
{
    for (int code : codes) {
        switch (code) {
        case 94: feedPerMinute_ = true; break;
        case 95: feedPerMinute_ = false; break;
        case 96: constantSurfaceSpeed_ = true; break;
        case 97: constantSurfaceSpeed_ = false; break;
        case 90: incremental_ = false; break;
        case 91: incremental_ = true; break;
        case 36:
        case 38:
        case 39: {
            // Inside a cycle only G38 is allowed.
            if (nesting_ > 0 && code != 38) throw CalcError{err::CornerInCycle};
            Word* size = block.find('R');
            // A missing R gives 0 and is rejected. Example: G36R2 in inch units gives 50.8 mm,
            // then scaled by UnitsPerMm.
            const double value = size ? (size->used = true, number(*size)) * unitFactor_ : 0;
            if (value <= 0) throw CalcError{err::NotPositive};
            corner_ = CornerWord{code == 36   ? CornerKind::Rounding
                                 : code == 38 ? CornerKind::TangentExit
                                              : CornerKind::Chamfer,
                                 value * UnitsPerMm};
            break;
        }
        case 40:
        case 41:
        case 42: {
            if (code != 40) {
                // Compensation cannot start on an arc. That is either G2/G3 in this block, or a
                // modal arc that this block does not replace with G0 or G1.
                const bool arcBlock = holds(codes, 2) || holds(codes, 3);
                const bool arcModal = (motion_ == 2 || motion_ == 3) && !holds(codes, 0) && !holds(codes, 1);
                if (arcBlock || arcModal) throw CalcError{err::CompensationOnArc};
            }
            // 0 cancels, and otherwise 1 or 2 is the side. Example: G41 with swapArcDirections set
            // gives 2.
            pendingCompensation_ = code == 40 ? 0 : ((code == 41) != project_.swapArcDirections ? 1 : 2);
            blockCarriesFields_ = true;
            break;
        }
        default: break;
        }
    }
}

void Calculator::toolWord(Block& block)
{
    Word* word = block.find('T');
    if (!word) return;
    word->used = true;
    std::string digits(word->value);
    if (digits.find('.') != std::string::npos) throw CalcError{err::TWithPoint};
    // A T word that is not plain digits (a sign, expression or parameter) is evaluated and
    // truncated.
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), isDigit)) {
        const double value = number(*word);
        if (value < 0 || value > 99999999) throw CalcError{err::Syntax};
        digits = std::to_string(static_cast<long>(value));
    }
    if (digits.size() > 9) throw CalcError{err::Syntax};
    std::string tool = digits, corrector = digits;
    // Four digits split into tool and corrector: T0102 gives tool 01 and corrector 02, and the
    // text "01.02". Other lengths use the same digits for both, so T5 gives "5.5".
    if (digits.size() == 4) {
        tool = digits.substr(0, 2);
        corrector = digits.substr(2);
    }
    // A D word replaces the corrector.
    if (Word* d = block.find('D')) {
        d->used = true;
        const double value = number(*d);
        if (value < 0 || value > 99999999) throw CalcError{err::Syntax};
        corrector = std::to_string(static_cast<long>(value));
    }
    tools_.find(std::stol(tool), std::stol(corrector));
    toolText_ = tool + "." + corrector;
    // Tool number 0 leaves no tool selected, so later moves raise NoTool.
    toolSelected_ = std::stol(tool) != 0;
    pendingTool_ = toolText_;
}

void Calculator::feedWord(Block& block)
{
    Word* word = block.find('F');
    if (!word) return;
    word->used = true;
    const double feed = number(*word);
    if (feed < 0) throw CalcError{err::NegativeFeed};
    // A per-minute feed must be above 1 and at most maxFeed.
    if (feedPerMinute_) {
        if (feed <= 1) throw CalcError{err::FeedTooLow};
        if (feed > project_.maxFeed) throw CalcError{err::FeedTooHigh};
        feedField_ = "F" + formatFixed(feed, 4);
    } else {
        // A per-revolution feed times the spindle speed must stay within maxFeed. Example: F0.2 at
        // S1000 is 200. The lowercase f marks this mode.
        if (spindle_ <= 0) throw CalcError{err::SpeedTooLow};
        if (feed * spindle_ > project_.maxFeed) throw CalcError{err::FeedTooHigh};
        feedField_ = "f" + formatFixed(feed, 4);
    }
}

void Calculator::spindleWord(Block& block, bool speedLimit)
{
    Word* word = block.find('S');
    if (!word) return;
    word->used = true;
    if (speedLimit) return; // with G92 the S word limits the speed; nothing to write
    const double speed = number(*word);
    if (speed < 0) throw CalcError{err::NegativeSpeed};
    if (speed > project_.maxSpeed) throw CalcError{err::SpeedTooHigh};
    if (speed < project_.minSpeed) throw CalcError{err::SpeedTooLow};
    spindle_ = speed;
    // A lowercase s marks constant surface speed.
    spindleField_ = (constantSurfaceSpeed_ ? "s" : "S") + formatFixed(speed, 3);
}

void Calculator::mWords(Block& block)
{
    for (Word& word : block) {
        if (word.letter != 'M' || word.used) continue;
        word.used = true;
        const double value = number(word);
        if (value < 0 || value > 99999999) throw CalcError{err::Syntax};
        const long code = static_cast<long>(value);
        // Each M word is appended in block order. M2 and M30 also mark the end of the program.
        pendingM_ += 'M' + std::to_string(code) + ',';
        blockCarriesFields_ = true;
        if (code == 2 || code == 30) endOfProgram_ = true;
    }
}

void Calculator::setActiveOrigin(Length x, Length z)
{
    // Internal coordinates include the origin. Shifting the current point and centre by the change
    // in origin leaves their written values the same. Example: an origin change from 0 to 100
    // turns curX_ 500 into 600, and the written value stays 500.
    curX_ += x - originX_;
    curZ_ += z - originZ_;
    centreX_ += x - originX_;
    centreZ_ += z - originZ_;
    originX_ = x;
    originZ_ = z;
}

void Calculator::originsAndSettings(Block& block, const GCodes& codes)
{
    for (int code : codes) {
        if (code == 10) {
            Word* p = block.find('P');
            // Only P0 is accepted. X and Z are taken without the unit factor, stored negated in
            // origins_[0], and applied at once.
            if (!p || number(*p) != 0) throw CalcError{err::Syntax};
            p->used = true;
            const double x = numberOf(block, 'X');
            const double z = numberOf(block, 'Z');
            origins_[0] = {-x, -z};
            setActiveOrigin(toLength(x), toLength(z));
        } else if (code >= 54 && code <= 59) {
            // G54 to G59 select origins_[1] to [6], negated back into an active origin.
            const OriginRecord& record = origins_[static_cast<size_t>(code - 53)];
            setActiveOrigin(toLength(-record.x), toLength(-record.z));
        } else if (code == 51) {
            shiftX_ += toLength(numberOf(block, 'I') * unitFactor_);
            shiftZ_ += toLength(numberOf(block, 'K') * unitFactor_);
        } else if (code == 52) {
            shiftX_ = toLength(numberOf(block, 'X') * unitFactor_ / project_.xDivisor);
            shiftZ_ = toLength(numberOf(block, 'Z') * unitFactor_);
        } else if (code == 70) {
            unitFactor_ = programUnitFactor_ = 25.4;
        } else if (code == 71) {
            unitFactor_ = programUnitFactor_ = 1;
        } else if (code == 92) {
            // The current point takes the given coordinates; the written position stays where it is.
            Word* x = block.find('X');
            Word* z = block.find('Z');
            // Absolute words include the work shift. The new origin makes curX_ equal newX, since
            // cur += (origin + newX - cur) - origin, while cur - origin stays the same.
            const Length newX = x ? (x->used = true, readX(*x, curX_, false)) : curX_;
            const Length newZ = z ? (z->used = true, readZ(*z, curZ_, false)) : curZ_;
            setActiveOrigin(originX_ + newX - curX_, originZ_ + newZ - curZ_);
        }
    }
}

void Calculator::dwell(Block& block)
{
    Word* x = block.find('X');
    // X gives seconds. Otherwise P gives milliseconds, so P1500 is 1.5 s. With neither, the dwell
    // is 0.
    const double seconds = x ? (x->used = true, number(*x)) : numberOf(block, 'P') / 1000;
    toolWord(block);
    feedWord(block);
    spindleWord(block, false);
    mWords(block);
    flushPending();
    // The current point and centre go to the writer in written terms.
    writer_.writeDwell(blockNumber_, reportLine(), seconds,
                       written({static_cast<double>(curX_), static_cast<double>(curZ_)}),
                       written({static_cast<double>(centreX_), static_cast<double>(centreZ_)}));
}

} // namespace talvora::fanuc
