// The single-pass cycles (turning, threading, facing): each block of the cycle, and each following
// block that only names new X, Z or R, becomes four moves.
#include "Calculator.h"

#include "CalcError.h"
#include "common/NumberFormat.h"

namespace talvora::fanuc {

namespace {

std::string value3(double v) { return formatFixed(v, 3); }

// The words of the block that are not the cycle's own, as written, to ride with its first move.
std::string otherWords(Block& block, int cycleCode)
{
    std::string text;
    for (Word& word : block) {
        if (word.used) continue;
        if (word.letter == '=') {
            text += 'P' + std::to_string(word.parameter) + '=' + std::string(word.value);
            continue;
        }
        if (word.letter == 'G' && word.value == std::to_string(cycleCode)) continue;
        text += word.letter;
        text += word.value;
    }
    return text;
}

} // namespace

bool Calculator::singlePassLine(const ProgramLine& line, std::string_view text)
{
    const std::string_view body = afterBlockNumber(text);
    Block block;
    if (!line.singlePassCycle) {
        if (!singlePass_) return false;
        // A G or M word ends the modal cycle; a block naming X, Z or R repeats it.
        if (body.find_first_of("GM") != std::string_view::npos) {
            singlePass_.reset();
            return false;
        }
        if (parseBlock(body, block) != 0) return false;
        if (!block.has('X') && !block.has('Z') && !block.has('R')) return false;
        runSinglePass(block, *singlePass_);
        return true;
    }
    if (const int code = parseBlock(body, block)) throw CalcError{code};
    SinglePassCycle cycle;
    cycle.code = line.singlePassCycle;
    // A later threading block without F keeps the lead of the one before.
    if (singlePass_ && singlePass_->code == 21) cycle.lead = singlePass_->lead;
    cycle.x = programmedX();
    cycle.z = programmedZ();
    singlePass_.reset();
    runSinglePass(block, cycle);
    return true;
}

void Calculator::runSinglePass(Block& block, const SinglePassCycle& previous)
{
    SinglePassCycle cycle = previous;
    const bool cycleBlock = block.has('G');
    const double xs = programmedX(), zs = programmedZ();
    if (Word* x = block.find('X')) {
        x->used = true;
        const double value = number(*x) * unitFactor_;
        cycle.x = x->incremental || incremental_ ? xs + value : value;
    }
    if (Word* z = block.find('Z')) {
        z->used = true;
        const double value = number(*z) * unitFactor_;
        cycle.z = z->incremental || incremental_ ? zs + value : value;
    }
    if (Word* r = block.find('R')) {
        r->used = true;
        cycle.r = number(*r) * unitFactor_;
    } else if (cycleBlock) {
        cycle.r = 0;
    }
    std::string feed;
    if (Word* f = block.find('F')) {
        f->used = true;
        if (cycle.code == 21)
            cycle.lead = number(*f) * unitFactor_;
        else
            feed = "F" + std::string(f->value);
    }
    if (cycle.code == 21 && cycle.lead <= 0) throw CalcError{err::ThreadWithoutF};
    const std::string others = otherWords(block, cycle.code) + feed;
    singlePass_ = cycle;
    params_.set(101, cycle.x);
    params_.set(102, cycle.z);
    params_.set(103, cycle.r);
    params_.set(104, cycle.x + cycle.r);
    if (cycle.code == 21) params_.set(105, cycle.lead);

    std::string lines[4];
    const std::string end = "X" + value3(cycle.x) + "Z" + value3(cycle.z);
    const std::string back = "G80G0X" + value3(xs) + "Z" + value3(zs);
    switch (cycle.code) {
    case 20:
        lines[0] = "G0X" + value3(cycle.x + cycle.r) + others;
        lines[1] = "G1" + end;
        lines[2] = "G1X" + value3(xs);
        break;
    case 21:
        lines[0] = "G0X" + value3(cycle.x + cycle.r) + others;
        lines[1] = "G33" + end + "K" + formatFixed(cycle.lead, 4);
        lines[2] = "G0X" + value3(xs);
        break;
    default:
        lines[0] = "G0Z" + value3(cycle.z + cycle.r) + others;
        lines[1] = "G1" + end;
        lines[2] = "G1Z" + value3(zs);
        break;
    }
    lines[3] = back;

    writer_.markCycleStart();
    // The moves are written in absolute values whatever the mode of the program.
    const bool incremental = incremental_;
    incremental_ = false;
    try {
        for (const std::string& text : lines) executeBody(text);
    } catch (...) {
        incremental_ = incremental;
        throw;
    }
    incremental_ = incremental;
}

} // namespace talvora::fanuc
