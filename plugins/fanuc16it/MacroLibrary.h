#pragma once

#include "Program.h"

#include <map>
#include <memory>

namespace talvora::fanuc {

// The cycle programs of one run, each group loaded the first time one of its programs is needed and
// kept until the end of the run. A loaded line counts as MacroLineBase plus its N number.
class MacroLibrary {
public:
    // The first line of program `number`, or nullptr when there is no such program.
    ProgramLine* entry(int number);

private:
    struct Group {
        Program lines;
        std::map<int, ProgramLine*> entries;
    };
    std::map<int, std::unique_ptr<Group>> groups_; // by the first program of the group
};

// A line of a cycle program as the calculator runs it: no comment, no blanks.
std::string cleanMacroLine(std::string_view line);

} // namespace talvora::fanuc
