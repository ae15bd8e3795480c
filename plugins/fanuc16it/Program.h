#pragma once

#include "Block.h"

#include "common/HugePages.h"

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace talvora::fanuc {

// Lines the calculator makes itself count from here (macro-program lines: this plus their N number).
inline constexpr int MacroLineBase = 1000000;

class Program;

struct ProgramLine {
    int lineCount = 0;     // program line (from 1), or one of the bases above
    long blockNumber = -1; // the leading N number, -1 without one
    std::string text;      // cleaned: no comments, no blanks
    bool translate = true; // part-program lines are translated when they come up; the calculator's are not
    ProgramLine* next = nullptr;
    ProgramLine* before = nullptr; // the line loaded before it
    Program* macroGroup = nullptr; // the cycle programs a cycle line belongs to; null in the part program

    // Translation is a function of the text alone, so it is done once and kept.
    bool translated = false;
    int translationError = 0;
    int singlePassCycle = 0; // internal code (20, 21, 24) of a single-pass cycle, 0 for none
    std::string internal;
    // A cycle program's block, parsed once: its words point into `text`, which never changes.
    std::shared_ptr<const Block> parsed;

    bool generated() const { return lineCount >= MacroLineBase; }
};

// The loaded program: a singly linked list of lines with lookups by block number, program number
// (O word) and SUB label.
class Program {
public:
    ProgramLine* first() const { return first_; }
    ProgramLine* append(int lineCount, std::string text, bool translate = true);

    ProgramLine* findBlock(long blockNumber) const;
    // Gives a line without a number the number `blockNumber`.
    void number(ProgramLine* line, long blockNumber);
    ProgramLine* findProgramNumber(long number) const;
    ProgramLine* findLabel(std::string_view label) const;
    // The line before `line`, or nullptr for the first.
    ProgramLine* previous(const ProgramLine* line) const { return line->before; }
    size_t size() const { return lines_.size(); }

private:
    void index(ProgramLine* line);

    // A long program's lines take megabytes: they live on huge pages. A deque keeps them in place
    // as it grows.
    HugePageArena arena_;
    std::pmr::deque<ProgramLine> lines_{arena_.resource()};
    ProgramLine* first_ = nullptr;
    ProgramLine* last_ = nullptr;
    std::unordered_map<long, ProgramLine*> blocks_;
    std::unordered_map<long, ProgramLine*> programNumbers_;
    std::unordered_map<std::string, ProgramLine*> labels_;
};

// The N number that leads a cleaned line, -1 without one.
long leadingBlockNumber(std::string_view text);
// The text after the leading N number.
std::string_view afterBlockNumber(std::string_view text);

} // namespace talvora::fanuc
